// Throughput of the TEA and XXTEA buffer ciphers on 1 MiB, per block kernel (scalar
// reference, SSE2, AVX2 where the CPU has it).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "res/package/tea.h"

namespace {

const uint32_t kKey[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
// A multiple of the 8-byte TEA block: 1,048,576 / 8 = 131,072 blocks with no tail.
constexpr size_t kSize = 1 << 20;

using Cipher = void (*)(void*, size_t, const uint32_t*, int);

void cipherBench(benchmark::State& state, tea_kernel_id id, Cipher cipher) {
    if (!tea_kernel_select(id)) {
        state.SkipWithError("kernel not available on this CPU");
        return;
    }
    std::vector<uint8_t> buffer(kSize, 0x5A);
    for (auto _ : state) {
        // Works in place, so each iteration takes the previous one's output as its input.
        cipher(buffer.data(), buffer.size(), kKey, 1);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
    // Read before the switch back to AUTO, so the label names the kernel that was measured.
    state.SetLabel(tea_kernel_current()->name);
    tea_kernel_select(TEA_KERNEL_AUTO);
}

// Pastes the kernel name into four benchmark names, such as cipherBench/tea_encode_scalar; the
// three uses below make 12 benchmarks.
#define CIPHER_BENCHES(kernel, id)                                                     \
    BENCHMARK_CAPTURE(cipherBench, tea_encode_##kernel, id, tea_encode_buffer);        \
    BENCHMARK_CAPTURE(cipherBench, tea_decode_##kernel, id, tea_decode_buffer);        \
    BENCHMARK_CAPTURE(cipherBench, xxtea_encode_##kernel, id, xxtea_encode_buffer);    \
    BENCHMARK_CAPTURE(cipherBench, xxtea_decode_##kernel, id, xxtea_decode_buffer);

CIPHER_BENCHES(scalar, TEA_KERNEL_SCALAR)
CIPHER_BENCHES(sse2, TEA_KERNEL_SSE2)
CIPHER_BENCHES(avx2, TEA_KERNEL_AVX2)

}  // namespace
