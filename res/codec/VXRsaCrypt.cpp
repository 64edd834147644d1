/*
 * Enciphers bodies with 1024-bit RSA, which takes a small piece at a time: cipher() cuts the body
 * into kChunk pieces and turns each into one kBlock block, and decipher() reverses this block by
 * block. setKey() builds the OpenSSL key from hexadecimal text and must succeed first, since both
 * directions use key_. The exact body length is known after decryption, so decipheredBound() gives
 * an upper limit for sizing the buffer.
 */
#include "res/codec/VXCrypt.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>

namespace {

// Builds the key pair from its texts, with the CRT values OpenSSL wants computed here.
EVP_PKEY* buildKey(const cc::RsaKeyText& text, const std::string& publicExponent) {
    // Everything is declared before the long condition so that the cleanup can free it wherever
    // the chain stopped; the free functions accept null.
    BIGNUM *n = nullptr, *e = nullptr, *d = nullptr, *p = nullptr, *q = nullptr;
    BIGNUM* dmp1 = BN_secure_new();
    BIGNUM* dmq1 = BN_secure_new();
    BIGNUM* iqmp = BN_secure_new();
    BIGNUM* t = BN_new();
    BN_CTX* bn = BN_CTX_new();
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;
    EVP_PKEY* key = nullptr;
    // t holds p - 1, then q - 1, for the CRT exponents d mod (p - 1) and d mod (q - 1); the
    // coefficient is the inverse of q mod p. With p = 11, q = 5, d = 27 these are 7, 3 and 9. The
    // builder refers to the numbers it is given, so they must stay alive until
    // OSSL_PARAM_BLD_to_param() has run.
    bool ok = dmp1 && dmq1 && iqmp && t && bn && build && BN_hex2bn(&n, text.modulus.c_str()) &&
              BN_hex2bn(&e, publicExponent.c_str()) && BN_hex2bn(&d, text.privateExponent.c_str()) &&
              BN_hex2bn(&p, text.prime1.c_str()) && BN_hex2bn(&q, text.prime2.c_str()) &&
              BN_sub(t, p, BN_value_one()) && BN_mod(dmp1, d, t, bn) && BN_sub(t, q, BN_value_one()) &&
              BN_mod(dmq1, d, t, bn) && BN_mod_inverse(iqmp, q, p, bn) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_D, d) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_FACTOR1, p) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_FACTOR2, q) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_EXPONENT1, dmp1) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_EXPONENT2, dmq1) &&
              OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, iqmp) &&
              (params = OSSL_PARAM_BLD_to_param(build)) != nullptr &&
              (ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)) != nullptr &&
              EVP_PKEY_fromdata_init(ctx) == 1 && EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_KEYPAIR, params) == 1;
    if (!ok) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    BN_CTX_free(bn);
    BN_free(n), BN_free(e), BN_clear_free(d), BN_clear_free(p), BN_clear_free(q);
    BN_clear_free(dmp1), BN_clear_free(dmq1), BN_clear_free(iqmp), BN_clear_free(t);
    return key;
}

}  // namespace

VXRsaCrypt::~VXRsaCrypt() { EVP_PKEY_free(key_); }

bool VXRsaCrypt::setKey(int keyIndex) {
    EVP_PKEY_free(key_);
    key_ = nullptr;
    keyIndex_ = keyIndex;
    keyed_ = false;
    const cc::KeyMaterial* keys = cc::keyMaterial();
    if (!keys) return false;
    // rsaKey() returns null outside its table, so this dereference relies on reduceIndex() giving
    // an index below kRsaKeys.
    key_ = buildKey(*keys->rsaKey(reduceIndex(keyIndex, cc::KeyMaterial::kRsaKeys)), keys->rsaPublicExponent());
    keyed_ = key_ != nullptr;
    return keyed_;
}

bool VXRsaCrypt::generateKey(std::string* keyFileLines) {
    // The empty function means no progress reports. The public exponent record is written along
    // with the pairs.
    return cc::appendRsaKeyRecords(keyFileLines, cc::KeyMaterial::kRsaKeys, {});
}

// Rounds up to whole chunks: with 117-byte chunks, 200 bytes take two blocks. PKCS#1 padding uses
// at least 11 bytes of a block, hence 128 - 11 = 117.
uint64_t VXRsaCrypt::cipheredSize(uint64_t bodyLength) const { return (bodyLength + kChunk - 1) / kChunk * kBlock; }

bool VXRsaCrypt::cipher(const unsigned char* body, unsigned int length, unsigned char* out) {
    if (length == 0) return true;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key_, nullptr);
    bool ok = ctx && EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
    for (unsigned int done = 0; ok && done < length; done += kChunk) {
        const unsigned int chunk = std::min(kChunk, length - done);
        // Tells OpenSSL the room at out; it comes back as the size written, which must be a full
        // block.
        size_t produced = kBlock;
        ok = EVP_PKEY_encrypt(ctx, out, &produced, body + done, chunk) == 1 && produced == kBlock;
        out += kBlock;
    }
    EVP_PKEY_CTX_free(ctx);
    return ok;
}

bool VXRsaCrypt::decipheredBound(const unsigned char*, unsigned int cipheredLength, unsigned int* maxBodyLength) const {
    if (cipheredLength % kBlock != 0) return false;
    *maxBodyLength = cipheredLength / kBlock * kChunk;
    return true;
}

bool VXRsaCrypt::decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                          unsigned int* bodyLength) {
    // Tested here as well, because the loop reads kBlock bytes per step and a partial last block
    // would take it past the frame.
    if (cipheredLength % kBlock != 0) return false;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key_, nullptr);
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
    unsigned int written = 0;
    // Each block is decrypted aside so its size can be checked before the copy, and because
    // OpenSSL wants room for a full block, which body may not have left.
    unsigned char block[kBlock];
    for (unsigned int done = 0; ok && done < cipheredLength; done += kBlock) {
        size_t produced = sizeof block;
        ok = EVP_PKEY_decrypt(ctx, block, &produced, frame + done, kBlock) == 1;
        // Every block but the last holds a full chunk; the last holds 1 to 117 bytes.
        const bool last = done + kBlock == cipheredLength;
        ok = ok && (last ? produced >= 1 && produced <= kChunk : produced == kChunk);
        if (ok) {
            std::memcpy(body + written, block, produced);
            written += unsigned(produced);
        }
    }
    OPENSSL_cleanse(block, sizeof block);
    EVP_PKEY_CTX_free(ctx);
    // On failure *bodyLength is untouched, though body may already hold earlier chunks.
    if (ok) *bodyLength = written;
    return ok;
}
