// Loading the development key set (about 330 KB of text, 256 RSA key pairs checked): the
// whole load from the file, the parse of text already in memory, and one plain read() of
// the file as the floor of what the load can cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "res/keys/KeyMaterial.h"

namespace {

const std::string kKeys = std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys";

std::string readOnce(const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) return text;
    if (::fstat(fd, &info) == 0) {
        text.resize(size_t(info.st_size));
        ssize_t got = ::read(fd, text.data(), text.size());
        text.resize(got > 0 ? size_t(got) : 0);
    }
    ::close(fd);
    return text;
}

void BM_LoadKeyFile(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        if (!cc::loadKeyMaterial(kKeys, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(readOnce(kKeys).size()));
}

void BM_ParseKeyText(benchmark::State& state) {
    const std::string text = readOnce(kKeys);
    std::string error;
    for (auto _ : state) {
        std::unique_ptr<cc::KeyMaterial> keys = cc::KeyMaterial::parse(text, &error);
        if (!keys) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(keys.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ReadKeyFileOnce(benchmark::State& state) {
    size_t size = 0;
    for (auto _ : state) {
        std::string text = readOnce(kKeys);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

BENCHMARK(BM_LoadKeyFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseKeyText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadKeyFileOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
