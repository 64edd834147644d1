/*
 * Holds the one installed combat dispatcher, null until set, and hands it out unowned.
 */
#include "player/CombatDispatcherInterface.h"

namespace cc {

namespace {
CombatDispatcherInterface* g_dispatcher = nullptr;
}

void SetCombatDispatcher(CombatDispatcherInterface* dispatcher) { g_dispatcher = dispatcher; }
CombatDispatcherInterface* GetCombatDispatcher() { return g_dispatcher; }

}  // namespace cc
