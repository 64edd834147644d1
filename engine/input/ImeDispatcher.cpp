/*
 * Tracks the one delegate that receives keyboard text and tells the GL view when the keyboard
 * should open or close. attach asks both delegates before it changes anything, so a refusal leaves
 * the old one attached.
 */
#include "engine/input/ImeDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/ImeDelegate.h"

namespace eng {
namespace {
// The live dispatcher, so a delegate that dies can be forgotten without reviving the director.
ImeDispatcher* g_live = nullptr;
}  // namespace

ImeDispatcher::ImeDispatcher() { g_live = this; }

ImeDispatcher::~ImeDispatcher() {
    // A dispatcher built later may have taken over g_live, and its pointer must stay.
    if (g_live == this) g_live = nullptr;
}

bool ImeDispatcher::attach(ImeDelegate* delegate) {
    if (!delegate) return false;
    if (delegate == attached_) return true;
    if (attached_ && !attached_->canDetachWithIME()) return false;
    if (!delegate->canAttachWithIME()) return false;
    if (ImeDelegate* old = attached_) {
        // Cleared before the hook, so the old delegate already sees itself as detached. The
        // keyboard is not closed in between, only opened again with the new type.
        attached_ = nullptr;
        old->didDetachWithIME();
    }
    attached_ = delegate;
    GLView::shared()->setImeKeyboardState(true, delegate->keyboardType());
    delegate->didAttachWithIME();
    return true;
}

bool ImeDispatcher::detach(ImeDelegate* delegate) {
    if (!delegate || delegate != attached_) return false;
    if (!delegate->canDetachWithIME()) return false;
    attached_ = nullptr;
    GLView::shared()->setImeKeyboardState(false);
    delegate->didDetachWithIME();
    return true;
}

void ImeDispatcher::insertText(const char* text, std::size_t length) {
    if (attached_ && text && length > 0) attached_->insertText(text, length);
}

void ImeDispatcher::deleteBackward() {
    if (attached_) attached_->deleteBackward();
}

void ImeDispatcher::forget(ImeDelegate* delegate) {
    // No hook is called, since the derived part of a delegate under destruction is already gone.
    if (g_live && g_live->attached_ == delegate) {
        g_live->attached_ = nullptr;
        GLView::shared()->setImeKeyboardState(false);
    }
}

}  // namespace eng
