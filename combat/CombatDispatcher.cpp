// The dispatcher's record, its queries, the hit-point table, the pacing timers and the
// changes the scripts make. Loading from the answers is in CombatLoading.cpp, the requests
// in CombatRequests.cpp, the font cache in CombatFonts.cpp.
#include "combat/CombatDispatcher.h"

#include <algorithm>

#include "engine/base/Saturating.h"
#include "events/GameEventSystem.h"

using namespace cc::combat;

namespace {

// Keeps the record of one fight and works out from it the hit points of every position after each
// action. Pushing members, rounds, actions or targets only marks that table as stale;
// GetMemberRoundAttr rebuilds it when it is next asked for. Separately, update runs two kinds of
// timer, the pacing of the playback and the delayed hits, which leave the record alone and report
// by pushing commands to the game event system. Indexes out of range are answered with null, 0 or
// -1, or ignored.
CCombatDispatcher* g_dispatcher = nullptr;

}  // namespace

CCombatDispatcher* CCombatDispatcher::SharedDispatcher() {
    if (!g_dispatcher) g_dispatcher = new CCombatDispatcher();
    return g_dispatcher;
}

// The global is cleared before the release, so a call to SharedDispatcher during destruction can't
// return the object being destroyed. The next call after a purge builds a new dispatcher.
void CCombatDispatcher::purgeShared() {
    if (!g_dispatcher) return;
    CCombatDispatcher* dispatcher = g_dispatcher;
    g_dispatcher = nullptr;
    dispatcher->release();
}

CCombatDispatcher::CCombatDispatcher() {
    // -1 marks an empty formation slot; 0 is not used for that.
    std::fill(std::begin(m_formation), std::end(m_formation), -1LL);
    ResetMemberRoundAttr();
}

CCombatDispatcher::~CCombatDispatcher() = default;

// ---------------------------------------------------------------------------
// The record

void CCombatDispatcher::ClearCombatData() {
    // An interval of zero or less means that no scheduling is pending.
    m_schedulingInterval = -1;
    m_schedulingElapsed = 0;
    m_members.clear();
    m_rounds.clear();
    m_relived.clear();
    m_header = sCombatHeader{};
    std::fill(std::begin(m_formation), std::end(m_formation), -1LL);
    m_dropTotals = sDropTotals{};
    for (sCombatDrop& drop : m_drops) drop = sCombatDrop{};
    m_dropCount = 0;
    // The old cells stay in memory but count as stale; the next build empties them before filling.
    m_attrBuilt = false;
}

// Members beyond kMaxPositions are dropped silently.
void CCombatDispatcher::PushCombatMember(const sMemberInfo& member) {
    if (int(m_members.size()) >= kMaxPositions) return;
    m_members.push_back(member);
    m_attrBuilt = false;
}

// Returns 0 for a round that doesn't exist, and GetActionData relies on this to reject every
// action of such a round.
int CCombatDispatcher::GetActionTotalNum(int round) const {
    if (!IsRound(round) || round >= int(m_rounds.size())) return 0;
    return int(m_rounds[size_t(round)].actions.size());
}

// The pointer leads into the round's vector, so it holds only until actions or rounds are added or
// the record is cleared.
const sCombatActionData* CCombatDispatcher::GetActionData(int round, int action) const {
    if (!IsAction(action) || action >= GetActionTotalNum(round)) return nullptr;
    return &m_rounds[size_t(round)].actions[size_t(action)];
}

const sMemberInfo* CCombatDispatcher::GetMemberInfo(int index) const {
    if (index < 0 || index >= int(m_members.size())) return nullptr;
    return &m_members[size_t(index)];
}

// If two members share a position, the one pushed first is found.
const sMemberInfo* CCombatDispatcher::GetMemberInfoByPos(int position) const {
    if (!IsPosition(position)) return nullptr;
    for (const sMemberInfo& member : m_members)
        if (member.position == position) return &member;
    return nullptr;
}

const sCombatDrop* CCombatDispatcher::GetDropData(int index) const {
    if (index < 0 || index >= m_dropCount) return nullptr;
    return &m_drops[index];
}

