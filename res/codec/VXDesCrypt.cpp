/*
 * Describes triple DES to VXBlockCrypt through one table, whose callbacks gather the stage keys of
 * an index from KeyMaterial and write random records for new ones.
 */
#include "res/codec/VXCrypt.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/evp.h>

#include <cstring>
#include <string>

namespace {

using cc::KeyMaterial;
// The key callback fills one buffer with all stage keys, so together they must not exceed
// kMaxKeySize.
static_assert(KeyMaterial::kDesStages * KeyMaterial::kDesKeySize <= VXBlockCrypt::kMaxKeySize);

// The three stage keys of one index, one after the other; each stage has its own table.
const VXBlockCrypt::Cipher kTripleDes = {
    EVP_des_ede3_ecb,
    64,
    KeyMaterial::kDesKeys,
    [](const KeyMaterial& keys, int index, unsigned char* key) {
        for (int stage = 0; stage < KeyMaterial::kDesStages; ++stage)
            std::memcpy(key + stage * KeyMaterial::kDesKeySize, keys.desKey(stage, index), KeyMaterial::kDesKeySize);
    },
    [](std::string* keyFileLines) {
        for (int stage = 0; stage < KeyMaterial::kDesStages; ++stage) {
            if (!cc::appendRandomKeyRecords(keyFileLines, "des " + std::to_string(stage) + " ", KeyMaterial::kDesKeys,
                                            KeyMaterial::kDesKeySize)) {
                // Lines of the stages done before the failure stay in keyFileLines.
                return false;
            }
        }
        return true;
    },
};

}  // namespace

VXDesCrypt::VXDesCrypt(int compressor) : VXBlockCrypt(compressor, kTripleDes) {}
