// The records of the social half of the player data: one person of the friend, request and
// candidate lists, one mail of the mailbox, and the invitation counters the scripts keep.
#pragma once

#include <cstdint>
#include <string>

#include "net/messages/Records.h"
#include "net/messages/SocialMessages.h"

// One person: a friend, a friend request, or a candidate ally before an instance fight.
// How the answer's fields land here (friend_card_info and the friend list's two gift
// groups): user id, the 32-bit value, the name, value 1 (the first further value), the
// leading card's 16-bit value (the second), the card, value 2 (the status), value 3 (the
// third trailing value), value 4 (the last value).
struct sFriendData {
    static constexpr int kStatusNoDetails = 1;  // the answer left out name and card

    long long userId = -1;
    int32_t sortValue = 0;  // lower first in the request list
    std::string name;
    std::string cardName;  // from the card table row of the shown card
    int32_t value8 = 0;    // the first further value (an 8-bit value of the answer)
    int32_t value16 = 0;   // the second (a 16-bit value of the answer)
    card_id_t cardId = card_id_t::none();
    int32_t cardTableId = -1;  // -1 when the answer has no details
    int32_t cardLevel = 0;
    int32_t cardValues[3] = {};  // the card's 32-bit value and its two combat values
    int32_t starLv = 0;          // from the card table
    int32_t attributes[5] = {};  // captain skill, learned skill, the two further combat values, final value
    int32_t trailing[3] = {-1, -1, 0};
    int32_t status = 0;
    uint32_t giftTime = 0;
    int32_t giftState = 0;
    uint32_t receiveTime = 0;
    int32_t receiveState = 0;
    int32_t lastValue = 0;  // the last 8-bit value of the answer

    // A person of the answers, without the gift groups; cardName and starLv are left to the
    // caller, who has the card table.
    static sFriendData FromAnswer(const friend_card_info& info);
    // The two (time, kind, state) groups of a friend list entry: a group whose kind byte is
    // not 0 fills the receive group, the other the gift group.
    void SetGiftGroups(const uint8_t (&first)[6], const uint8_t (&second)[6]);
};

// Which of a friend's two stamina states an answer changes.
enum ReceiveOrGiftStaminaStatusType : int {
    STAMINA_STATUS_RECEIVED = 0,  // the receive state becomes 2
    STAMINA_STATUS_GIVEN = 1,     // the gift state becomes 0
};

// The three values of the invite-prize record the scripts set and read.
struct ByInvitePrize {
    int32_t values[3] = {};
};

// One mail: the type selects the body (0 the friend message, 1 the system mail). The
// bodies are the mailbox answer's records; a cleared body has id bytes 0xFF, its marked
// 8-bit value 0xFF and every other field 0.
struct sFriendAndSystemMailData {
    static constexpr int kFriendMail = 0;
    static constexpr int kSystemMail = 1;

    int32_t value = 0;
    int32_t type = kFriendMail;
    sendMsgInfo friendMail;
    SystemEmailData systemMail;

    sFriendAndSystemMailData();
    static sFriendAndSystemMailData Friend(const sendMsgInfo& body);
    static sFriendAndSystemMailData System(const SystemEmailData& body);

    // The id and send time of the body that the type selects; -1 and 0 for another type.
    long long mailId() const;
    uint32_t sendTime() const;
    // The system mail's gift: 1 = it can be taken, 0 = taken.
    int giftFlag() const { return systemMail.value1; }
};

// A mail id of the wire (8 bytes, little-endian) as a number, and back.
long long MailIdFromBytes(const uint8_t (&bytes)[8]);
void MailIdToBytes(long long id, uint8_t (&bytes)[8]);
