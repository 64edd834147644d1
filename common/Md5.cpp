#include "common/Md5.h"

#include <openssl/evp.h>

namespace cc {
namespace {

// The digest method, fetched from OpenSSL's provider once: a fetch by name per digest
// costs more than digesting a small text.
const EVP_MD* md5Method() {
    static EVP_MD* const method = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return method;
}

}  // namespace

bool md5Digest(const void* data, size_t length, unsigned char digest[kMd5DigestSize]) {
    const EVP_MD* method = md5Method();
    if (!method) return false;
    unsigned int produced = 0;
    return EVP_Digest(data, length, digest, &produced, method, nullptr) == 1 && produced == kMd5DigestSize;
}

}  // namespace cc
