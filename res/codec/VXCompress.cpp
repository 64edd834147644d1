/*
 * Turns a compressor id into a ready object and fits the QuickLZ and zlib routines to the common
 * interface. A caller asks for the output bound, sizes a buffer from it and compresses; to
 * decompress, it passes the exact plain length. The QuickLZ and zlib classes hold no state between
 * calls, and failures come back as false, null or a zero bound.
 */
#include "res/codec/VXCompress.h"

#include "res/codec/QuickLz.h"
#include "res/codec/VXCrypt.h"

#include <zlib.h>

std::unique_ptr<VXCompress> VXCompress::create(int compressor) {
    std::unique_ptr<VXCompress> made;
    switch (compressor) {
        case VXCrypt::COMPRESS_QLZ: made = std::make_unique<VXQlzCompress>(); break;
        case VXCrypt::COMPRESS_LZMA: made = std::make_unique<VXLzmaCompress>(); break;
        case VXCrypt::COMPRESS_LZO: made = std::make_unique<VXLzoCompress>(); break;
        case VXCrypt::COMPRESS_ZLIB: made = std::make_unique<VXZlibCompress>(); break;
        case VXCrypt::COMPRESS_BZ2: made = std::make_unique<VXBz2Compress>(); break;
        default: return nullptr;
    }
    // A compressor that cannot start is destroyed here, so the caller sees the same null as for an
    // unknown id.
    if (!made->init()) return nullptr;
    return made;
}

// ---------------------------------------------------------------------------- QuickLZ

unsigned int VXQlzCompress::getMaxCompressBufferSize(unsigned int length) {
    // Zero stands for a refusal, and VXCrypt::prepareBody treats it as one.
    return length > cc::kCodecMaxLength ? 0 : unsigned(cc::qlz::compressBound(length));
}

bool VXQlzCompress::compressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                   unsigned int capacity, unsigned int* outLength) {
    // compress is not told the capacity, so room for the worst case must be proved before it
    // writes.
    if (length > cc::kCodecMaxLength || capacity < cc::qlz::compressBound(length)) return false;
    *outLength = unsigned(cc::qlz::compress(data, length, out));
    return true;
}

bool VXQlzCompress::decompressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                     unsigned int outLength) {
    size_t written = 0;
    if (cc::qlz::decompress(data, length, out, outLength, &written) != cc::qlz::Result::Ok) return false;
    // A stream that ends early also counts as failed: 90 bytes where 100 were asked for gives
    // false.
    return written == outLength;
}

bool VXQlzCompress::storedLength(const unsigned char* data, unsigned int length, unsigned int* outLength) {
    size_t streamSize = 0, size = 0;
    if (cc::qlz::readHeader(data, length, &streamSize, &size) != cc::qlz::Result::Ok) return false;
    // The size comes from the stream, so it is limited before a caller can allocate by it; the
    // limit also makes the narrowing below lossless.
    if (size > cc::kCodecMaxLength) return false;
    *outLength = unsigned(size);
    return true;
}

// ---------------------------------------------------------------------------- zlib

unsigned int VXZlibCompress::getMaxCompressBufferSize(unsigned int length) {
    return length > cc::kCodecMaxLength ? 0 : unsigned(compressBound(length));
}

bool VXZlibCompress::compressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                    unsigned int capacity, unsigned int* outLength) {
    if (length > cc::kCodecMaxLength) return false;
    // Goes in as the capacity and comes back as the compressed length; zlib itself fails when the
    // room is too small.
    uLongf produced = capacity;
    if (compress(out, &produced, data, length) != Z_OK) return false;
    *outLength = unsigned(produced);
    return true;
}

bool VXZlibCompress::decompressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                      unsigned int outLength) {
    uLongf produced = outLength;
    // uncompress fails with Z_BUF_ERROR when the stream would write past outLength.
    if (uncompress(out, &produced, data, length) != Z_OK) return false;
    // uncompress also succeeds on a stream shorter than the buffer, so the length is compared
    // here.
    return produced == outLength;
}
