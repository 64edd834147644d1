/*
 * Fits the MD5 digest into the cipher interface: encryptBuffer writes the digest of the data, and
 * decryptBuffer fails because a digest cannot be turned back.
 */
#include "res/codec/VXCrypt.h"

#include "common/Md5.h"

bool VXMd5Crypt::setKey(int keyIndex) {
    // A digest has no key; any index is accepted.
    keyIndex_ = keyIndex;
    keyed_ = true;
    return true;
}

// Succeeds without adding lines, as there is no key to generate.
bool VXMd5Crypt::generateKey(std::string*) { return true; }

unsigned int VXMd5Crypt::getEncryptedBufferSize(const unsigned char*, unsigned int) { return kDigestSize; }

bool VXMd5Crypt::encryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                               unsigned int capacity, unsigned int* outLength) {
    // Checked first because md5Digest is not told how large out is.
    if (capacity < kDigestSize) return false;
    if (!cc::md5Digest(data, length, out)) return false;
    *outLength = kDigestSize;
    return true;
}

unsigned int VXMd5Crypt::getDecryptedBufferSize(const unsigned char*, unsigned int) { return 0; }

bool VXMd5Crypt::decryptBuffer(const unsigned char*, unsigned int, unsigned char*, unsigned int, unsigned int*) {
    return false;
}
