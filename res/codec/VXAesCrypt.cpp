/*
 * Encrypts and decrypts byte buffers with AES-128-ECB under a key picked by index. Whole blocks
 * are transformed one for one; a leftover of 1 to 15 bytes is zero-padded to a full block and
 * followed by its 4-byte length, so the frame alone tells the body's size. setKey has to succeed
 * before cipher or decipher gives meaningful output.
 */
#include "res/codec/VXCrypt.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

namespace {

constexpr unsigned int kBlock = 16;
constexpr unsigned int kTail = 4;  // length of the last partial block, after it

// Runs AES-128-ECB over whole blocks.
bool aesEcb(const unsigned char* key, bool encrypt, const unsigned char* in, unsigned int length, unsigned char* out) {
    // Bodies under 16 bytes have no whole block, so their first call succeeds here without using
    // the library.
    if (length == 0) return true;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int produced = 0;
    // Padding is off, so output and input lengths must match; a length that is not a multiple of
    // 16 fails here.
    bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_CipherUpdate(ctx, out, &produced, in, int(length)) == 1 && unsigned(produced) == length;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

}  // namespace

VXAesCrypt::~VXAesCrypt() { OPENSSL_cleanse(key_, sizeof key_); }

bool VXAesCrypt::setKey(int keyIndex) {
    const cc::KeyMaterial* keys = cc::keyMaterial();
    keyIndex_ = keyIndex;
    // Stays false when there is no key material, though keyIndex_ already holds the new index.
    keyed_ = false;
    if (!keys) return false;
    std::memcpy(key_, keys->aesKey(reduceIndex(keyIndex, cc::KeyMaterial::kAesKeys)), sizeof key_);
    keyed_ = true;
    return true;
}

bool VXAesCrypt::generateKey(std::string* keyFileLines) {
    return cc::appendRandomKeyRecords(keyFileLines, "aes ", cc::KeyMaterial::kAesKeys, cc::KeyMaterial::kAesKeySize);
}

uint64_t VXAesCrypt::cipheredSize(uint64_t bodyLength) const {
    // 32 bytes stay 32; 35 bytes become 32 + 16 + 4 = 52.
    return (bodyLength & ~uint64_t(kBlock - 1)) + (bodyLength % kBlock ? kBlock + kTail : 0);
}

bool VXAesCrypt::cipher(const unsigned char* body, unsigned int length, unsigned char* out) {
    const unsigned int whole = length & ~(kBlock - 1);
    if (!aesEcb(key_, true, body, whole, out)) return false;
    const unsigned int rest = length - whole;
    if (rest == 0) return true;
    unsigned char block[kBlock] = {};
    std::memcpy(block, body + whole, rest);
    bool ok = aesEcb(key_, true, block, kBlock, out + whole);
    OPENSSL_cleanse(block, sizeof block);
    for (unsigned int i = 0; i < kTail; ++i) out[whole + kBlock + i] = static_cast<unsigned char>(rest >> (8 * i));
    return ok;
}

bool VXAesCrypt::decipheredBound(const unsigned char* frame, unsigned int cipheredLength,
                                 unsigned int* maxBodyLength) const {
    if (cipheredLength % kBlock == 0) {
        *maxBodyLength = cipheredLength;
        return true;
    }
    // Otherwise whole blocks, one padded block and its 4-byte length of 1-15.
    if (cipheredLength % kBlock != kTail || cipheredLength < kBlock + kTail) return false;
    // In a 52-byte frame made from 35 bytes, these four hold 3, which gives 52 - 16 - 4 + 3 = 35.
    const unsigned char* t = frame + cipheredLength - kTail;
    unsigned int rest = unsigned(t[0]) | unsigned(t[1]) << 8 | unsigned(t[2]) << 16 | unsigned(t[3]) << 24;
    // cipher adds a tail only for a remainder of 1 to 15, so other values mean a malformed frame.
    if (rest == 0 || rest >= kBlock) return false;
    *maxBodyLength = cipheredLength - kBlock - kTail + rest;
    return true;
}

bool VXAesCrypt::decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                          unsigned int* bodyLength) {
    unsigned int length = 0;
    if (!decipheredBound(frame, cipheredLength, &length)) return false;
    const unsigned int whole = length & ~(kBlock - 1);
    if (!aesEcb(key_, false, frame, whole, body)) return false;
    // The last block is decrypted aside, so body needs room for length bytes only and not for the
    // padding.
    if (length > whole) {
        unsigned char block[kBlock];
        if (!aesEcb(key_, false, frame + whole, kBlock, block)) return false;
        std::memcpy(body + whole, block, length - whole);
        OPENSSL_cleanse(block, sizeof block);
    }
    *bodyLength = length;
    return true;
}
