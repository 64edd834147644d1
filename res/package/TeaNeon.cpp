// NEON kernels of the TEA/XXTEA ciphers for 64-bit ARM (the phones), four blocks a vector.
// The de-interleaving loads split four consecutive 8-byte blocks into their first and their
// second words at once. Other architectures, and big-endian ARM, get a null kernel here.
#include "res/package/TeaKernels.h"

#if defined(__aarch64__) && defined(__ARM_NEON) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__

#include <arm_neon.h>

namespace cc::tea {

namespace neon_detail {
// uint32x4_t is a vector type of the compiler, so the shared body's operators apply to it.
typedef uint32x4_t Vec4;

inline void loadBlocks(const uint8_t* p, Vec4& first, Vec4& second) {
    const uint32x4x2_t words = vld2q_u32(reinterpret_cast<const uint32_t*>(p));
    first = words.val[0];
    second = words.val[1];
}

inline void storeBlocks(uint8_t* p, Vec4 first, Vec4 second) {
    vst2q_u32(reinterpret_cast<uint32_t*>(p), uint32x4x2_t{{first, second}});
}
}  // namespace neon_detail

namespace neon {
using neon_detail::loadBlocks;
using neon_detail::storeBlocks;
}  // namespace neon
#define KERNEL_NS neon
#define KERNEL_TARGET
#define VEC neon_detail::Vec4
#define LANES size_t(4)
#include "res/package/TeaSimdBody.inc"
#undef KERNEL_NS
#undef KERNEL_TARGET
#undef VEC
#undef LANES

namespace {
const tea_kernel kNeon = {"neon", neon::teaEncode, neon::teaDecode, neon::xxteaEncode, neon::xxteaDecode};
}  // namespace

const tea_kernel* neonKernel() { return &kNeon; }

}  // namespace cc::tea

#else

namespace cc::tea {
const tea_kernel* neonKernel() { return nullptr; }
}  // namespace cc::tea

#endif
