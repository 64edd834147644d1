// Hexadecimal text of byte runs, both ways: the one place that knows the digits. Used for
// the user-defaults file, the JSON of captured frames, key files, digests, colour marks and
// percent-encoded addresses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class HexCase { Lower, Upper };

// Two digits for every byte, high nibble first.
std::string toHex(const uint8_t* bytes, std::size_t size, HexCase letters = HexCase::Lower);
inline std::string toHex(std::string_view bytes, HexCase letters = HexCase::Lower) {
    return toHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), letters);
}
// Appends the two digits of one byte.
void appendHex(std::string& out, uint8_t byte, HexCase letters = HexCase::Lower);

namespace detail {
constexpr std::array<int8_t, 256> hexDigitValues() {
    std::array<int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) {
        values[size_t(c)] = c >= '0' && c <= '9'   ? int8_t(c - '0')
                            : c >= 'a' && c <= 'f' ? int8_t(c - 'a' + 10)
                            : c >= 'A' && c <= 'F' ? int8_t(c - 'A' + 10)
                                                   : int8_t(-1);
    }
    return values;
}
inline constexpr std::array<int8_t, 256> kHexDigitValues = hexDigitValues();
}  // namespace detail

// The value of one digit (either case), or -1 for any other character. Inline and by
// table: key files and captured frames run it over hundreds of kilobytes.
inline int hexValue(char digit) { return detail::kHexDigitValues[static_cast<unsigned char>(digit)]; }
// Decodes exactly `size` bytes from the first 2 * size characters; false (out untouched or
// partly written) when one of them is not a digit.
bool decodeHex(const char* digits, uint8_t* out, std::size_t size);
// Decodes a whole text of digit pairs; false for an odd length or a character that is not a
// digit (out then holds nothing).
bool fromHex(std::string_view text, std::vector<uint8_t>& out);
bool fromHex(std::string_view text, std::string& out);

}  // namespace eng
