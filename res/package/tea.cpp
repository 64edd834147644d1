// TEA and XXTEA buffer ciphers: the scalar reference kernels, the tail scramble and the
// choice of block kernel for this CPU.
#include "res/package/tea.h"

#include "res/package/TeaKernels.h"

namespace cc::tea {
namespace {

// Enciphers and deciphers buffers in place, with one path for both ciphers and both directions.
// The extern C buffer functions all go through cipherBuffer, which passes the whole blocks to the
// selected kernel and, if asked, XORs the leftover bytes itself. The selection is one process-wide
// pointer, filled with the best kernel on first use and replaced by tea_kernel_select. The scalar
// functions here form the kernel that is used when no SIMD kernel is available.
void teaEncodeBlocks(uint8_t* data, size_t blocks, const uint32_t k[4]) {
    for (size_t b = 0; b < blocks; ++b, data += 8) {
        uint32_t v0 = eng::loadLittleEndian<uint32_t>(data), v1 = eng::loadLittleEndian<uint32_t>(data + 4);
        uint32_t sum = 0;
        for (int i = 0; i < kCycles; ++i) {
            sum += kDelta;
            v0 += ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
            v1 += ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
        }
        eng::storeLittleEndian<uint32_t>(v0, data);
        eng::storeLittleEndian<uint32_t>(v1, data + 4);
    }
}

void teaDecodeBlocks(uint8_t* data, size_t blocks, const uint32_t k[4]) {
    for (size_t b = 0; b < blocks; ++b, data += 8) {
        uint32_t v0 = eng::loadLittleEndian<uint32_t>(data), v1 = eng::loadLittleEndian<uint32_t>(data + 4);
        // This is the value the encoder's sum ends on, modulo 2^32, so the cycles can be undone
        // from the last to the first.
        uint32_t sum = kDelta * kCycles;
        for (int i = 0; i < kCycles; ++i) {
            // v1 goes first because the encoder changed it last, using the v0 that is still at
            // hand here. Undoing v0 first would need a v1 that has not been recovered yet.
            v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
            v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
            sum -= kDelta;
        }
        eng::storeLittleEndian<uint32_t>(v0, data);
        eng::storeLittleEndian<uint32_t>(v1, data + 4);
    }
}

// XXTEA written in its general form for an n-word array, used here with n = 2 so that
// the SIMD kernels (which fold n = 2 by hand) have an independent reference.
inline uint32_t mx(uint32_t y, uint32_t z, uint32_t sum, const uint32_t k[4], unsigned p, unsigned e) {
    // The word index and e together choose the key word: with e = 2, word 0 uses k[2] and word 1
    // uses k[3].
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void xxteaEncodeWords(uint32_t* v, unsigned n, const uint32_t k[4]) {
    // Two words give 6 + 26 = 32 rounds. n must not be zero because of the division.
    unsigned rounds = 6 + 52 / n;
    uint32_t sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        unsigned e = (sum >> 2) & 3, p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            // z keeps the new value of v[p], so each word is mixed with its already changed left
            // neighbour.
            z = v[p] += mx(y, z, sum, k, p, e);
        }
        y = v[0];
        // p has left the loop equal to n - 1, and mx needs that value to pick the key word for the
        // last word.
        z = v[n - 1] += mx(y, z, sum, k, p, e);
    } while (--rounds);
}

void xxteaDecodeWords(uint32_t* v, unsigned n, const uint32_t k[4]) {
    unsigned rounds = 6 + 52 / n;
    uint32_t sum = rounds * kDelta, y = v[0], z;
    do {
        unsigned e = (sum >> 2) & 3, p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(y, z, sum, k, p, e);
        }
        z = v[n - 1];
        // p is 0 here, the index of the word being restored.
        y = v[0] -= mx(y, z, sum, k, p, e);
        sum -= kDelta;
    } while (--rounds);
}

void xxteaEncodeBlocks(uint8_t* data, size_t blocks, const uint32_t k[4]) {
    for (size_t b = 0; b < blocks; ++b, data += 8) {
        uint32_t v[2] = {eng::loadLittleEndian<uint32_t>(data), eng::loadLittleEndian<uint32_t>(data + 4)};
        xxteaEncodeWords(v, 2, k);
        eng::storeLittleEndian<uint32_t>(v[0], data);
        eng::storeLittleEndian<uint32_t>(v[1], data + 4);
    }
}

void xxteaDecodeBlocks(uint8_t* data, size_t blocks, const uint32_t k[4]) {
    for (size_t b = 0; b < blocks; ++b, data += 8) {
        uint32_t v[2] = {eng::loadLittleEndian<uint32_t>(data), eng::loadLittleEndian<uint32_t>(data + 4)};
        xxteaDecodeWords(v, 2, k);
        eng::storeLittleEndian<uint32_t>(v[0], data);
        eng::storeLittleEndian<uint32_t>(v[1], data + 4);
    }
}

