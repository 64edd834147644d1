#include "res/codec/VXCrypt.h"

#include "engine/base/ByteOrder.h"

#include <openssl/provider.h>

#include <algorithm>
#include <cstdlib>

#include <cstring>
#include <new>

// Frame of every cipher: [ciphered body][plain length L, 4 bytes little-endian], where the
// body is the input, or its compressed form when a compressor is set.

namespace cc {

namespace {

// Process-wide handles, filled once by loadCipherProviders and released at exit.
OSSL_PROVIDER* g_defaultProvider = nullptr;
OSSL_PROVIDER* g_legacyProvider = nullptr;

// Registered after OpenSSL's own exit handler, so it runs first and hands the providers
// back before OpenSSL tears its library context down.
void unloadCipherProviders() {
    if (g_legacyProvider) OSSL_PROVIDER_unload(g_legacyProvider);
    if (g_defaultProvider) OSSL_PROVIDER_unload(g_defaultProvider);
    g_legacyProvider = g_defaultProvider = nullptr;
}

}  // namespace

bool loadCipherProviders() {
    // The static initialiser runs once even with several threads, and its result is kept, so a
    // failed load is not tried again.
    static const bool loaded = [] {
        // Loading "legacy" explicitly stops the default provider from loading implicitly,
        // so both are loaded here, once, for the whole process.
        g_defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
        g_legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
        // Registered even when one load failed, so that the other provider is still released.
        std::atexit(unloadCipherProviders);
        return g_defaultProvider != nullptr && g_legacyProvider != nullptr;
    }();
    return loaded;
}

}  // namespace cc

namespace {

// Size of the plain length at the end of a frame; cipheredSize does not include it.
constexpr unsigned int kTrailer = 4;

}  // namespace

VXCrypt::VXCrypt(int compressor)
    : compressorId_(compressor), compressor_(VXCompress::create(compressor)) {
    // Falling back to 0 lets VXCryptModule::createCrypt notice that the compressor it asked for
    // was not made.
    if (!compressor_) compressorId_ = COMPRESS_NONE;
}

VXCrypt::~VXCrypt() = default;

bool VXCrypt::init() { return cc::loadCipherProviders(); }

int VXCrypt::reduceIndex(int keyIndex, int tableSize) {
    // The remainder takes the sign of keyIndex, so negatives are shifted up: with 16 entries, 21
    // gives 5, and -5 stays -5 and becomes 11. tableSize must be above zero.
    int reduced = keyIndex % tableSize;
    return reduced < 0 ? reduced + tableSize : reduced;
}

// Chooses the bytes to encipher. *body points either at the caller's data or into *compressed, so
// both must stay alive and unchanged while it is used.
bool VXCrypt::prepareBody(const unsigned char* data, unsigned int length, std::vector<unsigned char>* compressed,
                          const unsigned char** body, unsigned int* bodyLength) {
    if (length > cc::kCodecMaxLength) return false;
    if (!compressor_) {
        *body = data;
        *bodyLength = length;
        return true;
    }
    unsigned int bound = compressor_->getMaxCompressBufferSize(length);
    // The compressor refuses this input, as the bzip2 slot does for every length.
    if (bound == 0) return false;
    compressed->resize(bound);
    unsigned int produced = 0;
    if (!compressor_->compressBuffer(data, length, compressed->data(), bound, &produced)) return false;
    compressed->resize(produced);
    *body = compressed->data();
    *bodyLength = produced;
    return true;
}

