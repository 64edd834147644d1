#include "res/codec/VXCrypt.h"

#include "engine/base/ByteOrder.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

namespace {

constexpr unsigned int kTail = 4;  // length of the last partial chunk, after it

}  // namespace

VXBlockCrypt::VXBlockCrypt(int compressor, const Cipher& cipher) : VXCrypt(compressor), cipher_(cipher) {}

VXBlockCrypt::~VXBlockCrypt() { OPENSSL_cleanse(key_, sizeof key_); }

bool VXBlockCrypt::setKey(int keyIndex) {
    const cc::KeyMaterial* keys = cc::keyMaterial();
    keyIndex_ = keyIndex;
    keyed_ = false;
    if (!keys) return false;
    cipher_.copyKey(*keys, reduceIndex(keyIndex, cipher_.tableSize), key_);
    keyed_ = true;
    return true;
}

bool VXBlockCrypt::generateKey(std::string* keyFileLines) { return cipher_.generateKey(keyFileLines); }

bool VXBlockCrypt::ecb(bool encrypt, const unsigned char* in, unsigned int length, unsigned char* out) const {
    if (length == 0) return true;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int produced = 0;
    bool ok = ctx && EVP_CipherInit_ex(ctx, cipher_.ecb(), nullptr, key_, nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
              EVP_CipherUpdate(ctx, out, &produced, in, int(length)) == 1 && unsigned(produced) == length;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

uint64_t VXBlockCrypt::cipheredSize(uint64_t bodyLength) const {
    const unsigned int chunk = cipher_.chunk;
    return bodyLength / chunk * chunk + (bodyLength % chunk ? chunk + kTail : 0);
}

bool VXBlockCrypt::cipher(const unsigned char* body, unsigned int length, unsigned char* out) {
    const unsigned int chunkSize = cipher_.chunk;
    const unsigned int whole = length / chunkSize * chunkSize;
    if (!ecb(true, body, whole, out)) return false;
    const unsigned int rest = length - whole;
    if (rest == 0) return true;
    unsigned char chunk[kMaxChunk] = {};
    std::memcpy(chunk, body + whole, rest);
    bool ok = ecb(true, chunk, chunkSize, out + whole);
    OPENSSL_cleanse(chunk, sizeof chunk);
    eng::storeLittleEndian<uint32_t>(rest, out + whole + chunkSize);
    return ok;
}

bool VXBlockCrypt::decipheredBound(const unsigned char* frame, unsigned int cipheredLength,
                                   unsigned int* maxBodyLength) const {
    const unsigned int chunk = cipher_.chunk;
    if (cipheredLength % chunk == 0) {
        *maxBodyLength = cipheredLength;
        return true;
    }
    // Otherwise whole chunks, one padded chunk and its 4-byte length of 1 to chunk - 1.
    if (cipheredLength % chunk != kTail || cipheredLength < chunk + kTail) return false;
    const uint32_t rest = eng::loadLittleEndian<uint32_t>(frame + cipheredLength - kTail);
    if (rest == 0 || rest >= chunk) return false;
    *maxBodyLength = cipheredLength - chunk - kTail + rest;
    return true;
}

bool VXBlockCrypt::decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                            unsigned int* bodyLength) {
    const unsigned int chunkSize = cipher_.chunk;
    unsigned int length = 0;
    if (!decipheredBound(frame, cipheredLength, &length)) return false;
    const unsigned int whole = length / chunkSize * chunkSize;
    if (!ecb(false, frame, whole, body)) return false;
    if (length > whole) {
        unsigned char chunk[kMaxChunk];
        if (!ecb(false, frame + whole, chunkSize, chunk)) return false;
        std::memcpy(body + whole, chunk, length - whole);
        OPENSSL_cleanse(chunk, sizeof chunk);
    }
    *bodyLength = length;
    return true;
}
