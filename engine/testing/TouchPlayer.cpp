/*
 * Turns scripted touches into calls on the shared GLView, all under one touch id. Each point is
 * converted to view pixels for the call but remembered in the caller's own units, so release() and
 * cancel() can reuse it and convert it just once.
 */
#include "engine/testing/TouchPlayer.h"

#include "engine/core/GLView.h"

namespace eng::testing {

Vec2 TouchPlayer::toView(Vec2 p) const { return units_ == Units::Pixels ? p : GLView::shared()->pointsToView(p); }

void TouchPlayer::press(Vec2 p) {
    Vec2 v = toView(p);
    down_ = true;
    last_ = p;
    GLView::shared()->handleTouchBegan(id_, v.x, v.y);
}

void TouchPlayer::move(Vec2 p) {
    Vec2 v = toView(p);
    last_ = p;
    GLView::shared()->handleTouchMoved(id_, v.x, v.y);
}

void TouchPlayer::release() { release(last_); }

void TouchPlayer::release(Vec2 p) {
    Vec2 v = toView(p);
    down_ = false;
    last_ = p;
    GLView::shared()->handleTouchEnded(id_, v.x, v.y);
}

void TouchPlayer::cancel() {
    Vec2 v = toView(last_);
    down_ = false;
    GLView::shared()->handleTouchCancelled(id_, v.x, v.y);
}

void TouchPlayer::tap(Vec2 p) {
    press(p);
    release(p);
}

void TouchPlayer::drag(Vec2 a, Vec2 b, int steps) {
    press(a);
    for (int i = 1; i <= steps; ++i) {
        // Four steps land at 1/4, 1/2, 3/4 and the full way; zero steps skip the loop.
        float f = static_cast<float>(i) / static_cast<float>(steps);
        move(a + (b - a) * f);
    }
    if (steps > 0) last_ = b;
    release(b);
}

}  // namespace eng::testing
