// What the frame benchmarks share: a clock that moves one frame (1/38 s) each time it is
// asked, and a count of heap allocations (the replaced global operator new). Each benchmark
// program is one source file, which includes this header once.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Clock.h"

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
