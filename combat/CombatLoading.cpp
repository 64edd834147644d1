// Loading the dispatcher from the fight answers: the instance fight (members with the ally
// rule, drops, rounds, the remembered line-up), the reward statement, the arena fight and
// the recorded fights. The dispatcher is installed here as the answer handlers' combat
// dispatcher.
#include <algorithm>

#include "combat/CombatDispatcher.h"
#include "engine/base/ByteOrder.h"
#include "engine/base/Saturating.h"
#include "events/GameEventSystem.h"
#include "player/GameStates.h"
#include "res/GameTableManager.h"

using namespace cc::combat;

namespace {

// The skill-effect table's column that gives an action its effect value ("HitPointType").
constexpr int kEffectColumn = 16;

// The fight header of an instance fight answer. The answer's header fields carry the
// catalogue's generic names; playback reads them so (the Part leaves these open):
//   result        (int8)       scene id (-1 none; scene ids are 8-bit, as in the recorded fights)
//   values[0]     (uint8)      enemy-destroyed flag ("value 1"; any value but 0 is set)
//   values[1], [2] (uint8)     scene round: the current one and the total
//   values[3]     (uint8)      team relive limit
//   values[4]     (uint8)      team destroy count
//   value         (2 bytes)    the ally's table id (16-bit, as the card records carry table ids)
//   value_A       (uint8)      the member relive count the fight starts with
//   value_B       (uint8)      the ally position (0-5; any other value: no ally)
//   value_C, value_D (int32)   the player's golds and diamonds after the fight
//   trailer       (57 bytes)   the drop notice (Dropout_Notify_t)
struct FightHeader {
    sCombatHeader header;
    int reliveCount = 0;
    int allyPos = -1;
    int allyTableId = 0;

