// The compression and cipher module: 128 numbered slots, each holding one cipher
// algorithm (with its compressor and key parameter), and the plain C interface over one
// process-wide, reference-counted module.
#pragma once

#include "res/codec/VXCrypt.h"

#include <memory>

class VXCryptModule {
public:
    enum cryptAlgorithmEnum {
        CRYPT_DES = 1,
        CRYPT_AES = 2,
        CRYPT_RC4 = 3,
        CRYPT_RSA = 4,
        CRYPT_MD5 = 5,
    };
    static constexpr int kSlots = 128;

    VXCryptModule();

    // A new, initialised algorithm object; null for unknown algorithm or compressor ids.
    static std::unique_ptr<VXCrypt> createCrypt(int algorithm, int compressor);
    // The key index a key parameter selects.
    static int keyIndexFromParameter(int keyParameter) { return (keyParameter - 16) / 3; }

    // Takes the first free slot for a new algorithm with a random key parameter; -1 when
    // no slot is free or the algorithm cannot be made and keyed.
    int addCrypt(int algorithm, int compressor);
    // Puts an algorithm into a slot. The slot keeps its object when algorithm, compressor
    // and key parameter are all unchanged. False (and the slot freed) when the algorithm
    // cannot be made or keyed.
    bool setCrypt(int algorithm, int compressor, int keyParameter, int slot);
    bool getCrypt(int* algorithm, int* compressor, int* keyParameter, int slot) const;
    bool removeCrypt(int slot);
    // The algorithm of a slot in use; null otherwise.
    VXCrypt* crypt(int slot) const;

private:
    struct Slot {
        int keyParameter = -1;  // -1 while free
        int algorithm = 0;
        std::unique_ptr<VXCrypt> crypt;
    };
    bool fill(Slot& slot, int algorithm, int compressor, int keyParameter);

    Slot slots_[kSlots];
    unsigned short random_[3];  // the module's own time-seeded 48-bit generator state
};

extern "C" {

// Reference counting of the process-wide module: the first init creates it, the last
// destroy frees it. init returns the new count.
int initVxCryptModule(void);
void destroyVxCryptModule(void);

// Slot management; 0/-1 results for refused calls (no module, bad slot or id).
int addCrypt(int algorithm, int compressor);
int setCrypt(int algorithm, int compressor, int keyParameter, int slot);
int getCrypt(int* algorithm, int* compressor, int* keyParameter, int slot);
int removeCrypt(int slot);

// Buffer operations, 1 on success and 0 otherwise. For encryptBuffer and decryptBuffer,
// *outLength holds the capacity of `out` on entry and the produced length on return;
// size the buffer with the matching get...BufferSize.
int getEncryptedBufferSize(const unsigned char* data, unsigned int length, unsigned int* size, int slot);
int encryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out, unsigned int* outLength,
                  int slot);
int getDecryptedBufferSize(const unsigned char* data, unsigned int length, unsigned int* size, int slot);
int decryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out, unsigned int* outLength,
                  int slot);

// Whole file in, whole file out (the target is replaced only when the operation succeeds).
int encryptFile(const char* sourcePath, const char* targetPath, int slot);
int decryptFile(const char* sourcePath, const char* targetPath, int slot);

}  // extern "C"
