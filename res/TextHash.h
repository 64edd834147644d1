// A fast 32-bit hash of a byte string (eight bytes a step), for the open-addressing text
// tables of the game tables and the text dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cc {

inline uint32_t hashText(const char* text, size_t length) {
    constexpr uint64_t kMix = 0xff51afd7ed558ccdull;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
    while (length >= 8) {
        uint64_t word;
        std::memcpy(&word, text, sizeof word);
        h = (h ^ word) * kMix;
        h ^= h >> 29;
        text += 8;
        length -= 8;
    }
    if (length) {
        uint64_t tail = 0;
        std::memcpy(&tail, text, length);
        h = (h ^ tail) * kMix;
    }
    h ^= h >> 32;
    h *= 0xc4ceb9fe1a85ec53ull;
    return uint32_t(h >> 32);
}

}  // namespace cc
