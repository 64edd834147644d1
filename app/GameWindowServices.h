// The window manager's services in the game: the window scripts run in the game's script
// system, with the game's script tables, and the background music plays through the game's
// audio manager. Handed to CUIWindowManager::Init by the start-up.
#pragma once

#include "ui/WindowServices.h"

namespace cc {

WindowServices* GameWindowServices();

}  // namespace cc