    static FightHeader Of(const PktSC_AckCombat& answer) {
        FightHeader fight;
        sCombatHeader& h = fight.header;
        h.combatType = kInstanceFight;
        h.sceneId = answer.result;
        h.enemyDestroyed = answer.values[0] != 0;
        h.sceneRound = answer.values[1];
        h.sceneRoundTotal = answer.values[2];
        h.teamReliveLimit = answer.values[3];
        h.teamDestroyCount = answer.values[4];
        h.golds = answer.valueC;
        h.diamonds = answer.valueD;
        fight.allyTableId = eng::loadLittleEndian<uint16_t>(answer.value);
        fight.reliveCount = answer.valueA;
        fight.allyPos = answer.valueB < kSidePositions ? answer.valueB : -1;
        return fight;
    }
};

// The arena fight information of an arena enter answer (the Part leaves its values to the
// scripts), read in the answer's order: the four values are value_2, value_3 (4-byte runs,
// little-endian) and the first two of the three 32-bit values after the 16-bit ones; the
// flag is the third of those; the two further values are the 32-bit pair before the
// opponent's cards. The three 16-bit values are not used by playback.
void fillArenaInfo(const PktSC_AckArenaEnter& answer, sArenaCombatBaseInfo& info) {
    info.enemyName = std::string(answer.combat.opponentName.view());
    info.values[0] = eng::loadLittleEndian<int32_t>(answer.value2);
    info.values[1] = eng::loadLittleEndian<int32_t>(answer.value3);
    info.values[2] = static_cast<int32_t>(answer.values2[0]);
    info.values[3] = static_cast<int32_t>(answer.values2[1]);
    info.flag = answer.values2[2] != 0;
    info.further[0] = static_cast<int32_t>(answer.values3[0]);
    info.further[1] = static_cast<int32_t>(answer.values3[1]);
}

// A card block of the arena answer: the slot named first (when 0-5 and used), then the other
// used slots in slot order.
std::vector<CombatCardData> arenaCards(const uint8_t (&block)[ArenaCard_t::kSlots * ArenaCard_t::kImageSize],
                                       int first) {
    std::vector<CombatCardData> cards;
    auto card = [&](int slot) {
        ArenaCard_t image;
        std::memcpy(&image, block + size_t(slot) * ArenaCard_t::kImageSize, ArenaCard_t::kImageSize);
        return CombatCardData{image.id.get(), image.value8, image.value1.get(), image.value2.get()};
    };
    const bool firstNamed = first >= 0 && first < int(ArenaCard_t::kSlots);
    if (firstNamed && card(first).id != -1) cards.push_back(card(first));
    for (int slot = 0; slot < int(ArenaCard_t::kSlots); ++slot) {
        if (firstNamed && slot == first) continue;
        if (card(slot).id != -1) cards.push_back(card(slot));
    }
    return cards;
}

void setPlayerRecordAmounts(sCombatHeader& header) {
    if (const UserInfo* info = CPlayerData::SharedData()->GetUserInfo()) {
        header.golds = info->golds.get();
        header.diamonds = info->diamonds.get();
    }
}

// The answer handlers' dispatcher: the shared one, however often it is purged and made
// again.
class SharedDispatcherForHandlers final : public cc::CombatDispatcherInterface {
public:
    void LoadCombat(const PktSC_AckCombat& answer) override { CCombatDispatcher::SharedDispatcher()->LoadCombat(answer); }
    void SetCombatStatement(const PktSC_CombatStatement& answer) override {
        CCombatDispatcher::SharedDispatcher()->SetCombatStatement(answer);
    }
    void LoadArenaCombat(const PktSC_AckArenaEnter& answer) override {
        CCombatDispatcher::SharedDispatcher()->LoadArenaCombat(answer);
    }
    void SetPvPCombatRecord(const PvPCombatInfo& record, long long id) override {
        CCombatDispatcher::SharedDispatcher()->SetPvPCombatRecord(record, id);
    }
    const PvPCombatInfo* GetPvPCombatRecord(long long id) const override {
        return CCombatDispatcher::SharedDispatcher()->GetPvPCombatRecord(id);
    }
    void PlayPvPCombatRecord(long long id) override { CCombatDispatcher::SharedDispatcher()->PlayPvPCombatRecord(id); }
};

SharedDispatcherForHandlers g_forHandlers;
const bool g_installed = (cc::SetCombatDispatcher(&g_forHandlers), true);

}  // namespace

// ---------------------------------------------------------------------------
// Members, drops, rounds

sMemberInfo CCombatDispatcher::memberOf(const Combat_Member_t& record, int allyPos, int allyTableId) const {
    sMemberInfo member;
    member.position = record.position;
    member.cardId = static_cast<long long>(record.cardId.value());
    member.hpMax = record.hpMax.get();
    member.hpStart = record.hpStart.get();
    member.value8 = record.value8;
    if (member.position < kSidePositions) {
        if (member.position == allyPos) {
            member.tableId = allyTableId;
            member.kind = kAllyCard;
        } else {
            member.kind = kOwnCard;
            if (const sCardData* card = CPlayerData::SharedData()->GetCardInfoById(record.cardId))
                member.tableId = card->tableId;
        }
    } else {
        member.tableId = static_cast<int>(record.cardId.low.get());
        member.kind = kOpposingMember;
    }
    return member;
}

void CCombatDispatcher::PushCombatMember(const Combat_Member_t* members, int count, int allyPos, int allyTableId,
                                         const Dropout_Notify_t* drops) {
    count = std::clamp(count, 0, kMaxPositions);
    m_members.clear();
    for (int i = 0; i < count; ++i) {
        const sMemberInfo member = memberOf(members[i], allyPos, allyTableId);
        if (member.position < kSidePositions) m_formation[member.position] = member.cardId;
        m_members.push_back(member);
    }
    SetDropData(drops);
    rewriteLineupOnChange(allyPos);
    m_attrBuilt = false;
}

