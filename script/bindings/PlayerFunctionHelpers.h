// What the player-data function files share: the player data, a card id from the two
// numbers (low, high) a script gives, the decimal text of a user id, and a user id read
// from a script's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/PlayerData.h"

namespace cc::script {

inline CPlayerData* playerData() { return CPlayerData::SharedData(); }

inline card_id_t cardId(uint32_t low, uint32_t high) { return card_id_t::fromValue(uint64_t(high) << 32 | low); }

// A user id as the scripts show it: the 64 bits as an unsigned decimal ("%llu").
std::string userIdText(long long id);

// The user id a text names: one to nineteen decimal digits whose value fits a signed
// 64-bit id; nothing for any other text.
std::optional<long long> userIdFromText(std::string_view text);

}  // namespace cc::script
