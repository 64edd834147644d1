// Saturating arithmetic for amounts that come from outside (a server's answer, a file): the
// result stops at the type's limits instead of overflowing, which for signed types would be
// undefined behaviour and in practice shows a player a negative total.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace eng {

template <typename T>
constexpr T saturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    if constexpr (std::is_signed_v<T>) return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return std::numeric_limits<T>::max();
}

template <typename T>
constexpr T saturatingSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    if constexpr (std::is_signed_v<T>) return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return T(0);
}

// A floating-point value converted to the integer type T, clamped to its range (NaN gives 0);
// a plain cast of an out-of-range value is undefined behaviour.
template <typename T, typename F>
T saturatingCast(F value) {
    static_assert(std::is_integral_v<T> && std::is_floating_point_v<F>);
    if (std::isnan(value)) return T(0);
    // The limits as F: max() may round up to 2^N, which is itself out of range.
    if (value <= F(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= F(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace eng
