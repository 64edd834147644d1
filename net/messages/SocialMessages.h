// Messages of the social family: the friend list and friend requests, adding, deleting and
// answering friends, the friend limit, invitations and their prizes, and in-game mail.
#pragma once

#include <array>
#include <cstdint>

#include "net/messages/MessageShapes.h"
#include "net/messages/Records.h"

// One other player as the friend lists show it.
struct friend_card_info : cc::wire::Kinds {
    int64_t userId = 0;
    uint32_t value = 0;
    str8<17> name;  // in the game's text encoding
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint8_t value3 = 0;
    uint8_t value4 = 0;
    CardInfo card;  // the player's leading card
    // One list serves both directions: auto& binds a const record when it is written and a mutable
    // one when it is filled. The order of these calls is the wire order, so moving a line changes
    // the format although it still compiles.
    static void fields(auto& r, auto& f) {
        f(r.userId, "user_id");
        f(r.value, "value");
        f(r.name, "name");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
        f(r.card, "card");
    }
};

// One friend message in the mailbox.
struct sendMsgInfo : cc::wire::Kinds {
    // Eight raw bytes rather than a number, so the id can be copied unchanged into the mailId of
    // PktCS_ReqHandlerEmail or PktCS_ReqDrawEmailInfo, which have the same size.
    uint8_t mailId[8] = {};
    int64_t senderId = 0;
    str8<17> senderName;
    str16<401> text;
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    uint8_t value5 = 0;
    uint32_t value6 = 0;
    // Widest case: 8 + 8 for the ids, 1 + 17 for the name, 2 + 401 for the text and 15 for the six
    // values, 452 bytes in all. Name and text take their real length, so the values behind the
    // text have no fixed offset.
    static void fields(auto& r, auto& f) {
        f(r.mailId, "mail_id");
        f(r.senderId, "sender_id");
        f(r.senderName, "sender_name");
        f(r.text, "text");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
        f(r.value5, "value_5");
        f(r.value6, "value_6");
    }
};

// One system mail.
struct SystemEmailData : cc::wire::Kinds {
    uint8_t mailId[8] = {};
    str16<401> text;
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    // Signed and 64 bits wide, unlike value3 of sendMsgInfo: the two records share field names but
    // not a layout.
    int64_t value3 = 0;
    int32_t value4 = 0;
    uint32_t value5 = 0;
    uint8_t value6 = 0;
    uint32_t value7 = 0;
    // Widest case: 8 for the id, 2 + 401 for the text and 23 for the seven values, 434 bytes.
    static void fields(auto& r, auto& f) {
        f(r.mailId, "mail_id");
        f(r.text, "text");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
        f(r.value5, "value_5");
        f(r.value6, "value_6");
        f(r.value7, "value_7");
    }
};

// A message the player sends.
struct ClientSendMsg : cc::wire::Kinds {
    int64_t friendId = 0;
    str16<401> text;
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    static void fields(auto& r, auto& f) {
        f(r.friendId, "friend_id");
        f(r.text, "text");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
        f(r.value3, "value_3");
        f(r.value4, "value_4");
    }
};

// One entry of the friend list: the player and two further runs.
struct FriendInfoEntry : cc::wire::Kinds {
    friend_card_info player;
    uint8_t value1[6] = {};
    uint8_t value2[6] = {};
    // Both runs are six bytes long, so swapping these two lines would still compile and decode,
    // with the contents exchanged.
    static void fields(auto& r, auto& f) {
        f(r.player, "friend_card_info");
        f(r.value1, "value_1");
        f(r.value2, "value_2");
    }
};

// Adds just its name; the body comes from the CheckCodeRequest base. Requests and answers in this
// header are numbered in pairs, the answer one above its request: 32 here, 33 for the answer
// below.
class PktCS_ReqFriendInfo : public cc::msg::CheckCodeRequest<PktCS_ReqFriendInfo, 32> {
public:
    static constexpr char kClassName[] = "PktCS_ReqFriendInfo";
};

class PktSC_AckFriendInfo : public Packet<PktSC_AckFriendInfo, 33> {
public:
    static constexpr char kClassName[] = "PktSC_AckFriendInfo";
    static constexpr int kMaxSize = 10744;
    int8_t result = 0;
    list8<FriendInfoEntry, 118> friends;
    uint32_t checkCode = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // The result has to be walked first: a reader fills it in the call above, and this test
        // then decides whether a count and entries are expected. A failed answer is five bytes, 1
        // for the result and 4 for the check code.
        if (m.result == 0) f(m.friends, "count", "friends");
        f(m.checkCode, "check_code");
    }
};

