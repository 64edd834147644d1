// What the frame benchmarks share: a clock that moves one frame (1/38 s) each time it is
// asked, a temporary folder, the director started headless on a running empty scene, and a
// count of heap allocations (the replaced global operator new). Each benchmark program is
// one source file, which includes this header once.
#pragma once

#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"

namespace bench {

inline std::atomic<long long> g_allocations{0};

constexpr double kFrameSeconds = 1.0 / 38;

class FrameClock : public eng::Clock {
public:
    double now() override { return now_ += kFrameSeconds; }
    double timeOfDay() override { return 0; }

private:
    double now_ = 0;
};

// The allocations made so far.
inline long long allocations() { return g_allocations.load(std::memory_order_relaxed); }

// A new folder below the system's temporary one, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path;
};

// Installs the services (the clock, the folder as the writable one and, when given, as the
// resource root), gives the director a 640 x 960 view and runs one frame of an empty scene,
// which is returned.
inline eng::Scene* startDirector(eng::Clock* clock, const std::string& writable, const std::string& resources = {}) {
    eng::Services services;
    services.clock = clock;
    services.writableDir = writable + "/";
    services.resourceRoot = resources;
    eng::installServices(services);
    eng::GLView::shared()->setFrameSize(640, 960);
    eng::Director* director = eng::Director::shared();
    director->setOpenGLView(eng::GLView::shared());
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->startAnimation();
    director->mainLoop();
    return scene;
}

}  // namespace bench

// The replaced global allocation functions count the heap allocations; GCC takes the free()
// of memory from the replaced operator new for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
