/*
 * Turns user ids into decimal text and back; a negative id prints as a number above the signed
 * range, which the reader refuses.
 */
#include "script/bindings/PlayerFunctionHelpers.h"

#include <cstdio>
#include <limits>

namespace cc::script {

std::string userIdText(long long id) {
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(id));
    return text;
}

std::optional<long long> userIdFromText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    unsigned long long value = 0;
    constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = unsigned(c - '0');
        // Tested before multiplying, so value never wraps: 9223372036854775807 passes, while the
        // same number ending in 8 is refused.
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return static_cast<long long>(value);
}

}  // namespace cc::script
