// Loading a generated 1 MB skeleton file (40 nodes, 5,000 transform key frames, pictures in
// its skin) through the skeleton cache, next to only reading the same file's bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"

namespace {

// Compares loading a skeleton through the cache with merely reading the bytes of the same file.
// The first call to file() generates the skeleton, writes it to a temporary folder and records its
// size, which both benchmarks use for throughput; they make that call before their loops, so
// generation is not timed. The load benchmark evicts its result after each iteration so that the
// next one starts from the file again.
constexpr int kNodes = 40;
constexpr int kKeyFramesPerNode = 125;

// Written by the game's own writer, so it is laid out as the editor's files are.
struct SkeletonFile {
    SkeletonFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-sdp-XXXXXX").string();
        // mkdtemp writes the real folder name into the string's own buffer, so pattern holds the
        // finished path afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        path = dir + "/big.sdp";
        CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create("big");
        // Keeps a reference of its own while the model is filled and written; the release below
        // gives it back before the pool is drained.
        skeleton->retain();
        // 125 key frames spaced 4 apart end at frame 496, inside the 500 set here.
        skeleton->SetTotalFrames(kKeyFramesPerNode * 4);
        skeleton->SetFrameRate(30);
        for (int n = 0; n < kNodes; ++n) {
            CSpriteKeyFrameData* node = skeleton->CreateSpriteKeyFrameData(n + 1);
            node->SetName("node_" + std::to_string(n));
            // Tags start at 1 and each node has up to three children: nodes 1 to 3 get parent tag
            // 1, nodes 4 to 6 get tag 2. A parent is therefore always created before its children.
            node->SetParentTag(n == 0 ? -1 : (n - 1) / 3 + 1);
            node->SetAnchorPoint({0.5f, 0.25f});
            for (int k = 0; k < kKeyFramesPerNode; ++k) {
                sKeyFrameValues& v = node->CreateKeyFrameData(static_cast<unsigned>(k * 4))->m_values;
                v.posX = 1.5f * k + n;
                v.posY = -0.25f * k;
                v.rotation = static_cast<float>((k * 7) % 360);
                v.scaleX = 1 + 0.01f * (k % 10);
                v.opacity = static_cast<uint8_t>(255 - k % 50);
            }
            // Eight picture frames per node at 0, 60, up to 420, also within the total.
            for (int p = 0; p < 8; ++p)
                node->CreateKeyFrameAnimation("big", static_cast<unsigned>(p * 60))
                    ->SetSpriteFrameName("picture_" + std::to_string(n) + "_" + std::to_string(p) + ".png");
        }
        if (!CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl()->WriteSkeletonParts(skeleton, path.c_str(),
                                                                                                 "big"))
            std::abort();
        skeleton->release();
        eng::AutoreleasePool::drain();
        size = std::filesystem::file_size(path);
    }
    ~SkeletonFile() { std::filesystem::remove_all(dir); }
    std::string dir, path;
    std::uintmax_t size = 0;
};

SkeletonFile& file() {
    static SkeletonFile generated;
    return generated;
}

void BM_ReadSkeletonBytes(benchmark::State& state) {
    const std::string& path = file().path;
    for (auto _ : state) {
        std::size_t size = 0;
        unsigned char* data = eng::FileUtils::readDiskFile(path, &size);
        benchmark::DoNotOptimize(data);
        // The caller owns the returned array, so freeing it is part of the timed work.
        delete[] data;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file().size));
    state.counters["file_bytes"] = static_cast<double>(file().size);
}
BENCHMARK(BM_ReadSkeletonBytes)->Unit(benchmark::kMillisecond);

// The cache's first load of the file: read, parse, fill the model, refresh the tree.
void BM_LoadSkeletonParts(benchmark::State& state) {
    const std::string& path = file().path;
    CSkeletonDataCache* cache = CSkeletonDataCache::sharedSkeletonDataCache();
    std::string name;
    for (auto _ : state) {
        CSkeletonKeyFrameData* skeleton = cache->LoadSkeletonParts(path.c_str(), name);
        benchmark::DoNotOptimize(skeleton);
        // Checks that all 40 nodes arrived without an error, since a partial load would pass for a
        // fast one.
        if (!skeleton || skeleton->GetSpriteKeyFrameDataNum() != kNodes || !cache->GetLastError().empty())
            state.SkipWithError("the file did not load whole");
        state.PauseTiming();
        // Without this removal the next iteration could be served from the cache. It runs with the
        // timer paused, as does the drain, so teardown is not counted as loading.
        cache->RemoveSketetonData(name.c_str());
        eng::AutoreleasePool::drain();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file().size));
}
BENCHMARK(BM_LoadSkeletonParts)->Unit(benchmark::kMillisecond);

}  // namespace
