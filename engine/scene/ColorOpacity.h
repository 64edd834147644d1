// The colour-and-opacity protocol of the drawable nodes. Values are stored and reported;
// nothing cascades to children by itself. Callers test for it with dynamic_cast.
#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace eng {

class ColorOpacity {
public:
    virtual ~ColorOpacity() = default;
    virtual void setColor(Color3B color) { color_ = color; }
    virtual Color3B getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacityModifyRGB(bool on) { opacityModifyRGB_ = on; }
    virtual bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

protected:
    Color3B color_{255, 255, 255};
    uint8_t opacity_ = 255;
    bool opacityModifyRGB_ = false;
};

}  // namespace eng
