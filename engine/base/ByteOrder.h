// Little-endian integers in byte buffers: the byte order of the wire, the package files,
// the codec frames, the compressors' streams, the word filter's tables and the answer
// records' raw byte runs, whatever the host's order. Every reader and writer of those
// formats goes through this pair.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace eng {

namespace byteorder_detail {

template <typename U>
constexpr U reversed(U bits) {
    U out = 0;
    for (size_t i = 0; i < sizeof(U); ++i) out = static_cast<U>(out << 8 | ((bits >> (8 * i)) & 0xFF));
    return out;
}

// The host's value of little-endian bits, and back (the same swap both ways).
template <typename U>
constexpr U fromLittle(U bits) {
    if constexpr (std::endian::native == std::endian::little || sizeof(U) == 1)
        return bits;
    else
        return reversed(bits);
}

}  // namespace byteorder_detail

// Both go through memcpy, which the compiler turns into one unaligned load or store: the
// compressors read words this way in their inner loops.
template <typename T>
inline void storeLittleEndian(T value, uint8_t* out) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U bits = byteorder_detail::fromLittle(static_cast<U>(value));
    std::memcpy(out, &bits, sizeof bits);
}

template <typename T>
inline T loadLittleEndian(const uint8_t* in) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U bits;
    std::memcpy(&bits, in, sizeof bits);
    return static_cast<T>(byteorder_detail::fromLittle(bits));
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

}  // namespace eng
