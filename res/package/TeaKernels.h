// Internal view of the TEA/XXTEA block kernels: the shared constants, little-endian block
// access and the per-architecture kernel tables that tea.cpp chooses from.
#pragma once

#include <stdint.h>
#include <string.h>

#include "res/package/tea.h"

namespace cc::tea {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

inline uint32_t loadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void storeLe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

extern const tea_kernel kScalarKernel;

// Null where the build has no such code; the x86 ones still need a CPU check.
const tea_kernel* sse2Kernel();
const tea_kernel* avx2Kernel();
const tea_kernel* neonKernel();

}  // namespace cc::tea
