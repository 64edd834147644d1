// Reading the little-endian values that answer records keep as raw byte runs (ids, counts
// and values the message catalogue leaves as bytes).
#pragma once

#include <cstdint>

namespace cc::le {

inline uint16_t u16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

inline uint32_t u32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

inline int32_t i32(const uint8_t* at) { return int32_t(u32(at)); }

inline uint64_t u64(const uint8_t* at) { return uint64_t(u32(at)) | uint64_t(u32(at + 4)) << 32; }

}  // namespace cc::le