// The remembered line-up follows the fight's formation: at the first slot that differs, the
// whole line-up is rewritten from the formation and saved; otherwise nothing is written.
void CCombatDispatcher::rewriteLineupOnChange(int allyPos) {
    CPlayerData* player = CPlayerData::SharedData();
    bool differs = false;
    for (int slot = 0; slot < kSidePositions && !differs; ++slot) {
        const sTeamCardData* entry = player->GetLineupDataItem(slot);
        if (!entry || (entry->id.isNone() && entry->allyFlag != 1)) continue;
        if (entry->allyFlag == 1)
            differs = slot != allyPos;
        else
            differs = static_cast<long long>(entry->id.value()) != m_formation[slot];
    }
    if (!differs) return;
    for (int slot = 0; slot < kSidePositions; ++slot) {
        sTeamCardData entry;
        entry.id = card_id_t::fromValue(static_cast<uint64_t>(m_formation[slot]));
        entry.allyFlag = slot == allyPos ? 1 : 0;
        player->SetLineupDataItem(slot, entry);
    }
    player->WriteLineupToFile();
}

void CCombatDispatcher::SetDropData(const Dropout_Notify_t* drops) {
    m_dropTotals = sDropTotals{};
    for (sCombatDrop& drop : m_drops) drop = sCombatDrop{};
    m_dropCount = 0;
    if (!drops) return;
    m_dropTotals = {drops->total32.get(), drops->counter8, drops->counter32.get(), drops->counter16.get()};
    for (const DropSlot_t& slot : drops->slots) {
        const int value = slot.value.get();
        if (slot.type == -1 && value == 0) continue;
        const int count = slot.count.get();
        m_drops[m_dropCount++] = {slot.type, slot.itemId.get(), value, count};
        // The totals become the amounts earned before the drops; none goes below 0.
        m_dropTotals.total32 = eng::saturatingSub(m_dropTotals.total32, uint32_t(value));
        if (slot.type == 1) m_dropTotals.counter8 = uint8_t(std::max(0, int(m_dropTotals.counter8) - count));
        if (slot.type == 2) m_dropTotals.counter32 = eng::saturatingSub(m_dropTotals.counter32, uint32_t(count));
        if (slot.type == 3) m_dropTotals.counter16 = uint16_t(std::max(0, int(m_dropTotals.counter16) - count));
    }
}

void CCombatDispatcher::PushCombatData(const ComBat_Round_t* rounds, int count) {
    m_rounds.clear();
    m_delayHits.clear();
    m_nCurrRound = 0;
    m_schedulingElapsed = 0;
    const CGameTableManager* tables = CGameTableManager::SharedManager();
    count = std::clamp(count, 0, kMaxRounds);
    for (int r = 0; r < count; ++r) {
        sCombatRound round;
        const auto& actions = rounds[r].actions;
        for (size_t a = 0; a < actions.size() && a < size_t(kMaxActions); ++a) {
            const Combat_Action_t& wire = actions.items[a];
            sCombatActionData action;
            action.actor = static_cast<int>(std::min<uint32_t>(wire.actor, 0x7FFFFFFF));
            if (const LoadTable::Row* row = tables->GetTableDataById(_TABLE_SKILL_EFFECT, wire.kind))
                action.effect = row->GetInt(kEffectColumn).value_or(action.effect);
            for (size_t t = 0; t < wire.effects.size(); ++t) {
                const HitTarget_t hit = ImageOf<HitTarget_t>(wire.effects.items[t]);
                action.targets.push_back({hit.position, hit.kind, hit.change.get(), hit.flag != 0});
            }
            round.actions.push_back(std::move(action));
        }
        m_rounds.push_back(std::move(round));
    }
    m_attrBuilt = false;
}

// ---------------------------------------------------------------------------
// The answers

