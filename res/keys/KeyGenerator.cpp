/*
 * Builds the text of a new key set, in the record format that KeyMaterial::parse reads.
 * generateKeyMaterialText collects everything in one string: the header, the package key tables,
 * the cipher keys, the RSA pairs and one encrypt-config record. The two append functions add their
 * records to a string the caller owns and may leave part of them there on failure. The caller's
 * output is therefore set only at the end, and a failed text is wiped.
 */
#include "res/keys/KeyGenerator.h"

#include "engine/base/Hex.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace cc {
namespace {

// Hex for 65537, written with six digits because the parser accepts no other length.
constexpr const char* kPublicExponent = "010001";

// Hex of a big number, zero-padded to `bytes` bytes; empty when it does not fit.
std::string paddedHex(const EVP_PKEY* key, const char* param, int bytes) {
    // Must start as null: OpenSSL then allocates the number, and it is freed below.
    BIGNUM* value = nullptr;
    if (EVP_PKEY_get_bn_param(key, param, &value) != 1) return {};
    std::vector<uint8_t> buffer(size_t(bytes), 0);
    std::string out;
    // The padding keeps leading zeros, so a 128-byte value gives 256 digits whatever its size, as
    // the parser demands. A value that is too large returns -1 and leaves out empty.
    if (BN_bn2binpad(value, buffer.data(), bytes) == bytes)
        out = eng::toHex(buffer.data(), buffer.size(), eng::HexCase::Upper);
    OPENSSL_cleanse(buffer.data(), buffer.size());
    BN_clear_free(value);
    return out;
}

// Generates one pair and appends its record. The text is touched only when all four numbers were
// converted, so a failure leaves no partial line.
bool rsaKeyLine(int index, std::string* text) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY* key = nullptr;
    BIGNUM* exponent = nullptr;
    // The chain stops at the first failing call and leaves the later pointers null, which the free
    // calls below accept. The context takes its own copy of the exponent.
    bool ok = ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 1024) == 1 &&
              BN_hex2bn(&exponent, kPublicExponent) && EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx, exponent) == 1 &&
              EVP_PKEY_generate(ctx, &key) == 1;
    std::string n, d, p, q;
    if (ok) {
        n = paddedHex(key, OSSL_PKEY_PARAM_RSA_N, 128);
        d = paddedHex(key, OSSL_PKEY_PARAM_RSA_D, 128);
        p = paddedHex(key, OSSL_PKEY_PARAM_RSA_FACTOR1, 64);
        q = paddedHex(key, OSSL_PKEY_PARAM_RSA_FACTOR2, 64);
        ok = !n.empty() && !d.empty() && !p.empty() && !q.empty();
    }
    if (ok) *text += "rsa " + std::to_string(index) + " " + n + " " + d + " " + p + " " + q + "\n";
    // The modulus n is public and is not wiped.
    for (std::string* s : {&d, &p, &q}) OPENSSL_cleanse(s->data(), s->size());
    BN_free(exponent);
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(ctx);
    return ok;
}

}  // namespace

// The prefix carries its own trailing space: "aes " with entry 3 and size 16 gives "aes 3 " and 32
// digits. All bytes are drawn in one call before the text is touched, so a failure appends
// nothing.
bool appendRandomKeyRecords(std::string* text, const std::string& prefix, int count, int size) {
    std::vector<uint8_t> bytes(size_t(count) * size_t(size));
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return false;
    for (int i = 0; i < count; ++i) {
        *text += prefix + std::to_string(i) + " " +
                 eng::toHex(bytes.data() + size_t(i) * size, size_t(size), eng::HexCase::Upper) + "\n";
    }
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return true;
}

bool appendRsaKeyRecords(std::string* text, int count, const std::function<void(int, int)>& progress) {
    *text += std::string("rsa-public-exponent ") + kPublicExponent + "\n";
    for (int i = 0; i < count; ++i) {
        // Pairs finished before a failure stay in the text.
        if (!rsaKeyLine(i, text)) return false;
        if (progress) progress(i + 1, count);
    }
    return true;
}