// Fetches the pending requests; adding a friend goes through PktCS_ReqUpdateFriend with operation
// 0.
class PktCS_ReqAddFriendList : public Packet<PktCS_ReqAddFriendList, 51> {
public:
    static constexpr char kClassName[] = "PktCS_ReqAddFriendList";
    // The friend requests that list their own fields write uoid before key, while the invitation
    // and mail requests below write key first. Both are uint32_t, so a swap compiles and shows up
    // just as wrong values at the receiver.
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    uint32_t checkCode = kNoCheckCode;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.checkCode, "check_code");
    }
};

class PktSC_AckAddFriendList : public Packet<PktSC_AckAddFriendList, 52> {
public:
    static constexpr char kClassName[] = "PktSC_AckAddFriendList";
    static constexpr int kMaxSize = 2736;
    int8_t result = 0;
    list8<friend_card_info, 30> requests;  // the pending friend requests
    uint32_t checkCode = 0;                // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result == 0) f(m.requests, "count", "friend_card_info");
        f(m.checkCode, "check_code");
    }
};

class PktCS_ReqUpdateFriend : public Packet<PktCS_ReqUpdateFriend, 53> {
public:
    static constexpr char kClassName[] = "PktCS_ReqUpdateFriend";
    int8_t operation = 0;  // 0 add a friend, 1 delete a friend
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    int64_t friendId = 0;
    static void fields(auto& m, auto& f) {
        f(m.operation, "operation");
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.friendId, "friend_id");
    }
};

// Both 0 and 1 are successes and tell which operation took place, so a check for result == 0 alone
// would take a deletion for an error.
class PktSC_AckUpdateFriend : public Packet<PktSC_AckUpdateFriend, 54> {
public:
    static constexpr char kClassName[] = "PktSC_AckUpdateFriend";
    static constexpr int kMaxSize = 12;
    int8_t result = 0;  // 0 added, 1 deleted, others are errors
    int64_t friendId = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // With result 0 or 1 the body is 1 + 8 = 9 bytes. With another value, say 2, it ends after
        // the first byte and friendId stays 0 in a new message.
        if (m.result != 0 && m.result != 1) return;
        f(m.friendId, "friend_id");
    }
};

class PktCS_ReqIfAgreeFriend : public Packet<PktCS_ReqIfAgreeFriend, 55> {
public:
    static constexpr char kClassName[] = "PktCS_ReqIfAgreeFriend";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    // A byte array has no byte order of its own, so the code that fills it must lay out the four
    // bytes as the receiver expects them.
    uint8_t decision[4] = {};  // the 32-bit value 0 or 1 chosen by the script
    int64_t requesterId = 0;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.decision, "decision");
        f(m.requesterId, "requester_id");
    }
};

class PktSC_AckIfAgreeFriend : public Packet<PktSC_AckIfAgreeFriend, 56> {
public:
    static constexpr char kClassName[] = "PktSC_AckIfAgreeFriend";
    static constexpr int kMaxSize = 12;
    int8_t result = 0;
    int64_t requesterId = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0 && m.result != 1) return;
        f(m.requesterId, "requester_id");
    }
};

class PktCS_ReqBuyFriendUplimit : public cc::msg::KeyUoidRequest<PktCS_ReqBuyFriendUplimit, 141> {
public:
    static constexpr char kClassName[] = "PktCS_ReqBuyFriendUplimit";
};

class PktSC_AckBuyFriendUplimit : public Packet<PktSC_AckBuyFriendUplimit, 142> {
public:
    static constexpr char kClassName[] = "PktSC_AckBuyFriendUplimit";
    static constexpr int kMaxSize = 12;
    int8_t result = 0;
    // The new friend-limit purchase state, stored as a whole; always present.
    std::array<uint16_t, 4> counters = {};
    uint8_t value = 0;
    // The result is not tested here, so an error answer also carries counters and value: 1 + 4 * 2
    // + 1 = 10 bytes.
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.counters, "counters");
        f(m.value, "value");
    }
};

class PktCS_ReqInviteFriendInfo : public cc::msg::KeyUoidRequest<PktCS_ReqInviteFriendInfo, 107> {
public:
    static constexpr char kClassName[] = "PktCS_ReqInviteFriendInfo";
};

