// libFuzzer target for the cipher frames of the compression and cipher module, every
// cipher with every compressor. The first three bytes pick the cipher, the compressor and
// the key; the rest is deciphered as a frame (sized by the frame's own report first, as
// callers do) and enciphered and deciphered again, which must give it back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "res/codec/VXCrypt.h"
#include "res/codec/VXCryptModule.h"
#include "res/keys/KeyMaterial.h"

namespace {

constexpr int kSlot = 0;

// The slot set to the algorithm. RC4 keeps its stream across calls until it is keyed
// again, so it gets a fresh object; the others keep theirs (keying RSA is slow).
bool freshSlot(int algorithm, int compressor, int keyParameter) {
    if (algorithm == VXCryptModule::CRYPT_RC4) removeCrypt(kSlot);
    return setCrypt(algorithm, compressor, keyParameter, kSlot) == 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    if (!cc::loadKeyMaterial(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys", &error))
        __builtin_trap();
    initVxCryptModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int algorithm = 1 + data[0] % 5;
    const int compressor = data[1] % 6;
    const int keyParameter = 16 + 3 * data[2];
    const unsigned char* body = data + 3;
    const unsigned length = unsigned(size - 3);
    // RSA deciphers 128-byte blocks with the private key, which is slow: keep its inputs short.
    if (algorithm == VXCryptModule::CRYPT_RSA && length > 1024) return 0;

    if (!freshSlot(algorithm, compressor, keyParameter)) return 0;
    unsigned int capacity = 0;
    if (getDecryptedBufferSize(body, length, &capacity, kSlot) == 1 && capacity > 0) {
        std::vector<unsigned char> out(capacity);
        unsigned int produced = capacity;
        if (decryptBuffer(body, length, out.data(), &produced, kSlot) == 1 && produced > capacity) __builtin_trap();
    }

    // MD5 only digests, the bzip2 slot does nothing: neither comes back.
    if (algorithm == VXCryptModule::CRYPT_MD5 || compressor == VXCrypt::COMPRESS_BZ2) return 0;
    if (!freshSlot(algorithm, compressor, keyParameter)) return 0;
    unsigned int framed = 0;
    if (getEncryptedBufferSize(body, length, &framed, kSlot) != 1 || framed == 0) __builtin_trap();
    std::vector<unsigned char> frame(framed);
    unsigned int frameLength = framed;
    if (encryptBuffer(body, length, frame.data(), &frameLength, kSlot) != 1) __builtin_trap();
    if (!freshSlot(algorithm, compressor, keyParameter)) __builtin_trap();
    unsigned int plainCapacity = 0;
    if (getDecryptedBufferSize(frame.data(), frameLength, &plainCapacity, kSlot) != 1) __builtin_trap();
    std::vector<unsigned char> plain(std::max(plainCapacity, 1u));
    unsigned int plainLength = plainCapacity;
    if (decryptBuffer(frame.data(), frameLength, plain.data(), &plainLength, kSlot) != 1) __builtin_trap();
    if (plainLength != length || !std::equal(body, body + length, plain.begin())) __builtin_trap();
    return 0;
}
