#include "common/Md5.h"

#include <openssl/evp.h>

namespace cc {

bool md5Digest(const void* data, size_t length, unsigned char digest[kMd5DigestSize]) {
    unsigned int produced = 0;
    return EVP_Digest(data, length, digest, &produced, EVP_md5(), nullptr) == 1 && produced == kMd5DigestSize;
}

}  // namespace cc