class PktSC_AckInviteFriendInfo : public Packet<PktSC_AckInviteFriendInfo, 108> {
public:
    static constexpr char kClassName[] = "PktSC_AckInviteFriendInfo";
    static constexpr int kMaxSize = 56;
    int8_t result = 0;
    uint8_t flag[1] = {};
    uint8_t block1[24] = {};
    uint8_t block2[12] = {};  // present only when the flag is 0
    uint8_t prizeStates[13] = {};
    uint16_t value = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.flag, "flag");
        f(m.block1, "block_1");
        // The flag must be walked before this line, as it decides the layout behind it.
        // prizeStates begins at byte 26 (1 + 1 + 24) when block2 is left out and at byte 38 when
        // it is present; the longer form ends at 53 bytes.
        if (m.flag[0] == 0) f(m.block2, "block_2");
        f(m.prizeStates, "prize_states");
        f(m.value, "value");
    }
};

class PktCS_ReqInvitePrize : public Packet<PktCS_ReqInvitePrize, 109> {
public:
    static constexpr char kClassName[] = "PktCS_ReqInvitePrize";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t mode = 0;  // 0 invite a player, 1 claim an invitation prize
    int64_t userId = 0;
    uint32_t prizeId = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.mode, "mode");
        // The mode has to come before the branch, since it selects one of two fields of different
        // width: 0 takes the 8-byte userId for a body of 17 bytes, another value the 4-byte
        // prizeId for 13. The field of the branch not taken is skipped, so setting it has no
        // effect.
        if (m.mode == 0) {
            f(m.userId, "user_id");
        } else {
            f(m.prizeId, "prize_id");
        }
    }
};

class PktSC_AckInvitePrize : public Packet<PktSC_AckInvitePrize, 110> {
public:
    static constexpr char kClassName[] = "PktSC_AckInvitePrize";
    static constexpr int kMaxSize = 60;
    int8_t result = 0;
    // Golds and diamonds are increments, not new balances: applying the same answer twice would
    // count them twice.
    uint32_t golds = 0;     // added
    uint32_t diamonds = 0;  // added
    CardInfo card;
    uint32_t prizeId = 0;
    uint8_t value = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result != 0) return;
        f(m.golds, "golds");
        f(m.diamonds, "diamonds");
        f(m.card, "card");
        f(m.prizeId, "prize_id");
        f(m.value, "value");
    }
};

class PktCS_ReqEmailMsgInfo : public Packet<PktCS_ReqEmailMsgInfo, 111> {
public:
    static constexpr char kClassName[] = "PktCS_ReqEmailMsgInfo";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint32_t value = 0;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.value, "value");
    }
};

class PktSC_AckEmailMsgInfo : public Packet<PktSC_AckEmailMsgInfo, 112> {
public:
    static constexpr char kClassName[] = "PktSC_AckEmailMsgInfo";
    // Widest case: 30 * 452 for the messages plus 30 * 434 for the system mails is 26580; the
    // result, the two counts and the version add 7, giving 26587. A longer text or a larger
    // kMailCapacity has to be reflected here.
    static constexpr int kMaxSize = 26588;
    static constexpr size_t kMailCapacity = 30;
    int8_t result = 0;  // 1 = the lists follow
    // Both counts come first, then both lists.
    uint8_t messageCount = 0;
    uint8_t systemCount = 0;
    sendMsgInfo messages[kMailCapacity];
    SystemEmailData systemMails[kMailCapacity];
    uint32_t version = 0;  // always present
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Here 1 opens the body, while PktSC_AckFriendInfo and PktSC_AckHandlerEmail use 0 for
        // that.
        if (m.result == 1) {
            // A list8 is walked as one field with its count, so these two lists are spelled out by
            // hand to get both counts in front. The counts are checked against the array size
            // before the items are walked: ValueReader rejects a count of 31 here.
            f.count(m.messageCount, kMailCapacity, "message_count");
            f.count(m.systemCount, kMailCapacity, "system_count");
            f.items(m.messages, m.messageCount, "messages");
            f.items(m.systemMails, m.systemCount, "system_mails");
        }
        f(m.version, "version");
    }
};

class PktCS_ReqSendEmailMsg : public Packet<PktCS_ReqSendEmailMsg, 113> {
public:
    static constexpr char kClassName[] = "PktCS_ReqSendEmailMsg";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    ClientSendMsg message;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.message, "message");
    }
};