// The same XOR both ways: pad byte j and the low byte of the signed remainder of key word
// j mod 4 by 255, where j counts from the last tail byte (0) backwards.
void scrambleTail(uint8_t* tail, size_t count, const uint32_t k[4], const uint8_t pad[8]) {
    for (size_t i = 0; i < count; ++i) {
        // A tail of 3 bytes uses pad[2] and k[2] for its first byte and pad[0] and k[0] for its
        // last.
        size_t j = count - 1 - i;
        // The signed cast matters: 0xFFFFFFFF is -1 and gives the byte 0xFF, while an unsigned
        // remainder would give 0.
        int32_t remainder = int32_t(k[j % 4]) % 255;
        tail[i] ^= uint8_t(pad[j] ^ uint8_t(remainder));
    }
}

const tea_kernel* bestKernel() {
    if (const tea_kernel* k = tea_kernel_get(TEA_KERNEL_AVX2)) return k;
    if (const tea_kernel* k = tea_kernel_get(TEA_KERNEL_SSE2)) return k;
    if (const tea_kernel* k = tea_kernel_get(TEA_KERNEL_NEON)) return k;
    return &kScalarKernel;
}

const tea_kernel*& selected() {
    // Initialised once, on the first call. Returning a reference lets tea_kernel_select overwrite
    // the pointer.
    static const tea_kernel* kernel = bestKernel();
    return kernel;
}

enum class Op { TeaEncode, TeaDecode, XxteaEncode, XxteaDecode };

void cipherBuffer(Op op, void* buffer, size_t length, const uint32_t key[4], int tail) {
    if (!buffer || !key) return;
    uint8_t* data = static_cast<uint8_t*>(buffer);
    // A length of 20 gives 2 blocks and a 4-byte tail starting at offset 16.
    size_t blocks = length / 8;
    const tea_kernel* k = selected();
    bool isTea = op == Op::TeaEncode || op == Op::TeaDecode;
    switch (op) {
        case Op::TeaEncode: k->tea_encode(data, blocks, key); break;
        case Op::TeaDecode: k->tea_decode(data, blocks, key); break;
        case Op::XxteaEncode: k->xxtea_encode(data, blocks, key); break;
        case Op::XxteaDecode: k->xxtea_decode(data, blocks, key); break;
    }
    if (tail) scrambleTail(data + blocks * 8, length % 8, key, isTea ? tea_tail_pad : xxtea_tail_pad);
}

}  // namespace

// The initialisers are positional and the four functions share one type, so a swapped pair would
// still compile.
const tea_kernel kScalarKernel = {"scalar", teaEncodeBlocks, teaDecodeBlocks, xxteaEncodeBlocks,
                                  xxteaDecodeBlocks};

}  // namespace cc::tea

using namespace cc::tea;

extern "C" {

// Both pads are part of the stored format, since tails scrambled with other values would no longer
// decode.
const uint8_t tea_tail_pad[8] = {0x5A, 0xC3, 0x17, 0x8E, 0x6B, 0xD2, 0x39, 0xA4};
const uint8_t xxtea_tail_pad[8] = {0x93, 0x2E, 0x71, 0xB8, 0x0D, 0xE6, 0x4C, 0xF5};

void tea_encode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail) {
    cipherBuffer(Op::TeaEncode, buffer, length, key, tail);
}

void tea_decode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail) {
    cipherBuffer(Op::TeaDecode, buffer, length, key, tail);
}

void xxtea_encode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail) {
    cipherBuffer(Op::XxteaEncode, buffer, length, key, tail);
}

void xxtea_decode_buffer(void* buffer, size_t length, const uint32_t key[4], int tail) {
    cipherBuffer(Op::XxteaDecode, buffer, length, key, tail);
}

const tea_kernel* tea_kernel_get(tea_kernel_id id) {
    switch (id) {
        // bestKernel calls back with concrete ids only, so this recursion ends after one level.
        case TEA_KERNEL_AUTO: return bestKernel();
        case TEA_KERNEL_SCALAR: return &kScalarKernel;
        case TEA_KERNEL_SSE2: return sse2Kernel();
        case TEA_KERNEL_AVX2: return avx2Kernel();
        case TEA_KERNEL_NEON: return neonKernel();
    }
    return nullptr;
}

int tea_kernel_select(tea_kernel_id id) {
    const tea_kernel* k = tea_kernel_get(id);
    if (!k) return 0;
    // Selecting TEA_KERNEL_AUTO undoes an earlier explicit choice.
    selected() = k;
    return 1;
}

const tea_kernel* tea_kernel_current(void) { return selected(); }

}  // extern "C"
