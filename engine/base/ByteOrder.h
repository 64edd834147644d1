// Little-endian integers in byte buffers: the byte order of the wire, the package files,
// the codec frames, the word filter's tables and the answer records' raw byte runs,
// whatever the host's order. Every reader and writer of those formats goes through this pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

template <typename T>
inline void storeLittleEndian(T value, uint8_t* out) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Reads `count` bytes (at most sizeof(T)) into the low end of a T: for fields narrower
// than any integer type, such as QuickLZ's three-byte hash keys.
template <typename T>
inline T loadLittleEndian(const uint8_t* in, size_t count) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (size_t i = 0; i < count; ++i) bits = static_cast<U>(bits | (static_cast<U>(in[i]) << (8 * i)));
    return static_cast<T>(bits);
}

template <typename T>
inline T loadLittleEndian(const uint8_t* in) {
    return loadLittleEndian<T>(in, sizeof(T));
}

}  // namespace eng
