#include "engine/core/GLView.h"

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

void GLView::purge() { instance().reset(); }

void GLView::setImeKeyboardState(bool open) { imeOpen_ = open; }

}  // namespace eng
