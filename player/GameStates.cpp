/*
 * Holds one process-wide pointer; each set replaces it without deleting the old.
 */
#include "player/GameStates.h"

namespace cc {

namespace {
GameStates* g_gameStates = nullptr;
}

void SetGameStates(GameStates* states) { g_gameStates = states; }
GameStates* GetGameStates() { return g_gameStates; }

}  // namespace cc
