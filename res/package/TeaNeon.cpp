// NEON slot of the TEA/XXTEA kernels for ARM builds. No NEON code yet: on ARM the slot
// forwards to the scalar loops, so callers and tests see the same interface everywhere.
#include "res/package/TeaKernels.h"

namespace cc::tea {

#if defined(__ARM_NEON) || defined(__aarch64__)
namespace {
const tea_kernel kNeon = {"neon (scalar stand-in)", kScalarKernel.tea_encode, kScalarKernel.tea_decode,
                          kScalarKernel.xxtea_encode, kScalarKernel.xxtea_decode};
}  // namespace
const tea_kernel* neonKernel() { return &kNeon; }
#else
const tea_kernel* neonKernel() { return nullptr; }
#endif

}  // namespace cc::tea
