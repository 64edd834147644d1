// TEA and XXTEA: published known answers, tail handling and SIMD kernels against the
// scalar reference.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/ByteOrder.h"
#include "PackageTestKit.h"
#include "res/package/tea.h"

using pkgtest::Bytes;

namespace {

struct KernelGuard {
    ~KernelGuard() { tea_kernel_select(TEA_KERNEL_AUTO); }
};

Bytes le(std::initializer_list<uint32_t> words) {
    Bytes out;
    for (uint32_t w : words) {
        out.resize(out.size() + 4);
        eng::storeLittleEndian(w, out.data() + out.size() - 4);
    }
    return out;
}

TEST(Tea, PublishedZeroKeyAnswers) {
    const uint32_t zero[4] = {0, 0, 0, 0};
    Bytes block(8, 0);
    tea_encode_buffer(block.data(), block.size(), zero, 0);
    EXPECT_EQ(block, le({0x41EA3A0Au, 0x94BAA940u}));
    tea_decode_buffer(block.data(), block.size(), zero, 0);
    EXPECT_EQ(block, Bytes(8, 0));

    xxtea_encode_buffer(block.data(), block.size(), zero, 0);
    EXPECT_EQ(block, le({0x053704ABu, 0x575D8C80u}));
    xxtea_decode_buffer(block.data(), block.size(), zero, 0);
    EXPECT_EQ(block, Bytes(8, 0));
}

TEST(Tea, BlocksAreIndependentAndTailIsLeftWithoutFlag) {
    Bytes data = pkgtest::randomBytes(21, 7);
    Bytes firstBlock(data.begin(), data.begin() + 8);
    Bytes cipher = data;
    tea_encode_buffer(cipher.data(), cipher.size(), pkgtest::kKey, 0);
    tea_encode_buffer(firstBlock.data(), 8, pkgtest::kKey, 0);
    EXPECT_TRUE(std::equal(firstBlock.begin(), firstBlock.end(), cipher.begin()));
    // Two equal blocks give two equal cipher blocks: no chaining.
    Bytes twin(16, 0x5C);
    xxtea_encode_buffer(twin.data(), twin.size(), pkgtest::kKey, 0);
    EXPECT_TRUE(std::equal(twin.begin(), twin.begin() + 8, twin.begin() + 8));
    EXPECT_TRUE(std::equal(data.begin() + 16, data.end(), cipher.begin() + 16));
}

// With the flag each tail byte j (counted from the end) is XORed with pad[j] and the low
// byte of the signed remainder of k[j % 4] by 255; 0xFFFFFFFF is -1 signed, so its byte
// is 0xFF where an unsigned remainder would give 0.
TEST(Tea, TailScrambleUsesPadAndSignedKeyRemainder) {
    const uint32_t key[4] = {0xFFFFFFFFu, 300, 0x80000001u, 7};
    auto expectedTail = [&](const uint8_t* pad, size_t tail, size_t i) {
        size_t j = tail - 1 - i;
        return uint8_t(pad[j] ^ uint8_t(int32_t(key[j % 4]) % 255));
    };
    for (size_t length : {1u, 7u, 9u, 15u}) {
        size_t tail = length % 8, start = length - tail;
        Bytes t(length, 0), x(length, 0);
        tea_encode_buffer(t.data(), length, key, 1);
        xxtea_encode_buffer(x.data(), length, key, 1);
        for (size_t i = 0; i < tail; ++i) {
            EXPECT_EQ(t[start + i], expectedTail(tea_tail_pad, tail, i)) << length << " " << i;
            EXPECT_EQ(x[start + i], expectedTail(xxtea_tail_pad, tail, i)) << length << " " << i;
        }
        EXPECT_EQ(t[start + tail - 1], uint8_t(tea_tail_pad[0] ^ 0xFF));
        tea_decode_buffer(t.data(), length, key, 1);
        xxtea_decode_buffer(x.data(), length, key, 1);
        EXPECT_EQ(t, Bytes(length, 0));
        EXPECT_EQ(x, Bytes(length, 0));
    }
    EXPECT_NE(0, std::memcmp(tea_tail_pad, xxtea_tail_pad, 8));
}

// Every kernel this machine runs must give the scalar kernel's bytes, for block counts
// around its vector widths, and undo itself.
TEST(Tea, SimdKernelsMatchScalar) {
    const tea_kernel* scalar = tea_kernel_get(TEA_KERNEL_SCALAR);
    ASSERT_NE(scalar, nullptr);
    int checked = 0;
    for (tea_kernel_id id : {TEA_KERNEL_SSE2, TEA_KERNEL_AVX2, TEA_KERNEL_NEON}) {
        const tea_kernel* k = tea_kernel_get(id);
        if (!k) continue;
        ++checked;
        for (size_t blocks : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 257u}) {
            const Bytes plain = pkgtest::randomBytes(blocks * 8, uint32_t(blocks));
            struct Op {
                void (*tea_kernel::*simd)(uint8_t*, size_t, const uint32_t*);
                void (*tea_kernel::*inverse)(uint8_t*, size_t, const uint32_t*);
            };
            for (Op op : {Op{&tea_kernel::tea_encode, &tea_kernel::tea_decode},
                          Op{&tea_kernel::xxtea_encode, &tea_kernel::xxtea_decode}}) {
                Bytes want = plain, got = plain;
                (scalar->*op.simd)(want.data(), blocks, pkgtest::kKey);
                (k->*op.simd)(got.data(), blocks, pkgtest::kKey);
                ASSERT_EQ(got, want) << k->name << " blocks " << blocks;
                (k->*op.inverse)(got.data(), blocks, pkgtest::kKey);
                ASSERT_EQ(got, plain) << k->name << " blocks " << blocks;
            }
        }
    }
#if defined(__x86_64__) || defined(__aarch64__)
    EXPECT_GE(checked, 1);  // SSE2 is always there on x86-64, NEON on 64-bit ARM
#endif
}

TEST(Tea, BufferFunctionsGiveSameBytesWithEveryKernel) {
    KernelGuard guard;
    const Bytes plain = pkgtest::randomBytes(1000 * 8 + 5, 99);
    ASSERT_TRUE(tea_kernel_select(TEA_KERNEL_SCALAR));
    Bytes want = plain;
    xxtea_encode_buffer(want.data(), want.size(), pkgtest::kKey, 1);
    for (tea_kernel_id id : {TEA_KERNEL_SSE2, TEA_KERNEL_AVX2, TEA_KERNEL_NEON}) {
        if (!tea_kernel_select(id)) continue;
        Bytes got = plain;
        xxtea_encode_buffer(got.data(), got.size(), pkgtest::kKey, 1);
        EXPECT_EQ(got, want) << tea_kernel_current()->name;
    }
}

}  // namespace
