// The per-frame cost of 50 playing skeletons of 20 nodes each (one shared skeleton file,
// looping, every node moving, turning and changing pictures), for 1,000 frames: the
// director's whole frame (the action manager stepping the 1,000 node actions, then drawing
// the 1,000 node sprites in draw-list order into the null renderer). Beside it the same
// frame with the skeletons paused, and with 1,000 plain sprites in a tree of the same shape;
// "allocs_per_frame" counts the heap allocations of a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FrameBench.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "skeleton/SkeletonSprite.h"

namespace {

constexpr int kSkeletons = 50;
constexpr int kNodes = 20;
constexpr int kFrames = 1000;

// The PNG signature and header of a 4 x 4 picture: enough for the engine's header decoder.
std::string tinyPng() {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04\x08\x06\0\0\0", 29);
    return png + std::string(4, '\0');
}

// A 60-frame skeleton at 30 a second: 20 nodes in a tree three wide, each with six key
// frames (position, rotation, scale, opacity) and three picture changes.
std::string writeSkeleton(const std::string& dir) {
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create("walker");
    skeleton->retain();
    skeleton->SetTotalFrames(60);
    skeleton->SetFrameRate(30);
    for (int n = 0; n < kNodes; ++n) {
        CSpriteKeyFrameData* node = skeleton->CreateSpriteKeyFrameData(n + 1);
        node->SetName("part" + std::to_string(n));
        node->SetParentTag(n == 0 ? -1 : (n - 1) / 3 + 1);
        node->SetAnchorPoint({0.5f, 0.5f});
        for (int k = 0; k <= 5; ++k) {
            sKeyFrameValues& v = node->CreateKeyFrameData(static_cast<unsigned>(k * 12))->m_values;
            v.posX = static_cast<float>(4 * n + (k % 2) * 6);
            v.posY = static_cast<float>((k % 3) * 3);
            v.rotation = static_cast<float>(k * 15 - 30);
            v.scaleX = v.scaleY = 1 + 0.05f * (k % 2);
            v.opacity = static_cast<uint8_t>(200 + 10 * (k % 3));
        }
        for (int p = 0; p < 3; ++p) {
            const std::string picture = dir + "/part" + std::to_string(n) + "_" + std::to_string(p) + ".png";
            std::ofstream(picture, std::ios::binary) << tinyPng();
            node->CreateKeyFrameAnimation("walker", static_cast<unsigned>(p * 20))->SetSpriteFrameName(picture);
        }
    }
    const std::string path = dir + "/walker.sdp";
    CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl()->WriteSkeletonParts(skeleton, path.c_str(), "walker");
    skeleton->release();
    return path;
}

struct World {
    World() : scene(bench::startDirector(&clock, folder.path)), dir(folder.path) { partsFile = writeSkeleton(dir); }
    ~World() {
        eng::resetAllForTests();
        CSkeletonDataCache::purgeSharedCache();
        CSkeletonDataSerializerImpl::purgeSharedImpl();
    }

    // Runs the frames, reporting each as one iteration.
    void run(benchmark::State& state) {
        eng::Director* director = eng::Director::shared();
        const long long before = bench::allocations();
        for (auto _ : state) director->mainLoop();
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    }

    bench::FrameClock clock;
    bench::TempFolder folder{"bench-skeleton"};
    eng::Scene* scene;
    std::string dir, partsFile;
};

void playSkeletons(benchmark::State& state, bool playing) {
    World world;
    for (int i = 0; i < kSkeletons; ++i) {
        CSkeletonSprite* sprite = CSkeletonSprite::create();
        sprite->setPosition(static_cast<float>(60 * (i % 10)), static_cast<float>(180 * (i / 10)));
        world.scene->addChild(sprite);
        sprite->InitWithSkeletonParts(world.partsFile.c_str(), nullptr);
        sprite->SetActionLoop(true);
        sprite->PlayAction(true, false, -1);
        if (sprite->GetChildNodeNum() != kNodes) state.SkipWithError("the skeleton did not load");
    }
    // Past the first tick and the first picture changes, then the same scene paused or not.
    for (int i = 0; i < 3; ++i) eng::Director::shared()->mainLoop();
    if (!playing) {
        for (eng::Node* child : world.scene->children())
            static_cast<CSkeletonSprite*>(child)->PlayAction(false, false, -1);
    }
    world.run(state);
}

void BM_PlaySkeletons(benchmark::State& state) { playSkeletons(state, true); }
BENCHMARK(BM_PlaySkeletons)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_PausedSkeletons(benchmark::State& state) { playSkeletons(state, false); }
BENCHMARK(BM_PausedSkeletons)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same number of sprites in trees of the same shape, with pictures, and nothing playing.
void BM_PlainSpriteTrees(benchmark::State& state) {
    World world;
    for (int i = 0; i < kSkeletons; ++i) {
        eng::Node* root = eng::Node::create();
        world.scene->addChild(root);
        std::vector<eng::Sprite*> parts;
        for (int n = 0; n < kNodes; ++n) {
            eng::Sprite* part = eng::Sprite::create(world.dir + "/part" + std::to_string(n) + "_0.png");
            if (!part) {
                state.SkipWithError("no picture");
                return;
            }
            (n == 0 ? root : static_cast<eng::Node*>(parts[static_cast<std::size_t>((n - 1) / 3)]))->addChild(part);
            parts.push_back(part);
        }
    }
    world.run(state);
}
BENCHMARK(BM_PlainSpriteTrees)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