bool generateKeyMaterialText(const KeyGeneratorOptions& options, std::string* out, std::string* error) {
    std::string text;
    if (options.development) {
        text += "# DEVELOPMENT KEYS - NOT FOR RELEASE.\n"
                "# Published with the sources for tests and the sample game; a release build needs its own\n"
                "# key set (vxcrypt generatePackageKey OUT), kept out of the repository.\n";
    } else {
        text += "# cardcore key material. SECRET: keep this file out of version control and logs.\n";
    }
    text += "# Format: res/keys/KeyMaterialFormat.md\n";
    // Comment lines may stand before this record, but the parser refuses any other record ahead of
    // it.
    text += "cardcore-keys 1\n";

    // Package key tables: rows of four numbers from a time-seeded 48-bit generator.
    // A private generator state seeded the way srand48 seeds the shared one.
    const unsigned long seed = static_cast<unsigned long>(std::time(nullptr));
    // A seed of 0x12345678 gives the state {0x330E, 0x5678, 0x1234}.
    unsigned short random[3] = {0x330E, static_cast<unsigned short>(seed), static_cast<unsigned short>(seed >> 16)};
    // A chosen index wraps into the table, so 600 becomes 88 with 512 entries.
    int keyIndex = options.packageKeyIndex >= 0 ? options.packageKeyIndex % KeyMaterial::kPackageEntries
                                                : static_cast<int>(nrand48(random) % KeyMaterial::kPackageEntries);
    text += "package-key-index " + std::to_string(keyIndex) + "\n";
    // Numbers are drawn row by row across the tables, but the file lists one table after the
    // other, so each table is collected in its own string.
    std::string tables[KeyMaterial::kPackageTables];
    for (int row = 0; row < KeyMaterial::kPackageEntries; ++row) {
        for (int t = 0; t < KeyMaterial::kPackageTables; ++t) {
            long word = jrand48(random);  // uniformly over the signed 32-bit range
            tables[t] += "package-key " + std::to_string(t) + " " + std::to_string(row) + " " +
                         std::to_string(static_cast<int32_t>(word)) + "\n";
        }
    }
    for (std::string& table : tables) {
        text += table;
        OPENSSL_cleanse(table.data(), table.size());
    }

    bool ok = appendRandomKeyRecords(&text, "aes ", KeyMaterial::kAesKeys, KeyMaterial::kAesKeySize);
    // Testing ok in the condition ends the loop at the first failed stage.
    for (int stage = 0; ok && stage < KeyMaterial::kDesStages; ++stage) {
        ok = appendRandomKeyRecords(&text, "des " + std::to_string(stage) + " ", KeyMaterial::kDesKeys,
                                    KeyMaterial::kDesKeySize);
    }
    ok = ok && appendRandomKeyRecords(&text, "rc4 ", KeyMaterial::kRc4Keys, KeyMaterial::kRc4KeySize);
    if (!ok) *error = "the random generator failed";
    if (ok && !appendRsaKeyRecords(&text, KeyMaterial::kRsaKeys, options.progress)) {
        ok = false;
        *error = "RSA key generation failed";
    }
    if (ok) {
        // The resource path manager's one configuration: AES over zlib, with a key
        // parameter that maps onto one of the 512 key indices ((parameter - 16) / 3).
        int parameter = 16 + 3 * static_cast<int>(nrand48(random) % KeyMaterial::kAesKeys);
        // A drawn index of 10 gives the parameter 46, and (46 - 16) / 3 leads back to 10.
        text += "encrypt-config 1 2 " + std::to_string(parameter) + " 4\n";
    }
    // The text already holds keys here, so it is wiped before it is freed, and the caller's out
    // stays as it was.
    if (!ok) {
        OPENSSL_cleanse(text.data(), text.size());
        return false;
    }
    *out = std::move(text);
    return true;
}

}  // namespace cc
