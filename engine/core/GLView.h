// The GL view stand-in: the frame size in pixels that the backend (or the native init
// entry) reports, and the entry of touch input. The director divides the frame size by the
// content scale factor for the window size.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class GLView {
public:
    static GLView* shared();
    static void purge();

    void setFrameSize(float width, float height) { frameSize_ = {width, height}; }
    Size frameSize() const { return frameSize_; }

    // Touch input in view pixels (origin top-left, y down), handed to the director's touch
    // dispatcher in GL points: (x / csf, (frameH − y) / csf).
    void handleTouchBegan(int id, float x, float y);
    void handleTouchMoved(int id, float x, float y);
    void handleTouchEnded(int id, float x, float y);
    void handleTouchCancelled(int id, float x, float y);
    Vec2 viewToPoints(float x, float y) const;
    Vec2 pointsToView(Vec2 points) const;

    // Whether the on-screen keyboard should show (forwarded to the installed ImeHost).
    void setImeKeyboardState(bool open, int keyboardType = 0);
    bool imeKeyboardOpen() const { return imeOpen_; }

private:
    Size frameSize_;
    bool imeOpen_ = false;
};

}  // namespace eng
