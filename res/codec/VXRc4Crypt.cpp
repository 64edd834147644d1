/*
 * Ciphers bodies with RC4, keeping one key stream for each direction. setKey() starts both streams
 * at their beginning, and each later cipher() or decipher() call continues where the previous call
 * in that direction stopped. Bodies must therefore be deciphered in the order they were ciphered,
 * counting from setKey().
 */
#include "res/codec/VXCrypt.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/evp.h>

namespace {

// A fresh RC4 key stream on `key` (8 bytes).
EVP_CIPHER_CTX* newStream(const unsigned char* key, bool encrypt) {
    // RC4 takes a variable key length, so the setup has three steps: choose the cipher, set the
    // length, then give the key. Giving the key at once would make OpenSSL read its default of 16
    // bytes.
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_rc4(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_key_length(ctx, cc::KeyMaterial::kRc4KeySize) == 1 &&
              EVP_CipherInit_ex(ctx, nullptr, nullptr, key, nullptr, encrypt ? 1 : 0) == 1;
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

bool run(EVP_CIPHER_CTX* stream, const unsigned char* in, unsigned int length, unsigned char* out) {
    // Empty input succeeds even without a stream and leaves the stream position unchanged.
    if (length == 0) return true;
    int produced = 0;
    return stream && EVP_CipherUpdate(stream, out, &produced, in, int(length)) == 1 && unsigned(produced) == length;
}

}  // namespace

VXRc4Crypt::~VXRc4Crypt() {
    EVP_CIPHER_CTX_free(encryptStream_);
    EVP_CIPHER_CTX_free(decryptStream_);
}

// A stream cipher: the ciphered body is as long as the body.
uint64_t VXRc4Crypt::cipheredSize(uint64_t bodyLength) const { return bodyLength; }

bool VXRc4Crypt::setKey(int keyIndex) {
    // The old streams go first, so a failure below leaves the object unkeyed with null pointers,
    // which run() refuses and the destructor can free.
    EVP_CIPHER_CTX_free(encryptStream_);
    EVP_CIPHER_CTX_free(decryptStream_);
    encryptStream_ = decryptStream_ = nullptr;
    keyIndex_ = keyIndex;
    keyed_ = false;
    const cc::KeyMaterial* keys = cc::keyMaterial();
    if (!keys || !cc::loadCipherProviders()) return false;
    const unsigned char* key = keys->rc4Key(reduceIndex(keyIndex, cc::KeyMaterial::kRc4Keys));
    encryptStream_ = newStream(key, true);
    decryptStream_ = newStream(key, false);
    // One working direction is not enough: both streams must exist.
    keyed_ = encryptStream_ && decryptStream_;
    return keyed_;
}

bool VXRc4Crypt::generateKey(std::string* keyFileLines) {
    return cc::appendRandomKeyRecords(keyFileLines, "rc4 ", cc::KeyMaterial::kRc4Keys, cc::KeyMaterial::kRc4KeySize);
}

bool VXRc4Crypt::cipher(const unsigned char* body, unsigned int length, unsigned char* out) {
    // After a 10-byte body, a 5-byte body uses key stream bytes 10 to 14.
    return run(encryptStream_, body, length, out);
}

bool VXRc4Crypt::decipheredBound(const unsigned char*, unsigned int cipheredLength, unsigned int* maxBodyLength) const {
    *maxBodyLength = cipheredLength;
    return true;
}

bool VXRc4Crypt::decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                          unsigned int* bodyLength) {
    if (!run(decryptStream_, frame, cipheredLength, body)) return false;
    *bodyLength = cipheredLength;
    return true;
}
