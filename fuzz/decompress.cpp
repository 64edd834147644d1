// libFuzzer target for one decompressor alone (FUZZ_COMPRESSOR names it: QuickLZ, LZMA,
// LZO or zlib). The first three bytes give the output length the caller expects (kept
// within what the stream's length can inflate to, as the cipher frames keep it), the rest
// is the stream. When the length is odd the stream is also compressed and must decompress
// back exactly (compressing is the slow half, so the fuzzer chooses how often).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "res/codec/VXCompress.h"

namespace {

class DiscardLog : public eng::LogSink {
public:
    void write(const std::string&) override {}
};

VXCompress& compressor() {
    static std::unique_ptr<VXCompress> made = VXCompress::create(FUZZ_COMPRESSOR);
    if (!made) __builtin_trap();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static DiscardLog quiet;  // LZO reports every call
    eng::setLogSink(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    VXCompress& c = compressor();
    const unsigned char* stream = data + 3;
    const unsigned length = unsigned(size - 3);
    const uint64_t wanted = uint64_t(data[0]) | uint64_t(data[1]) << 8 | uint64_t(data[2]) << 16;
    if (wanted <= c.maxDecompressedLength(length)) {
        std::vector<unsigned char> out(wanted + 1);
        c.decompressBuffer(stream, length, out.data(), unsigned(wanted));
    }

    if (!(data[0] & 1)) return 0;
    const unsigned bound = c.getMaxCompressBufferSize(length);
    std::vector<unsigned char> packed(bound);
    unsigned produced = 0;
    if (!c.compressBuffer(stream, length, packed.data(), bound, &produced) || produced > bound) __builtin_trap();
    if (length > c.maxDecompressedLength(produced)) __builtin_trap();
    std::vector<unsigned char> back(length + 1);
    if (!c.decompressBuffer(packed.data(), produced, back.data(), length)) __builtin_trap();
    if (!std::equal(stream, stream + length, back.begin())) __builtin_trap();
    return 0;
}