// The exact size depends on how well the data compresses, so this runs the real compression and
// discards the result; encryptBuffer then compresses again.
unsigned int VXCrypt::getEncryptedBufferSize(const unsigned char* data, unsigned int length) {
    try {
        std::vector<unsigned char> compressed;
        const unsigned char* body = nullptr;
        unsigned int bodyLength = 0;
        if (!prepareBody(data, length, &compressed, &body, &bodyLength)) return 0;
        // Added in 64 bits so that a large size is refused below instead of wrapping to a small
        // one.
        uint64_t size = cipheredSize(bodyLength) + kTrailer;
        return size > UINT32_MAX ? 0 : unsigned(size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

bool VXCrypt::encryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                            unsigned int capacity, unsigned int* outLength) {
    if (!keyed_) return false;
    try {
        std::vector<unsigned char> compressed;
        const unsigned char* body = nullptr;
        unsigned int bodyLength = 0;
        if (!prepareBody(data, length, &compressed, &body, &bodyLength)) return false;
        uint64_t ciphered = cipheredSize(bodyLength);
        // cipher is not given a capacity, so this check must come before it writes.
        if (ciphered + kTrailer > capacity) return false;
        if (!cipher(body, bodyLength, out)) return false;
        // Records the input length, not the body length, because decompression needs it. If 100
        // bytes compress to 60 and the cipher makes 128 of them, the frame is 132 bytes and its
        // trailer says 100.
        eng::storeLittleEndian<uint32_t>(length, out + ciphered);
        *outLength = unsigned(ciphered + kTrailer);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool VXCrypt::checkFrame(const unsigned char* data, unsigned int length, unsigned int* plainLength,
                         unsigned int* maxBodyLength) const {
    if (length < kTrailer) return false;
    const unsigned int ciphered = length - kTrailer;
    const unsigned int plain = eng::loadLittleEndian<uint32_t>(data + ciphered);
    if (plain > cc::kCodecMaxLength) return false;
    if (!decipheredBound(data, ciphered, maxBodyLength)) return false;
    // Without a compressor the body is the plain text, so the trailer fixes the frame size.
    if (!compressor_ && (cipheredSize(plain) != ciphered || *maxBodyLength < plain)) return false;
    // With one, the body must be able to decompress to the trailer's length.
    if (compressor_ && plain > compressor_->maxDecompressedLength(*maxBodyLength)) return false;
    *plainLength = plain;
    return true;
}

unsigned int VXCrypt::getDecryptedBufferSize(const unsigned char* data, unsigned int length) {
    unsigned int plain = 0, maxBody = 0;
    if (!checkFrame(data, length, &plain, &maxBody)) return 0;
    // Compression can make the plain text longer than its frame: a 132-byte frame needs 1000 bytes
    // for a plain length of 1000, but 132 for one of 100. A well-formed frame has at least 4
    // bytes, so 0 can only mean a bad one.
    return std::max(length, plain);
}

bool VXCrypt::decryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                            unsigned int capacity, unsigned int* outLength) {
    if (!keyed_) return false;
    unsigned int plain = 0, maxBody = 0;
    if (!checkFrame(data, length, &plain, &maxBody)) return false;
    const unsigned int ciphered = length - kTrailer;
    try {
        if (!compressor_) {
            if (capacity < plain) return false;
            unsigned int bodyLength = 0;
            // decipher may write up to maxBody bytes, so it works directly in `out` only when all
            // of them fit. With maxBody 117 and plain 100, a capacity of 110 takes the other
            // branch.
            if (capacity >= maxBody) {
                if (!decipher(data, ciphered, out, &bodyLength) || bodyLength != plain) return false;
            } else {
                // Room for the plain text but not for the most a frame of this size can
                // hold (RSA): decipher aside and copy.
                std::vector<unsigned char> body(maxBody);
                if (!decipher(data, ciphered, body.data(), &bodyLength) || bodyLength != plain) return false;
                std::copy_n(body.data(), plain, out);
            }
            *outLength = plain;
            return true;
        }
        if (capacity < plain) return false;
        // The real compressed length is known only after deciphering, so the buffer is sized for
        // the most it can be.
        std::vector<unsigned char> body(maxBody);
        unsigned int bodyLength = 0;
        if (!decipher(data, ciphered, body.data(), &bodyLength)) return false;
        // The decompressor must produce exactly `plain` bytes, so a trailer that disagrees with
        // the stream fails here.
        if (!compressor_->decompressBuffer(body.data(), bodyLength, out, plain)) return false;
        *outLength = plain;
        return true;
    } catch (const std::bad_alloc&) {
        // Buffer sizes follow from the frame, so running out of memory is reported like a bad
        // frame.
        return false;
    }
}
