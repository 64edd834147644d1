// The MD5 digest (OpenSSL's MD5 functions), shared by the crypto module's MD5 algorithm
// and the text utilities' digest texts so that both give the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace cc {

constexpr size_t kMd5DigestSize = 16;

// Writes the 16-byte MD5 digest of `length` bytes at `data` to `digest`; false when
// OpenSSL fails.
bool md5Digest(const void* data, size_t length, unsigned char digest[kMd5DigestSize]);

// The digest as 32 upper-case hexadecimal digits; "" when OpenSSL fails. Safe on any thread.
std::string md5Text(const void* data, size_t length);

}  // namespace cc