void CCombatDispatcher::LoadCombat(const PktSC_AckCombat& answer) {
    ClearCombatData();
    const FightHeader fight = FightHeader::Of(answer);
    m_header = fight.header;
    m_nCurrMemberReliveCount = fight.reliveCount;

    Combat_Member_t members[kMaxPositions];
    const int count = int(std::min(answer.records.size(), size_t(kMaxPositions)));
    for (int i = 0; i < count; ++i) members[i] = ImageOf<Combat_Member_t>(answer.records.items[i]);
    const Dropout_Notify_t drops = ImageOf<Dropout_Notify_t>(answer.trailer);
    PushCombatMember(members, count, fight.allyPos, fight.allyTableId, &drops);

    PushCombatData(answer.rounds, std::min<int>(answer.roundCount, PktSC_AckCombat::kRoundCapacity));
    InitMemberRoundAttr();
}

void CCombatDispatcher::SetCombatStatement(const PktSC_CombatStatement& answer) {
    m_reward = sCombatReward{};
    m_reward.value1 = answer.value1;
    m_reward.value2 = answer.value2;
    for (size_t i = 0; i < answer.entries.size(); ++i) {
        const StatementEntry_t entry = ImageOf<StatementEntry_t>(answer.entries.items[i]);
        switch (entry.kind) {
        case 1: {
            sCardData card;
            card.id = card_id_t::none();
            card.tableId = static_cast<int32_t>(entry.value32.get());
            card.level = entry.value16.get();
            m_reward.cards.push_back(card);
            break;
        }
        case 2: m_reward.equipment.push_back(static_cast<int>(entry.value32.get())); break;
        case 3:
            if (entry.value8 == 0) m_reward.chips.push_back({static_cast<int>(entry.value32.get()), entry.value16.get()});
            break;
        default: break;
        }
    }
}

void CCombatDispatcher::pushRecordMembers(const PvPCombatInfo& record) {
    for (size_t i = 0; i < record.records.size(); ++i)
        PushCombatMember(memberOf(ImageOf<Combat_Member_t>(record.records.items[i]), -1, 0));
}

void CCombatDispatcher::loadRecordedFight(const PvPCombatInfo& record, CombatType type) {
    m_header.combatType = type;
    m_header.sceneId = record.value1;
    m_header.enemyDestroyed = record.value2 != 0;
    m_header.sceneRound = 1;
    m_header.sceneRoundTotal = 1;
    setPlayerRecordAmounts(m_header);
    pushRecordMembers(record);
    PushCombatData(record.rounds.items, int(record.rounds.size()));
    InitMemberRoundAttr();
}

void CCombatDispatcher::LoadArenaCombat(const PktSC_AckArenaEnter& answer) {
    ClearCombatData();
    m_arena = sArenaCombatBaseInfo{};
    fillArenaInfo(answer, m_arena);
    m_arena.myCards = arenaCards(answer.block1, answer.value4);
    m_arena.enemyCards = arenaCards(answer.block2, answer.value5);
    loadRecordedFight(answer.combat, kArenaFight);
}

void CCombatDispatcher::SetPvPCombatRecord(const PvPCombatInfo& record, long long id) { m_records.emplace(id, record); }

const PvPCombatInfo* CCombatDispatcher::GetPvPCombatRecord(long long id) const {
    auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : &it->second;
}

void CCombatDispatcher::PlayPvPCombatRecord(long long id) {
    const PvPCombatInfo* record = GetPvPCombatRecord(id);
    if (!record) return;
    ClearCombatData();
    m_arena = sArenaCombatBaseInfo{};
    m_arena.enemyName = std::string(record->opponentName.view());
    loadRecordedFight(*record, kRecordedFight);
    enterCombatState();
}

void CCombatDispatcher::enterCombatState() {
    cc::GameStates* states = cc::GetGameStates();
    if (states && states->CurrentState() != GameState_Combat) states->ChangeState(GameState_Combat);
    CGameEventSystem::SharedManager()->PushCommand(GED_COMABT_DATA_INITED);
}
