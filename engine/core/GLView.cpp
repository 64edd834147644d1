/*
 * Converts touches from view pixels to GL points for the director's touch dispatcher, and forwards
 * keyboard requests to the IME host. The conversion reads the frame size held here and the
 * director's content scale factor, so both must be current when a touch arrives.
 */
#include "engine/core/GLView.h"

#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/input/ImeHost.h"
#include "engine/input/TouchDispatcher.h"

#include <memory>

namespace eng {
namespace {
std::unique_ptr<GLView>& instance() {
    static std::unique_ptr<GLView> view;
    return view;
}
}  // namespace

GLView* GLView::shared() {
    if (!instance()) instance() = std::make_unique<GLView>();
    return instance().get();
}

// The next shared() call creates a new view, whose frame size is 0 until set.
void GLView::purge() { instance().reset(); }

void GLView::setImeKeyboardState(bool open, int keyboardType) {
    // Recorded even without a host, so imeKeyboardOpen() reports the last request.
    imeOpen_ = open;
    ImeHost* host = services().ime;
    if (!host) return;
    if (open)
        host->openKeyboard(keyboardType);
    else
        host->closeKeyboard();
}

Vec2 GLView::viewToPoints(float x, float y) const {
    float csf = Director::shared()->contentScaleFactor();
    // With a frame height of 640 and a factor of 2, (100, 40) becomes (50, 300).
    return {x / csf, (frameSize_.height - y) / csf};
}

Vec2 GLView::pointsToView(Vec2 points) const {
    float csf = Director::shared()->contentScaleFactor();
    return {points.x * csf, frameSize_.height - points.y * csf};
}

void GLView::handleTouchBegan(int id, float x, float y) {
    Director::shared()->touchDispatcher()->touchBegan(id, viewToPoints(x, y));
}

void GLView::handleTouchMoved(int id, float x, float y) {
    Director::shared()->touchDispatcher()->touchMoved(id, viewToPoints(x, y));
}

void GLView::handleTouchEnded(int id, float x, float y) {
    Director::shared()->touchDispatcher()->touchEnded(id, viewToPoints(x, y));
}

void GLView::handleTouchCancelled(int id, float x, float y) {
    Director::shared()->touchDispatcher()->touchCancelled(id, viewToPoints(x, y));
}

}  // namespace eng
