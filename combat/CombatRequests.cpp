// The dispatcher's requests: the next round of a multi-round fight and the statement.
#include <algorithm>

#include "combat/CombatDispatcher.h"
#include "net/NetworkManager.h"
#include "player/UserData.h"

using namespace cc::combat;

namespace {

constexpr uint8_t kNoFormationSlot = 255;

template <class Msg>
void fillSession(Msg& message) {
    CUserData* user = CUserData::sharedUserData();
    message.key = static_cast<uint32_t>(user->GetSessionKey());
    message.uoid = static_cast<uint32_t>(user->GetSessionUoid());
}

bool send(const PacketInterface& message) { return CNetworkManager::SharedManager()->SendMessage(&message, true); }

}  // namespace

// The first request of a fight sets both leading flags. A later one names the relived cards
// by their formation slot (255 when no slot holds the card; at most 5, and the count says how
// many follow) and, when a member of the player's side no longer stands in its formation
// slot, sends the formation. The request has no field for the scene round: the server
// counts the rounds it has sent.
bool CCombatDispatcher::RequestNextRoundCombatData(bool first) {
    PktCS_ReqCombat message;
    fillSession(message);
    message.hasChoice[0] = 1;
    message.choiceKind = first ? 1 : 0;
    if (!first) {
        message.targets.count = uint8_t(std::min(m_relived.size(), message.targets.kCapacity));
        for (size_t i = 0; i < message.targets.size(); ++i) {
            const long long* slot = std::find(std::begin(m_formation), std::end(m_formation), m_relived[i]);
            message.targets.items[i] =
                slot == std::end(m_formation) ? kNoFormationSlot : uint8_t(slot - std::begin(m_formation));
        }
        const bool formationChanged = std::any_of(m_members.begin(), m_members.end(), [&](const sMemberInfo& member) {
            return member.position >= 0 && member.position < kSidePositions && member.cardId != m_formation[member.position];
        });
        if (formationChanged) {
            message.hasTeam[0] = 1;
            for (int slot = 0; slot < kSidePositions; ++slot) {
                eng::storeLittleEndian(static_cast<uint64_t>(m_formation[slot]),
                                       message.lineup + size_t(slot) * card_id_t::kImageSize);
            }
        }
    }
    return send(message);
}

bool CCombatDispatcher::RequestCombatStatement(bool flag) {
    PktCS_ReqCombatStatement message;
    fillSession(message);
    message.flag[0] = flag ? 1 : 0;
    return send(message);
}
