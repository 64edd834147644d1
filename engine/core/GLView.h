// The GL view stand-in: the frame size in pixels that the backend (or the native init
// entry) reports. The director divides it by the content scale factor for the window size.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class GLView {
public:
    static GLView* shared();
    static void purge();

    void setFrameSize(float width, float height) { frameSize_ = {width, height}; }
    Size frameSize() const { return frameSize_; }

    // Whether the on-screen keyboard should show (forwarded to the keyboard host).
    void setImeKeyboardState(bool open);
    bool imeKeyboardOpen() const { return imeOpen_; }

private:
    Size frameSize_;
    bool imeOpen_ = false;
};

}  // namespace eng
