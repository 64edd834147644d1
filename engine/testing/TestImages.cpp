#include "engine/testing/TestImages.h"

namespace eng::testing {
namespace {
void be32(std::string& s, unsigned v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}
void be16(std::string& s, unsigned v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}
}  // namespace

std::string pngHeader(int width, int height) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    be32(s, 13);
    s += "IHDR";
    be32(s, static_cast<unsigned>(width));
    be32(s, static_cast<unsigned>(height));
    s += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    be32(s, 0);                                   // CRC (not checked)
    return s;
}

std::string jpegHeader(int width, int height) {
    std::string s("\xFF\xD8", 2);
    // An APP0 segment first, as real files have, so the scan past segments is exercised.
    s += std::string("\xFF\xE0", 2);
    be16(s, 16);
    s += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    s += std::string("\xFF\xC0", 2);
    be16(s, 11);
    s += '\x08';
    be16(s, static_cast<unsigned>(height));
    be16(s, static_cast<unsigned>(width));
    s += std::string("\x01\x01\x11\x00", 4);
    s += std::string("\xFF\xD9", 2);
    return s;
}

}  // namespace eng::testing
