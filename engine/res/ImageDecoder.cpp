/*
 * Finds a picture's width and height from its leading bytes without decompressing anything. decode
 * tries the PNG layout first, where the size sits at fixed offsets, then walks the JPEG segments
 * until a frame header turns up. Both parsers check bounds before reading and write width and
 * height only on success.
 */
#include "engine/res/ImageDecoder.h"

#include <cstring>

namespace eng {
namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more cannot overflow
// a signed int. Bytes 0, 0, 1, 0 give 256.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
unsigned be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxSide = 1u << 15;

}  // namespace

bool HeaderImageDecoder::pngSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (size < 24 || std::memcmp(data, kPngSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    // 8 signature bytes, 4 of length and 4 of type put the width at 16 and the height at 20, hence
    // the 24-byte minimum. The limit is tested while the values are unsigned, so the casts to int
    // keep them intact.
    uint32_t w = be32(data + 16), h = be32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool HeaderImageDecoder::jpegSize(const unsigned char* data, std::size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return false;
        unsigned char marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame header
        unsigned length = be16(data + i + 2);
        if (length < 2 || i + 2 + length > size) return false;
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (length < 7) return false;
            // One precision byte follows the length, then the height comes before the width, the
            // reverse of PNG.
            unsigned h = be16(data + i + 5), w = be16(data + i + 7);
            if (w == 0 || h == 0) return false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + length;
    }
    return false;
}

bool HeaderImageDecoder::decode(const unsigned char* data, std::size_t size, Image& out) {
    int w = 0, h = 0;
    if (!data || !(pngSize(data, size, w, h) || jpegSize(data, size, w, h))) return false;
    out.width = w;
    out.height = h;
    // Drops pixels left in a reused Image, so hasPixels() is false for the new size.
    out.rgba.clear();
    return true;
}

}  // namespace eng
