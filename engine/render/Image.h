// A decoded picture or rendered text: RGBA8, straight alpha, rows top down. A header-only
// decoder may leave the pixels empty and give just the size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width·height·4 bytes, or empty when only the size is known

    bool valid() const { return width > 0 && height > 0; }
    bool hasPixels() const { return rgba.size() == static_cast<std::size_t>(width) * height * 4 && !rgba.empty(); }
};

}  // namespace eng
