#include "res/codec/VXCrypt.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/evp.h>

#include <cstring>

namespace {

using cc::KeyMaterial;
static_assert(KeyMaterial::kAesKeySize <= VXBlockCrypt::kMaxKeySize);

const VXBlockCrypt::Cipher kAes = {
    EVP_aes_128_ecb,
    16,
    KeyMaterial::kAesKeys,
    [](const KeyMaterial& keys, int index, unsigned char* key) {
        std::memcpy(key, keys.aesKey(index), KeyMaterial::kAesKeySize);
    },
    [](std::string* keyFileLines) {
        return cc::appendRandomKeyRecords(keyFileLines, "aes ", KeyMaterial::kAesKeys, KeyMaterial::kAesKeySize);
    },
};

}  // namespace

VXAesCrypt::VXAesCrypt(int compressor) : VXBlockCrypt(compressor, kAes) {}
