// Throughput of each compressor of the compression and cipher module, both directions, on
// the QuickLZ reference inputs (bytes processed = uncompressed bytes).
#include "res/codec/QuickLz.h"
#include "res/codec/VXCompress.h"
#include "res/codec/VXCrypt.h"

#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Registers a compress and a decompress benchmark for every pairing of the four compressors with
// an input that could be read. Registration happens in the initializer of g_registered, before
// main runs, so the files are read then and each benchmark keeps its own copy of the bytes. Both
// bench functions create the compressor from its id, allocate buffers outside the timed loop, and
// swap in the silent log sink for the length of the run.
const char* const kInputs[] = {"script-100k", "runs-text-65536", "dna-50000", "zeros-70000", "random-4096",
                               "short-text",  "repeat-215", "repeat-216",  "one-byte"};

const struct {
    const char* name;
    int id;
} kCompressors[] = {
    {"QuickLZ", VXCrypt::COMPRESS_QLZ},
    {"LZMA", VXCrypt::COMPRESS_LZMA},
    {"LZO", VXCrypt::COMPRESS_LZO},
    {"zlib", VXCrypt::COMPRESS_ZLIB},
};

// LZO reports every call on the log; keep that out of the measurement.
struct NullSink : eng::LogSink {
    void write(const std::string&) override {}
} g_nullSink;

// A file that cannot be opened yields an empty vector rather than an error, and the registration
// loop relies on that to leave the input out.
Bytes readInput(const std::string& name) {
    std::ifstream in(std::string(CARDCORE_TEST_DATA) + "/quicklz/" + name + ".raw", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void compressBench(benchmark::State& state, int id, const Bytes& input) {
    eng::setLogSink(&g_nullSink);
    auto compressor = VXCompress::create(id);
    // Sized once for the worst case the compressor reports, so the loop neither allocates nor has
    // to grow the buffer for input that does not shrink.
    Bytes out(compressor->getMaxCompressBufferSize(unsigned(input.size())));
    unsigned int produced = 0;
    for (auto _ : state) {
        if (!compressor->compressBuffer(input.data(), unsigned(input.size()), out.data(), unsigned(out.size()),
                                        &produced)) {
            state.SkipWithError("compression failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
    // Compressed over uncompressed size, so lower is better: 25,000 bytes from 100,000 give 0.25.
    // The division needs a non-empty input, which registration ensures.
    state.counters["ratio"] = double(produced) / double(input.size());
    eng::setLogSink(nullptr);
}

void decompressBench(benchmark::State& state, int id, const Bytes& input) {
    eng::setLogSink(&g_nullSink);
    auto compressor = VXCompress::create(id);
    Bytes stream(compressor->getMaxCompressBufferSize(unsigned(input.size())));
    unsigned int produced = 0;
    compressor->compressBuffer(input.data(), unsigned(input.size()), stream.data(), unsigned(stream.size()), &produced);
    // Cuts the worst-case buffer to the bytes really produced, because the stream's size is passed
    // to the decompressor.
    stream.resize(produced);
    Bytes out(input.size());
    for (auto _ : state) {
        if (!compressor->decompressBuffer(stream.data(), unsigned(stream.size()), out.data(), unsigned(out.size()))) {
            state.SkipWithError("decompression failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Compared once after the loop, outside the timing; it catches a decompressor that reports
    // success but writes wrong bytes.
    if (out != input) state.SkipWithError("round trip differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
    eng::setLogSink(nullptr);
}

const bool g_registered = [] {
    for (const auto& compressor : kCompressors) {
        for (const char* name : kInputs) {
            Bytes input = readInput(name);
            if (input.empty()) continue;
            std::string label = std::string(compressor.name) + "/" + name;
            int id = compressor.id;
            // The lambda captures input by value because the local vector is gone by the time the
            // benchmark runs.
            benchmark::RegisterBenchmark(("Compress/" + label).c_str(),
                                         [id, input](benchmark::State& s) { compressBench(s, id, input); });
            benchmark::RegisterBenchmark(("Decompress/" + label).c_str(),
                                         [id, input](benchmark::State& s) { decompressBench(s, id, input); });
        }
    }
    return true;
}();

}  // namespace
