// The seam between the answer handlers and combat playback: what the handlers hand to the
// combat dispatcher (an instance fight, its statement, an arena fight, recorded fights).
// The combat playback installs its dispatcher here; until one is installed the handlers do
// everything else an answer asks for and log that the fight itself was not loaded.
#pragma once

#include "net/messages/ArenaMessages.h"
#include "net/messages/CombatMessages.h"

namespace cc {

class CombatDispatcherInterface {
public:
    virtual ~CombatDispatcherInterface() = default;
    // The instance fight of a combat answer: the dispatcher is cleared and loaded with its
    // members, drops and rounds.
    virtual void LoadCombat(const PktSC_AckCombat& answer) = 0;
    // The fight's reward statement.
    virtual void SetCombatStatement(const PktSC_CombatStatement& answer) = 0;
    // The PvP fight of an arena enter answer.
    virtual void LoadArenaCombat(const PktSC_AckArenaEnter& answer) = 0;
    // Recorded fights by record id (an id already stored keeps its first record), and the
    // playback of one of them.
    virtual void SetPvPCombatRecord(const PvPCombatInfo& record, long long id) = 0;
    virtual const PvPCombatInfo* GetPvPCombatRecord(long long id) const = 0;
    virtual void PlayPvPCombatRecord(long long id) = 0;
};

// Stays owned by the caller; null removes it.
void SetCombatDispatcher(CombatDispatcherInterface* dispatcher);
CombatDispatcherInterface* GetCombatDispatcher();

}  // namespace cc
