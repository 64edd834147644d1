/*
 * Writes numbers as text through one snprintf wrapper and reads them back with the C library's
 * strto functions, so the decimal point follows the current C locale. The UTF-8 helpers come in
 * two kinds: a strict decoder shared by the single-character reader and the UTF-16 converter, and
 * a counter that only looks at byte patterns and accepts malformed text. The UTF-16 result is a
 * new array that the caller must release with delete[].
 */
#include "common/ValueCast.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char small[64];
    // snprintf returns the full length needed, without the NUL, even when the text was cut. Large
    // doubles need the second pass, since "%f" style output can exceed 300 characters.
    int n = std::snprintf(small, sizeof small, pattern, args...);
    if (n < 0) return "";
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::vector<char> big(size_t(n) + 1);
    std::snprintf(big.data(), big.size(), pattern, args...);
    return std::string(big.data(), size_t(n));
}

// Decodes one UTF-8 character; returns its length (0 when malformed or at the end).
size_t decodeUtf8(const unsigned char* p, size_t available, unsigned int* codePoint) {
    if (available == 0) return 0;
    unsigned char lead = p[0];
    size_t length;
    unsigned int value, minimum;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // `minimum` is the smallest code point that needs this length; anything below it is an
        // overlong form, rejected at the end.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (available < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
        value = value << 6 | (p[i] & 0x3F);
    }
    // Lead bytes alone do not rule out these cases: E0 80 80 decodes to 0 (overlong), F4 90 80 80
    // to 0x110000 (too large), and ED A0 80 to the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

}  // namespace

std::string CValueCast::valueToStr(int value) { return format("%d", value); }
std::string CValueCast::valueToStr(unsigned int value) { return format("%u", value); }
std::string CValueCast::valueToStr(long long value) { return format("%lld", value); }
std::string CValueCast::valueToStr(unsigned long long value) { return format("%llu", value); }
// Six decimals are written, so 0.5 gives "0.500000" and very small values give "0.000000".
std::string CValueCast::valueToStr(float value) { return format("%f", double(value)); }
std::string CValueCast::valueToStr(double value) { return format("%lf", value); }
std::string CValueCast::valueToStr(bool value) { return format("%d", value ? 1 : 0); }
std::string CValueCast::valueToStr(char value) { return std::string(1, value); }
std::string CValueCast::valueToStr(const char* value) { return value ? std::string(value) : std::string(); }
std::string CValueCast::valueToStr(const std::string& value) { return value; }

int CValueCast::strToInt(const std::string& text) {
    // Scanning in 64 bits first allows clamping instead of wrapping: "3000000000" gives
    // 2147483647.
    long long v = strToInt64(text);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

unsigned int CValueCast::strToUint(const std::string& text) {
    // Like "%u", a leading minus wraps ("-1" gives 4294967295); other values beyond the
    // type are clamped.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    // Tested before the sign, so a negative number too long for 64 bits also gives UINT_MAX.
    if (errno == ERANGE) return UINT_MAX;
    // These are the blanks strtoull skips in the "C" locale, so the character found is where it
    // looked for a sign.
    const size_t first = text.find_first_not_of(" \t\n\r\f\v");
    const bool negative = first != std::string::npos && text[first] == '-';
    if (negative) return static_cast<unsigned int>(v);
    return v > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(v);
}

long long CValueCast::strToInt64(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// A leading minus wraps here as well: "-1" gives 18446744073709551615.
unsigned long long CValueCast::strToUint64(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

float CValueCast::strToFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

double CValueCast::strToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Only the integer part is scanned, so "0.5" is false, and so is the word "true".
bool CValueCast::strToBool(const std::string& text) { return strToInt64(text) != 0; }

bool isPureNumber(const std::string& text) {
    for (char c : text) {
        // Signs and points fail too: "-5" and "1.5" are not pure numbers.
        if (c < '0' || c > '9') return false;
    }
    return true;
}

long cc_utf8_strlen(const char* text, int max) {
    if (!text) return 0;
    long count = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // `max` counts bytes, and a character cut by the limit still counts through its lead byte: two
    // three-byte characters with max 4 give 2.
    for (size_t i = 0; (max < 0 || i < size_t(max)) && p[i]; ++i) {
        if ((p[i] & 0xC0) != 0x80) ++count;
    }
    return count;
}

unsigned int cc_utf8_get_char(const char* text) {
    if (!text || !*text) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // Collects at most four bytes and stops at the NUL, so the decoder never reads past the end of
    // the text.
    size_t available = 0;
    while (available < 4 && p[available]) ++available;
    unsigned int codePoint = 0;
    return decodeUtf8(p, available, &codePoint) ? codePoint : 0xFFFD;
}

unsigned short* cc_utf16_from_utf8(const char* text, int length, int* itemsWritten) {
    if (!text) return nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // With an explicit length, a NUL inside the range is converted like any other character
    // instead of ending the text.
    const size_t size = length < 0 ? std::strlen(text) : size_t(length);
    std::vector<unsigned short> units;
    // UTF-16 never needs more units than UTF-8 has bytes; a four-byte character becomes two units.
    units.reserve(size + 1);
    for (size_t i = 0; i < size;) {
        unsigned int codePoint = 0;
        size_t n = decodeUtf8(p + i, size - i, &codePoint);
        // One malformed character discards the whole conversion, and *itemsWritten is left
        // untouched.
        if (n == 0) return nullptr;
        if (codePoint >= 0x10000) {
            // Builds a surrogate pair from the 20 bits left: U+1F600 becomes 0xF600, whose high
            // bits 0x3D give D83D and low bits 0x200 give DE00.
            codePoint -= 0x10000;
            units.push_back(static_cast<unsigned short>(0xD800 | codePoint >> 10));
            units.push_back(static_cast<unsigned short>(0xDC00 | (codePoint & 0x3FF)));
        } else {
            units.push_back(static_cast<unsigned short>(codePoint));
        }
        i += n;
    }
    unsigned short* out = new unsigned short[units.size() + 1];
    std::copy(units.begin(), units.end(), out);
    out[units.size()] = 0;
    if (itemsWritten) *itemsWritten = int(units.size());
    return out;
}

bool isspace_unicode(unsigned short c) {
    // No-break spaces such as U+00A0 and U+202F count, while the zero-width space U+200B lies just
    // past the range and does not.
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}
