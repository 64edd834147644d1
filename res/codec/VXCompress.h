// The compressors of the compression and cipher module: a common interface and one class
// per algorithm (QuickLZ, LZMA, LZO, zlib, and an inert bzip2 slot).
#pragma once

#include <cstdint>
#include <memory>

namespace cc {
// Longest input or output any compressor or cipher frame of the module accepts (1 GiB):
// lengths read from a stream beyond it are refused instead of allocated.
constexpr unsigned int kCodecMaxLength = 1u << 30;
}  // namespace cc

class VXCompress {
public:
    virtual ~VXCompress() = default;

    virtual bool init() { return true; }
    // Largest output compressBuffer can produce for `length` input bytes.
    virtual unsigned int getMaxCompressBufferSize(unsigned int length) = 0;
    // Compresses `length` bytes into `out` (`capacity` bytes); on success stores the
    // compressed length in *outLength.
    virtual bool compressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                unsigned int capacity, unsigned int* outLength) = 0;
    // Decompresses a stream into exactly `outLength` bytes at `out`. Fails when the
    // stream is damaged or would not produce exactly that many bytes.
    virtual bool decompressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                  unsigned int outLength) = 0;
    // The most a stream of `length` bytes can decompress to, from the format's best
    // ratio: a length read from a frame beyond it is forged, and refused before memory is
    // taken for it. The module's length limit where the format gives no ratio.
    virtual uint64_t maxDecompressedLength(uint64_t length) const {
        (void)length;
        return cc::kCodecMaxLength;
    }
    // The decompressed length when the stream records it (QuickLZ, LZO); false otherwise.
    virtual bool storedLength(const unsigned char* data, unsigned int length, unsigned int* outLength) {
        (void)data, (void)length, (void)outLength;
        return false;
    }

    // A new compressor for a VXCrypt::compressAlgorithmEnum id; null for 0 (none) and for
    // unknown ids.
    static std::unique_ptr<VXCompress> create(int compressor);
};

// What each working compressor below declares in its public part: its output bound and its
// two directions.
#define VXCOMPRESS_OPERATIONS                                                                       \
    unsigned int getMaxCompressBufferSize(unsigned int length) override;                            \
    bool compressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,         \
                        unsigned int capacity, unsigned int* outLength) override;                   \
    bool decompressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,       \
                          unsigned int outLength) override;

// QuickLZ level 1, a fresh state per call.
class VXQlzCompress : public VXCompress {
public:
    VXCOMPRESS_OPERATIONS
    // Its densest item is a 3-byte match of 255 bytes.
    uint64_t maxDecompressedLength(uint64_t length) const override { return 85 * length; }
    bool storedLength(const unsigned char* data, unsigned int length, unsigned int* outLength) override;
};

// LZMA SDK: 5-byte properties then the raw stream (no end mark, no length).
class VXLzmaCompress : public VXCompress {
public:
    static constexpr unsigned int kDictionarySize = 1u << 16;
    static constexpr unsigned int kDecodeStep = 10240;

    VXCOMPRESS_OPERATIONS
    // The range coder spends at least 0.022 bits on a decision (its probabilities stop at
    // 2017/2048) and at least 14 decisions on its longest match, 273 bytes: at most about
    // 7100 bytes per stream byte (all-zero input reaches 7070).
    uint64_t maxDecompressedLength(uint64_t length) const override { return 8192 * length + 4096; }
};

// LZO1X-1; the stream is followed by the uncompressed length, 4 bytes little-endian.
class VXLzoCompress : public VXCompress {
public:
    bool init() override;
    VXCOMPRESS_OPERATIONS
    // A long match adds 255 bytes per zero byte of its length run.
    uint64_t maxDecompressedLength(uint64_t length) const override { return 256 * length + 256; }
    bool storedLength(const unsigned char* data, unsigned int length, unsigned int* outLength) override;
};

// zlib's compress / uncompress (a zlib stream without its length).
class VXZlibCompress : public VXCompress {
public:
    VXCOMPRESS_OPERATIONS
    // Deflate's best ratio is 1032:1.
    uint64_t maxDecompressedLength(uint64_t length) const override { return 1032 * length; }
};

#undef VXCOMPRESS_OPERATIONS

// The bzip2 slot is inert: its bound is 0 and both directions do nothing and fail.
class VXBz2Compress : public VXCompress {
public:
    unsigned int getMaxCompressBufferSize(unsigned int) override { return 0; }
    bool compressBuffer(const unsigned char*, unsigned int, unsigned char*, unsigned int, unsigned int* outLength) override {
        *outLength = 0;
        return false;
    }
    bool decompressBuffer(const unsigned char*, unsigned int, unsigned char*, unsigned int) override { return false; }
};
