// The screen of a cardcore-run run: the set of shown windows, named by their scripts. The
// pictures of --screens and the waits of a touch file both follow it.
#pragma once

#include <string>

namespace cc {

// The shown windows' script names (their interface names when they have no script) by
// z-order, joined by "+"; empty when none is shown.
std::string ScreenName();

}  // namespace cc
