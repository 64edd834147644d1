/*
 * Enciphers bodies with three-key DES in ECB mode, 64 bytes at a time. cipher() runs the whole
 * chunks in one pass, then zero-pads what is left to a full chunk and appends its true length.
 * decipher() first gets the original length from decipheredBound(), then undoes both steps.
 * cipheredSize() tells how much room the output of cipher() takes. setKey() must have succeeded
 * before either direction runs, since both read key_.
 */
#include "res/codec/VXCrypt.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

namespace {

constexpr unsigned int kChunk = 64;  // eight DES blocks
constexpr unsigned int kTail = 4;    // length of the last partial chunk, after it

// Runs three-key DES-EDE in ECB over whole 8-byte blocks.
bool desEcb(const unsigned char* key, bool encrypt, const unsigned char* in, unsigned int length, unsigned char* out) {
    // An empty run succeeds before a context is made: a body under 64 bytes has no whole chunk.
    if (length == 0) return true;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int produced = 0;
    // Padding has to be off: when decrypting, EVP would otherwise hold back the last block,
    // leaving produced 8 short of length. No final call is needed because length is a multiple of
    // 8.
    bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_des_ede3_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_CipherUpdate(ctx, out, &produced, in, int(length)) == 1 && unsigned(produced) == length;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

}  // namespace

VXDesCrypt::~VXDesCrypt() { OPENSSL_cleanse(key_, sizeof key_); }

bool VXDesCrypt::setKey(int keyIndex) {
    const cc::KeyMaterial* keys = cc::keyMaterial();
    keyIndex_ = keyIndex;
    keyed_ = false;
    if (!keys) return false;
    const int index = reduceIndex(keyIndex, cc::KeyMaterial::kDesKeys);
    // Lays the stage keys end to end, stage s at s * kDesKeySize, because three-key EDE takes one
    // 24-byte key.
    for (int stage = 0; stage < cc::KeyMaterial::kDesStages; ++stage) {
        std::memcpy(key_ + stage * cc::KeyMaterial::kDesKeySize, keys->desKey(stage, index),
                    cc::KeyMaterial::kDesKeySize);
    }
    keyed_ = true;
    return true;
}

bool VXDesCrypt::generateKey(std::string* keyFileLines) {
    for (int stage = 0; stage < cc::KeyMaterial::kDesStages; ++stage) {
        if (!cc::appendRandomKeyRecords(keyFileLines, "des " + std::to_string(stage) + " ", cc::KeyMaterial::kDesKeys,
                                        cc::KeyMaterial::kDesKeySize)) {
            return false;
        }
    }
    return true;
}

uint64_t VXDesCrypt::cipheredSize(uint64_t bodyLength) const {
    // 100 bytes give 64 + 64 + 4 = 132; 128 bytes give 128, with no tail.
    return (bodyLength & ~uint64_t(kChunk - 1)) + (bodyLength % kChunk ? kChunk + kTail : 0);
}

bool VXDesCrypt::cipher(const unsigned char* body, unsigned int length, unsigned char* out) {
    const unsigned int whole = length & ~(kChunk - 1);
    if (!desEcb(key_, true, body, whole, out)) return false;
    const unsigned int rest = length - whole;
    if (rest == 0) return true;
    unsigned char chunk[kChunk] = {};
    std::memcpy(chunk, body + whole, rest);
    bool ok = desEcb(key_, true, chunk, kChunk, out + whole);
    OPENSSL_cleanse(chunk, sizeof chunk);
    // The leftover length goes last, low byte first and unciphered, so decipheredBound() can read
    // it without deciphering. For 100 bytes, 36 is stored at out[128].
    for (unsigned int i = 0; i < kTail; ++i) out[whole + kChunk + i] = static_cast<unsigned char>(rest >> (8 * i));
    return ok;
}

bool VXDesCrypt::decipheredBound(const unsigned char* frame, unsigned int cipheredLength,
                                 unsigned int* maxBodyLength) const {
    if (cipheredLength % kChunk == 0) {
        *maxBodyLength = cipheredLength;
        return true;
    }
    // Otherwise whole chunks, one padded chunk and its 4-byte length of 1-63.
    if (cipheredLength % kChunk != kTail || cipheredLength < kChunk + kTail) return false;
    // With 132 ciphered bytes and a tail of 36, the body is 132 - 64 - 4 + 36 = 100 bytes.
    const unsigned char* t = frame + cipheredLength - kTail;
    unsigned int rest = unsigned(t[0]) | unsigned(t[1]) << 8 | unsigned(t[2]) << 16 | unsigned(t[3]) << 24;
    if (rest == 0 || rest >= kChunk) return false;
    *maxBodyLength = cipheredLength - kChunk - kTail + rest;
    return true;
}

bool VXDesCrypt::decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                          unsigned int* bodyLength) {
    unsigned int length = 0;
    if (!decipheredBound(frame, cipheredLength, &length)) return false;
    const unsigned int whole = length & ~(kChunk - 1);
    if (!desEcb(key_, false, frame, whole, body)) return false;
    if (length > whole) {
        // The padded chunk is deciphered aside because body may have room for just length bytes,
        // not for the padding.
        unsigned char chunk[kChunk];
        if (!desEcb(key_, false, frame + whole, kChunk, chunk)) return false;
        std::memcpy(body + whole, chunk, length - whole);
        OPENSSL_cleanse(chunk, sizeof chunk);
    }
    *bodyLength = length;
    return true;
}
