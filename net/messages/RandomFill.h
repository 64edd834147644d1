// A walk that fills a message with random valid values, for the tests, the cross-check
// vectors and the benchmarks. Small numbers come often, so the branches that a result or a
// flag selects are all reached; counts and lengths stay within their capacities.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>

#include "net/WireFields.h"

namespace cc::msg {

class RandomFill : public wire::Walk<RandomFill> {
public:
    static constexpr bool kReceiverView = true;

    enum class Extent {
        kAny,   // counts and lengths anywhere within their capacities
        kFull,  // every count and length at its capacity
    };

    explicit RandomFill(std::mt19937_64& rng, Extent extent = Extent::kAny)
        : rng_(rng), extent_(extent) {}

    template <typename T>
    void scalar(T& value, const char*) {
        if (chance(35)) {
            // -1 .. 9 for signed types, 0 .. 9 for unsigned ones: results, flags, kinds.
            const int low = std::is_signed_v<T> ? -1 : 0;
            value = static_cast<T>(low + int(rng_() % uint64_t(10 - low)));
        } else {
            value = static_cast<T>(rng_());
        }
    }

    void bytes(uint8_t* run, size_t n, const char*) {
        // A quarter are all zero, a quarter a small little-endian number (a flag, a state).
        const uint64_t pick = rng_() % 4;
        if (pick < 2) {
            std::memset(run, 0, n);
            if (pick == 1 && n > 0) run[0] = uint8_t(rng_() % 10);
        } else {
            randomBytes(run, n);
        }
    }

    template <typename L, size_t C>
    void text(wire::Text<L, C>& text, const char*) {
        const size_t n = extent_ == Extent::kFull ? C : amount(C);
        text.length = static_cast<L>(n);
        randomBytes(reinterpret_cast<uint8_t*>(text.bytes), n);
        text.bytes[n] = 0;
    }

    template <typename N>
    void count(N& n, size_t capacity, const char*) {
        n = static_cast<N>(extent_ == Extent::kFull ? capacity : amount(capacity));
    }

    bool ok() const { return true; }

private:
    bool chance(unsigned percent) { return rng_() % 100 < percent; }

    void randomBytes(uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; i += 8) {
            const uint64_t word = rng_();
            for (size_t k = 0; k < 8 && i + k < n; ++k) out[i + k] = uint8_t(word >> (8 * k));
        }
    }

    // 0 and the capacity each one time in seven, anything between otherwise.
    size_t amount(size_t capacity) {
        const uint64_t pick = rng_() % 7;
        if (pick == 0) return 0;
        if (pick == 1) return capacity;
        return size_t(rng_() % (capacity + 1));
    }

    std::mt19937_64& rng_;
    Extent extent_;
};

}  // namespace cc::msg
