// The steady idle frame of the sample game: the core started headless in directory mode on
// a virtual clock (no game server), past its start-up, its login window shown and nothing
// happening; each iteration is one whole frame of the director. Beside it the frame of an
// empty scene. "allocs_per_frame" counts the heap allocations of a frame (the global
// allocation functions are replaced by counting ones): the goal is none.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameBench.h"
#include "app/NativeInit.h"
#include "common/BuildConstants.h"
#include "platform/BasePlatform.h"

namespace {

using bench::kFrameSeconds;

// Moves on only when told, one frame before each of the director's frames, however often a
// frame reads it.
class FrameClock : public eng::Clock {
public:
    double now() override { return now_; }
    double timeOfDay() override { return 0; }
    void advance() { now_ += kFrameSeconds; }

private:
    double now_ = 0;
};

void countFrames(benchmark::State& state, FrameClock& clock) {
    eng::Director* director = eng::Director::shared();
    const long long before = bench::allocations();
    for (auto _ : state) {
        clock.advance();
        director->mainLoop();
    }
    state.counters["allocs_per_frame"] =
        double(bench::allocations() - before) / double(state.iterations());
}

void BM_IdleFrameEmptyScene(benchmark::State& state) {
    static FrameClock clock;
    eng::Services services;
    services.clock = &clock;
    eng::installServices(services);
    eng::GLView::shared()->setFrameSize(640, 960);
    eng::Director* director = eng::Director::shared();
    director->setOpenGLView(eng::GLView::shared());
    director->runWithScene(eng::Scene::create());
    director->startAnimation();
    for (int frame = 0; frame < 10; ++frame) {
        clock.advance();
        director->mainLoop();
    }
    countFrames(state, clock);
    eng::resetAllForTests();
}
BENCHMARK(BM_IdleFrameEmptyScene)->Iterations(2000)->Unit(benchmark::kMicrosecond);


void BM_IdleFrameSample(benchmark::State& state) {
    static FrameClock clock;
    bench::TempFolder writable("bench-idle");
    eng::Services services;
    services.clock = &clock;
    services.writableDir = writable.path;
    services.resourceRoot = std::string(CARDCORE_SOURCE_DIR) + "/sample";
    eng::installServices(services);
    cc::startupSettings().packageMode = false;
    BasePlatform::sharedPlatform()->SetPlatformInfo(
        "{\"MainChannelId\": \"1\", \"SubChannelId\": \"0\", \"ApkType\": \"desktop\"}");
    cardcore_native_init(640, 960);
    // Start-up, the login window's attempt to reach a server that is not there, and the
    // first frames after it.
    for (int frame = 0; frame < 400; ++frame) {
        clock.advance();
        eng::Director::shared()->mainLoop();
    }
    countFrames(state, clock);
    cardcore_shutdown();
}
BENCHMARK(BM_IdleFrameSample)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
