// The picture seam: file bytes → Image. HeaderImageDecoder, the headless default, reads
// only the size from a PNG IHDR or a JPEG SOF and leaves the pixels empty.
#pragma once

#include "engine/render/Image.h"

#include <cstddef>

namespace eng {

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // False when the bytes are no picture this decoder knows.
    virtual bool decode(const unsigned char* data, std::size_t size, Image& out) = 0;
};

class HeaderImageDecoder : public ImageDecoder {
public:
    bool decode(const unsigned char* data, std::size_t size, Image& out) override;
    static bool pngSize(const unsigned char* data, std::size_t size, int& width, int& height);
    static bool jpegSize(const unsigned char* data, std::size_t size, int& width, int& height);
};

}  // namespace eng
