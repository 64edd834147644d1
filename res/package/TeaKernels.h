// Internal view of the TEA/XXTEA block kernels: the shared constants, little-endian block
// access and the per-architecture kernel tables that tea.cpp chooses from.
#pragma once

#include <stdint.h>

#include "engine/base/ByteOrder.h"
#include "res/package/tea.h"

namespace cc::tea {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

extern const tea_kernel kScalarKernel;

// Null where the build has no such code; the x86 ones still need a CPU check.
const tea_kernel* sse2Kernel();
const tea_kernel* avx2Kernel();
const tea_kernel* neonKernel();

}  // namespace cc::tea
