/*
 * Turns bytes into digit pairs and back. Encoding appends one pair per byte to a string reserved
 * at full length. Both fromHex overloads share one template, which checks for an even length and
 * sizes the output before decodeHex fills it.
 */
#include "engine/base/Hex.h"

namespace eng {
namespace {

char digitOf(unsigned nibble, HexCase letters) {
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    // The mask lets appendHex pass a whole byte for its low digit: 0xA7 & 15 is 7.
    return (letters == HexCase::Upper ? kUpper : kLower)[nibble & 15];
}

template <class Bytes>
bool decodeAll(std::string_view text, Bytes& out) {
    out.clear();
    if (text.size() % 2 != 0) return false;
    out.resize(text.size() / 2);
    if (decodeHex(text.data(), reinterpret_cast<uint8_t*>(out.data()), out.size())) return true;
    // Drops the bytes decodeHex stored before it met the bad digit.
    out.clear();
    return false;
}

}  // namespace

std::string toHex(const uint8_t* bytes, std::size_t size, HexCase letters) {
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) appendHex(out, bytes[i], letters);
    return out;
}

void appendHex(std::string& out, uint8_t byte, HexCase letters) {
    out += digitOf(byte >> 4, letters);
    out += digitOf(byte, letters);
}

bool decodeHex(const char* digits, uint8_t* out, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const int high = hexValue(digits[2 * i]);
        // A bad high digit also sets low to -1, so one test catches both.
        const int low = high < 0 ? -1 : hexValue(digits[2 * i + 1]);
        if (low < 0) return false;
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

bool fromHex(std::string_view text, std::vector<uint8_t>& out) { return decodeAll(text, out); }
bool fromHex(std::string_view text, std::string& out) { return decodeAll(text, out); }

}  // namespace eng
