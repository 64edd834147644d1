// SSE2 and AVX2 kernels of the TEA/XXTEA ciphers for x86-64, chosen at run time. Other
// architectures get null kernels here and fall back to the scalar or NEON code. Each
// kernel function carries its instruction set as a target attribute, the form that GCC
// and clang both honour (clang ignores `#pragma GCC target`).
#include "res/package/TeaKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

namespace cc::tea {

#define SSE2_TARGET __attribute__((target("sse2")))
#define AVX2_TARGET __attribute__((target("avx2")))

namespace sse2_detail {
typedef uint32_t Vec4 __attribute__((vector_size(16)));

// Four blocks a..d as [a0 a1 b0 b1][c0 c1 d0 d1] become [a0 b0 c0 d0] and [a1 b1 c1 d1].
SSE2_TARGET inline void loadBlocks(const uint8_t* p, Vec4& first, Vec4& second) {
    __m128 lo = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    __m128 hi = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
    first = Vec4(_mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))));
    second = Vec4(_mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))));
}

SSE2_TARGET inline void storeBlocks(uint8_t* p, Vec4 first, Vec4 second) {
    __m128i f = __m128i(first), s = __m128i(second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi32(f, s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi32(f, s));
}
}  // namespace sse2_detail

namespace sse2 {
using sse2_detail::loadBlocks;
using sse2_detail::storeBlocks;
}  // namespace sse2
#define KERNEL_NS sse2
#define KERNEL_TARGET SSE2_TARGET
#define VEC sse2_detail::Vec4
#define LANES size_t(4)
#include "res/package/TeaSimdBody.inc"
#undef KERNEL_NS
#undef KERNEL_TARGET
#undef VEC
#undef LANES

namespace avx2_detail {
typedef uint32_t Vec8 __attribute__((vector_size(32)));

// Same split as SSE2 within each 128-bit lane: lane 0 carries blocks 0, 1, 4, 5 and lane 1
// blocks 2, 3, 6, 7; storeBlocks undoes exactly that order.
AVX2_TARGET inline void loadBlocks(const uint8_t* p, Vec8& first, Vec8& second) {
    __m256 lo = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    __m256 hi = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
    first = Vec8(_mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))));
    second = Vec8(_mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))));
}

AVX2_TARGET inline void storeBlocks(uint8_t* p, Vec8 first, Vec8 second) {
    __m256i f = __m256i(first), s = __m256i(second);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_unpacklo_epi32(f, s));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), _mm256_unpackhi_epi32(f, s));
}
}  // namespace avx2_detail

namespace avx2 {
using avx2_detail::loadBlocks;
using avx2_detail::storeBlocks;
}  // namespace avx2
#define KERNEL_NS avx2
#define KERNEL_TARGET AVX2_TARGET
#define VEC avx2_detail::Vec8
#define LANES size_t(8)
#include "res/package/TeaSimdBody.inc"
#undef KERNEL_NS
#undef KERNEL_TARGET
#undef VEC
#undef LANES

namespace {
const tea_kernel kSse2 = {"sse2", sse2::teaEncode, sse2::teaDecode, sse2::xxteaEncode, sse2::xxteaDecode};
const tea_kernel kAvx2 = {"avx2", avx2::teaEncode, avx2::teaDecode, avx2::xxteaEncode, avx2::xxteaDecode};
}  // namespace

const tea_kernel* sse2Kernel() { return &kSse2; }

const tea_kernel* avx2Kernel() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2 : nullptr;
}

}  // namespace cc::tea

#else

namespace cc::tea {
const tea_kernel* sse2Kernel() { return nullptr; }
const tea_kernel* avx2Kernel() { return nullptr; }
}  // namespace cc::tea

#endif