// -1 stands both for an empty slot and for a slot out of range.
long long CCombatDispatcher::GetFormation(int slot) const {
    if (slot < 0 || slot >= kSidePositions) return -1;
    return m_formation[slot];
}

void CCombatDispatcher::SetFormation(int slot, long long cardId) {
    if (slot < 0 || slot >= kSidePositions) return;
    // Zero and negative card ids are stored as the empty mark.
    m_formation[slot] = cardId > 0 ? cardId : -1;
}

// ---------------------------------------------------------------------------
// The hit-point table

// The table is emptied first, so an action beyond this fight's never shows an earlier
// fight's hit points.
void CCombatDispatcher::InitMemberRoundAttr() {
    ResetMemberRoundAttr();
    // Positions without a member keep a maximum of 0, so a hit on one leaves it at 0 hit points.
    int maximum[kMaxPositions] = {};
    sMemberCombatAttr current[kMaxPositions] = {};
    for (int position = 0; position < kMaxPositions; ++position) {
        if (const sMemberInfo* member = GetMemberInfoByPos(position)) {
            maximum[position] = member->hpMax;
            current[position] = {member->hpStart, 1};
        }
    }
    // The table has fixed dimensions, so rounds and actions beyond them are left out.
    const int rounds = std::min(int(m_rounds.size()), kMaxRounds);
    for (int r = 0; r < rounds; ++r) {
        const std::vector<sCombatActionData>& actions = m_rounds[size_t(r)].actions;
        const int count = std::min(int(actions.size()), kMaxActions);
        for (int a = 0; a < count; ++a) {
            for (const sHitTarget& target : actions[size_t(a)].targets) {
                if (!IsPosition(target.position)) continue;
                sMemberCombatAttr& attr = current[target.position];
                // The addition saturates because the sum is clamped only afterwards and could
                // overflow before that.
                attr.hp = eng::saturatingAdd(attr.hp, target.change);
                attr.flag = target.flag ? 1 : 0;
                // Clamping after every target makes the order count: 80 of 100 with +50 and then
                // -30 goes to 100 and then 70. The inner max keeps the upper bound from falling
                // below 0, which std::clamp doesn't allow.
                attr.hp = std::clamp(attr.hp, 0, std::max(0, maximum[target.position]));
            }
            // Stores all positions after the action, not just those hit, so an untouched member
            // carries its value forward, also into the next round. Cell [r][a] already includes
            // the changes of action a.
            for (int position = 0; position < kMaxPositions; ++position) m_attr[position][r][a] = current[position];
        }
    }
    m_attrBuilt = true;
}

const sMemberCombatAttr* CCombatDispatcher::GetMemberRoundAttr(int position, int round, int action) {
    if (!IsPosition(position) || !IsRound(round) || !IsAction(action)) return nullptr;
    // Built on demand, so a script can push a whole fight and pay for one build.
    if (!m_attrBuilt) InitMemberRoundAttr();
    return &m_attr[position][round][action];
}

void CCombatDispatcher::SetMemberRoundAttr(int position, int round, int action, const sMemberCombatAttr& attr) {
    if (!IsPosition(position) || !IsRound(round) || !IsAction(action)) return;
    // Leaves m_attrBuilt as it is, so the written value lasts until the next build, which
    // recomputes the table from the record.
    m_attr[position][round][action] = attr;
}

void CCombatDispatcher::ResetMemberRoundAttr() {
    for (auto& rounds : m_attr)
        for (auto& actions : rounds)
            for (sMemberCombatAttr& attr : actions) attr = sMemberCombatAttr{};
    m_attrBuilt = false;
}

// ---------------------------------------------------------------------------
// The scripts' own fights

void CCombatDispatcher::AddCombatRound() {
    // A round beyond kMaxRounds is refused, and actions pushed after that still go to the last
    // existing round.
    if (int(m_rounds.size()) >= kMaxRounds) return;
    m_rounds.emplace_back();
    m_attrBuilt = false;
}

// Adds to the latest round, so AddCombatRound must come first; without a round the call does
// nothing. The action starts with one target, and PushCombatHitTarget adds the others to it.
void CCombatDispatcher::PushCombatAction(int actor, int effect, const sHitTarget& target) {
    if (m_rounds.empty()) return;
    std::vector<sCombatActionData>& actions = m_rounds.back().actions;
    if (int(actions.size()) >= kMaxActions) return;
    actions.push_back({actor, effect, {target}});
    m_attrBuilt = false;
}

