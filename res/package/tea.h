// TEA and XXTEA block ciphers of the package library. Both cipher a buffer in place as
// independent 8-byte blocks (no chaining); the 1-7 bytes after the last whole block are
// left alone or, with the tail flag, XORed with a pad and key-derived bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Pads XORed into the tail bytes when the tail flag is set; byte j serves the tail byte
// that lies j bytes before the end of the buffer.
extern const uint8_t tea_tail_pad[8];
extern const uint8_t xxtea_tail_pad[8];

void tea_encode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail);
void tea_decode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail);
void xxtea_encode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail);
void xxtea_decode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail);

// Block kernels behind the buffer functions. The scalar kernel is the reference; the
// others must give the same bytes. TEA_KERNEL_AUTO picks the fastest one this CPU runs.
typedef enum tea_kernel_id {
    TEA_KERNEL_AUTO = 0,
    TEA_KERNEL_SCALAR,
    TEA_KERNEL_SSE2,
    TEA_KERNEL_AVX2,
    TEA_KERNEL_NEON
} tea_kernel_id;

typedef struct tea_kernel {
    const char* name;
    // Each works on `blocks` whole 8-byte blocks starting at `data`.
    void (*tea_encode)(uint8_t* data, size_t blocks, const uint32_t key[4]);
    void (*tea_decode)(uint8_t* data, size_t blocks, const uint32_t key[4]);
    void (*xxtea_encode)(uint8_t* data, size_t blocks, const uint32_t key[4]);
    void (*xxtea_decode)(uint8_t* data, size_t blocks, const uint32_t key[4]);
} tea_kernel;

// The kernel with that id, or null when this build or CPU cannot run it.
const tea_kernel* tea_kernel_get(tea_kernel_id id);
// Makes the buffer functions use that kernel; 0 (and no change) when it is unavailable.
int tea_kernel_select(tea_kernel_id id);
const tea_kernel* tea_kernel_current(void);

#ifdef __cplusplus
}
#endif
