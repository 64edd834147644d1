/*
 * Feeds text and deletions straight to the director's dispatcher, without checking whether the
 * keyboard is open; backspace sends one deletion per count.
 */
#include "engine/testing/FakeIme.h"

#include "engine/core/Director.h"
#include "engine/input/ImeDispatcher.h"

namespace eng::testing {

void FakeIme::type(const std::string& text) { Director::shared()->imeDispatcher()->insertText(text); }

void FakeIme::backspace(int times) {
    for (int i = 0; i < times; ++i) Director::shared()->imeDispatcher()->deleteBackward();
}

}  // namespace eng::testing