class PktSC_AckSendEmailMsg : public cc::msg::ResultOnlyAnswer<PktSC_AckSendEmailMsg, 114> {
public:
    static constexpr char kClassName[] = "PktSC_AckSendEmailMsg";
};

class PktCS_ReqHandlerEmail : public Packet<PktCS_ReqHandlerEmail, 115> {
public:
    static constexpr char kClassName[] = "PktCS_ReqHandlerEmail";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    // Tells which list of PktSC_AckEmailMsgInfo the id came from, as messages and systemMails both
    // carry a mailId.
    uint8_t mailKind = 0;  // 0 friend message, 1 system mail
    uint8_t mailId[8] = {};
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.mailKind, "mail_kind");
        f(m.mailId, "mail_id");
    }
};

class PktSC_AckHandlerEmail : public Packet<PktSC_AckHandlerEmail, 116> {
public:
    static constexpr char kClassName[] = "PktSC_AckHandlerEmail";
    static constexpr int kMaxSize = 12;
    int8_t result = 0;
    uint8_t mailKind = 0;
    uint8_t mailId[8] = {};  // the mail removed from the mailbox
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // A success repeats kind and id, so the receiver can remove the right mail without
        // remembering its request.
        if (m.result != 0) return;
        f(m.mailKind, "mail_kind");
        f(m.mailId, "mail_id");
    }
};

class PktCS_ReqDrawEmailInfo : public Packet<PktCS_ReqDrawEmailInfo, 117> {
public:
    static constexpr char kClassName[] = "PktCS_ReqDrawEmailInfo";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint8_t mailKind = 0;
    uint8_t mailId[8] = {};
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.mailKind, "mail_kind");
        f(m.mailId, "mail_id");
    }
};

class PktSC_AckDrawEmailInfo : public Packet<PktSC_AckDrawEmailInfo, 118> {
public:
    static constexpr char kClassName[] = "PktSC_AckDrawEmailInfo";
    static constexpr int kMaxSize = 20;
    int8_t result = 0;  // 0 drawn, 1 already drawn
    uint8_t mailKind = 0;
    uint8_t mailId[8] = {};
    uint8_t giftKind = 0;  // which value the gift changes
    int32_t amount = 0;    // absent for gift kinds 3 and 4
    uint32_t extra = 0;    // absent for gift kinds 3 and 4
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // Result 1 also ends here: that answer names no mail, so the receiver has to know which
        // request it belongs to.
        if (m.result != 0) return;
        f(m.mailKind, "mail_kind");
        f(m.mailId, "mail_id");
        f(m.giftKind, "gift_kind");
        // Kinds 3 and 4 end after 11 bytes (1 + 1 + 8 + 1); the others go on with amount and extra
        // to 19. A new kind that carries no amount has to join this test, or a reader would expect
        // eight more bytes.
        if (m.giftKind == 3 || m.giftKind == 4) return;
        f(m.amount, "amount");
        f(m.extra, "extra");
    }
};

using PktSC_AckFriendInfoIPktFactory = PktFactory<PktSC_AckFriendInfo>;
using PktSC_AckAddFriendListIPktFactory = PktFactory<PktSC_AckAddFriendList>;
using PktSC_AckUpdateFriendIPktFactory = PktFactory<PktSC_AckUpdateFriend>;
using PktSC_AckIfAgreeFriendIPktFactory = PktFactory<PktSC_AckIfAgreeFriend>;
using PktSC_AckBuyFriendUplimitIPktFactory = PktFactory<PktSC_AckBuyFriendUplimit>;
using PktSC_AckInviteFriendInfoIPktFactory = PktFactory<PktSC_AckInviteFriendInfo>;
using PktSC_AckInvitePrizeIPktFactory = PktFactory<PktSC_AckInvitePrize>;
using PktSC_AckEmailMsgInfoIPktFactory = PktFactory<PktSC_AckEmailMsgInfo>;
using PktSC_AckSendEmailMsgIPktFactory = PktFactory<PktSC_AckSendEmailMsg>;
using PktSC_AckHandlerEmailIPktFactory = PktFactory<PktSC_AckHandlerEmail>;
using PktSC_AckDrawEmailInfoIPktFactory = PktFactory<PktSC_AckDrawEmailInfo>;
