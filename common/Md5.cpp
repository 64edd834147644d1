#include "common/Md5.h"

// libcrypto's MD5 block functions: they digest at once, without the provider fetch (and,
// for the process's first digest, the library start-up) of the EVP interface, which costs
// far more than digesting the short texts the game digests. Marked deprecated in OpenSSL
// 3, they are still part of its API.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include "engine/base/Hex.h"

namespace cc {

bool md5Digest(const void* data, size_t length, unsigned char digest[kMd5DigestSize]) {
    static_assert(kMd5DigestSize == MD5_DIGEST_LENGTH);
    MD5_CTX context;
    return MD5_Init(&context) == 1 && MD5_Update(&context, data, length) == 1 && MD5_Final(digest, &context) == 1;
}

std::string md5Text(const void* data, size_t length) {
    unsigned char digest[kMd5DigestSize];
    if (!md5Digest(data, length, digest)) return "";
    return eng::toHex(digest, sizeof digest, eng::HexCase::Upper);
}

}  // namespace cc
