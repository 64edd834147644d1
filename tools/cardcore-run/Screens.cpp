/*
 * Builds the name of the current screen from the window manager's states, so the same set of
 * windows in the same order gives the same text.
 */
#include "Screens.h"

#include <algorithm>
#include <vector>

#include "ui/UIWindowManager.h"

namespace cc {

std::string ScreenName() {
    std::vector<const sUIWindowState*> shown;
    for (const auto& [tag, state] : CUIWindowManager::SharedManager()->GetUIWindowStates())
        if (state.shown) shown.push_back(&state);
    // Windows of equal zOrder keep the order in which the manager lists them.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const sUIWindowState* a, const sUIWindowState* b) { return a->zOrder < b->zOrder; });
    std::string name;
    for (const sUIWindowState* state : shown) {
        if (!name.empty()) name += '+';
        name += state->scriptName.empty() ? state->interfaceName : state->scriptName;
    }
    return name;
}

}  // namespace cc
