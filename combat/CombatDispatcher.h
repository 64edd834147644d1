// CCombatDispatcher: the fight the server computed, held for the combat window scripts to
// play back. It keeps the members, rounds, actions and hit targets by (round, action,
// target), every member's hit points after every action, the drops and the reward
// statement; paces the playback with a scheduling timer and delayed-hit timers that raise
// game events; and sends the next-round and statement requests. It serves the instance
// fight, the arena fight and the replay of a recorded arena fight.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "combat/CombatRecords.h"
#include "combat/CombatWire.h"
#include "engine/base/RefVector.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "player/CombatDispatcherInterface.h"

class CCombatDispatcher : public eng::Node, public cc::CombatDispatcherInterface {
public:
    static CCombatDispatcher* SharedDispatcher();
    static void purgeShared();

    // Loading (the answer handlers reach these through CombatDispatcherInterface).
    void ClearCombatData();
    void PushCombatMember(const cc::combat::Combat_Member_t* members, int count, int allyPos, int allyTableId,
                          const cc::combat::Dropout_Notify_t* drops);
    void PushCombatMember(const cc::combat::sMemberInfo& member);
    void PushCombatData(const ComBat_Round_t* rounds, int count);
    void SetDropData(const cc::combat::Dropout_Notify_t* drops);
    void InitMemberRoundAttr();
    void SetPvPCombatRecord(const PvPCombatInfo& record, long long id) override;
    const PvPCombatInfo* GetPvPCombatRecord(long long id) const override;
    void PlayPvPCombatRecord(long long id) override;

    void LoadCombat(const PktSC_AckCombat& answer) override;
    void SetCombatStatement(const PktSC_CombatStatement& answer) override;
    void LoadArenaCombat(const PktSC_AckArenaEnter& answer) override;

    // Queries. Indices outside their ranges give 0 or null.
    int GetCombatRoundTotalNum() const { return int(m_rounds.size()); }
    int GetActionTotalNum(int round) const;
    const cc::combat::sCombatActionData* GetActionData(int round, int action) const;
    int GetMemberNum() const { return int(m_members.size()); }
    const cc::combat::sMemberInfo* GetMemberInfo(int index) const;
    const cc::combat::sMemberInfo* GetMemberInfoByPos(int position) const;
    // Builds the table first when it is stale.
    const cc::combat::sMemberCombatAttr* GetMemberRoundAttr(int position, int round, int action);
    int GetDropNum() const { return m_dropCount; }
    const cc::combat::sCombatDrop* GetDropData(int index) const;
    const cc::combat::sDropTotals& GetDropTotals() const { return m_dropTotals; }
    float GetTargetDelayHitDuration(int position) const;
    // A bitmap-font label with that text, added to the node (a hidden cached label of the
    // same font is reused); null when the font cannot be loaded.
    eng::BitmapLabel* GetCombatFont(eng::Node* node, const std::string& fontFile, const std::string& text);

    const cc::combat::sCombatHeader& Header() const { return m_header; }
    cc::combat::sCombatHeader& Header() { return m_header; }
    const cc::combat::sCombatReward& Reward() const { return m_reward; }
    cc::combat::sCombatReward& Reward() { return m_reward; }
    const cc::combat::sArenaCombatBaseInfo& ArenaInfo() const { return m_arena; }
    long long GetFormation(int slot) const;

    // Changes made by the scripts.
    void SetCombatScheduling(float seconds);
    void AddCombatDelayHitEvent(int a, int b, int c, float delay);
    void SetMemberRelive(long long cardId) { m_relived.push_back(cardId); }
    void SetFormation(int slot, long long cardId);
    void SetMemberRoundAttr(int position, int round, int action, const cc::combat::sMemberCombatAttr& attr);
    void ResetMemberRoundAttr();
    int m_nCurrRound = 0;
    int m_nCurrAction = 0;
    int m_nCurrMemberReliveCount = 0;

    // The scripts' own fights: a round, an action with its first hit target, a further hit
    // target. A push with no round (or no action) yet, or into a full record, does nothing.
    void AddCombatRound();
    void PushCombatAction(int actor, int effect, const cc::combat::sHitTarget& target);
    void PushCombatHitTarget(const cc::combat::sHitTarget& target);

    // Requests.
    bool RequestNextRoundCombatData(bool first);
    bool RequestCombatStatement(bool flag);

    // Per frame (from the combat game state).
    void update(float dt) override;
    void UpdataCombatScheduling(float dt);
    void UpdateCombatDelayHitEvent(float dt);

    static constexpr float kWatchdogSeconds = 8.0f;

private:
    CCombatDispatcher();
    ~CCombatDispatcher() override;

    cc::combat::sMemberInfo memberOf(const cc::combat::Combat_Member_t& record, int allyPos, int allyTableId) const;
    void pushRecordMembers(const PvPCombatInfo& record);
    void rewriteLineupOnChange(int allyPos);
    void loadRecordedFight(const PvPCombatInfo& record, cc::combat::CombatType type);
    void enterCombatState();

    cc::combat::sCombatHeader m_header;
    std::vector<cc::combat::sMemberInfo> m_members;
    std::vector<cc::combat::sCombatRound> m_rounds;
    std::vector<long long> m_relived;
    long long m_formation[cc::combat::kSidePositions];
    cc::combat::sDropTotals m_dropTotals;
    cc::combat::sCombatDrop m_drops[cc::combat::kDropSlots];  // the counted slots first
    int m_dropCount = 0;
    cc::combat::sCombatReward m_reward;
    cc::combat::sArenaCombatBaseInfo m_arena;
    std::map<long long, PvPCombatInfo> m_records;
    std::vector<cc::combat::sCombatDelayHitEvent> m_delayHits;

    // member position x round x action
    cc::combat::sMemberCombatAttr m_attr[cc::combat::kMaxPositions][cc::combat::kMaxRounds][cc::combat::kMaxActions];
    bool m_attrBuilt = false;

    float m_schedulingInterval = -1;
    float m_schedulingElapsed = 0;
    bool m_skipNextFrame = false;
    float m_watchdog = 0;

    eng::RefVector<eng::BitmapLabel> m_fonts;
    std::vector<std::string> m_fontFiles;  // beside m_fonts, the font file of each
};