void CCombatDispatcher::PushCombatHitTarget(const sHitTarget& target) {
    if (m_rounds.empty() || m_rounds.back().actions.empty()) return;
    std::vector<sHitTarget>& targets = m_rounds.back().actions.back().targets;
    if (int(targets.size()) >= kMaxHitTargets) return;
    targets.push_back(target);
    m_attrBuilt = false;
}

// ---------------------------------------------------------------------------
// Pacing

void CCombatDispatcher::SetCombatScheduling(float seconds) {
    // Replaces a scheduling still pending. Zero or less turns the timer off, but the watchdog
    // restarts in either case.
    m_schedulingInterval = seconds;
    m_schedulingElapsed = 0;
    m_skipNextFrame = true;
    m_watchdog = kWatchdogSeconds;
}

void CCombatDispatcher::update(float dt) {
    UpdataCombatScheduling(dt);
    UpdateCombatDelayHitEvent(dt);
}

// The frame of the call itself is skipped, so a scheduling set while a frame's events are
// delivered never fires in that frame's remaining time. The watchdog keeps a stalled
// playback moving every 8 seconds while rounds are left.
void CCombatDispatcher::UpdataCombatScheduling(float dt) {
    if (m_schedulingInterval > 0) {
        // With an interval of 0.5 and frames of 0.2, the first update is skipped, the next two
        // reach 0.2 and 0.4, and the fourth fires at 0.6.
        if (m_skipNextFrame) {
            m_skipNextFrame = false;
        } else {
            m_schedulingElapsed += dt;
            if (m_schedulingElapsed >= m_schedulingInterval) {
                m_schedulingElapsed = 0;
                // Fires once. It is disarmed before the push, so a new scheduling set while the
                // command is handled isn't overwritten here.
                m_schedulingInterval = -1;
                CGameEventSystem::SharedManager()->PushCommand(GED_COMABT_SCHEDULING);
            }
        }
    }
    if (m_watchdog > 0) {
        m_watchdog -= dt;
        if (m_watchdog <= 0) {
            // Rearmed even when no rounds are left; only the command depends on the round count.
            m_watchdog = kWatchdogSeconds;
            if (m_nCurrRound < GetCombatRoundTotalNum()) CGameEventSystem::SharedManager()->PushCommand(GED_COMABT_SCHEDULING);
        }
    }
}

void CCombatDispatcher::AddCombatDelayHitEvent(int a, int b, int c, float delay) {
    // Reuses the first free slot, so the vector grows only to the largest number of hits waiting
    // at once.
    auto slot = std::find_if(m_delayHits.begin(), m_delayHits.end(),
                             [](const sCombatDelayHitEvent& hit) { return !hit.used(); });
    if (slot == m_delayHits.end()) slot = m_delayHits.insert(m_delayHits.end(), sCombatDelayHitEvent{});
    *slot = {a, b, c, delay, 0};
}

void CCombatDispatcher::UpdateCombatDelayHitEvent(float dt) {
    for (sCombatDelayHitEvent& hit : m_delayHits) {
        if (!hit.used()) continue;
        hit.elapsed += dt;
        if (hit.elapsed < hit.delay) continue;
        // Hits due in the same frame are pushed in slot order, not in order of their delays.
        CGameEventSystem::SharedManager()->PushCommand(GED_COMBAT_DELAY_HIT, hit.a, hit.b, hit.c);
        // Resetting the entry frees its slot and keeps the hit from firing again.
        hit = sCombatDelayHitEvent{};
    }
}

// Gives the time still to wait, not the full delay: a hit of 0.5 with 0.2 elapsed and a new one of
// 0.4 give 0.4. Without waiting hits for the position it is 0.
float CCombatDispatcher::GetTargetDelayHitDuration(int position) const {
    float longest = 0;
    for (const sCombatDelayHitEvent& hit : m_delayHits)
        if (hit.used() && hit.a == position) longest = std::max(longest, hit.delay - hit.elapsed);
    return longest;
}
