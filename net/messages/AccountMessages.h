// Messages of the account and session family: version check, account lookup, registration,
// login, the channel platform-info exchange, binding a channel account, the server's notice
// and operation result, the user data, and entering a scene.
#pragma once

#include <cstdint>

#include "net/messages/MessageShapes.h"
#include "net/messages/Records.h"

// Declares the wire layout of the messages that check the client version, look up or register an
// account, log in, and enter a scene. A request and its answer carry neighbouring ids, such as 10
// and 11, as the second template argument. The static fields template hands the members to a
// visitor f in wire order, so the order of the calls is the layout. Where later fields depend on a
// result or type, that member is visited first and tested afterwards, so a reader already holds it
// at the branch. Server messages state a limit in kMaxSize and get a PktFactory alias at the end.
class PktCS_ReqCheckVersion : public Packet<PktCS_ReqCheckVersion, 0> {
public:
    static constexpr char kClassName[] = "PktCS_ReqCheckVersion";
    uint32_t version = 0;
    static void fields(auto& m, auto& f) { f(m.version, "version"); }
};

class PktSC_AckCheckVersion : public Packet<PktSC_AckCheckVersion, 1> {
public:
    static constexpr char kClassName[] = "PktSC_AckCheckVersion";
    // An upper bound, not the exact length: the members hold 4 + 1 = 5 bytes. A field added to the
    // message must still fit under it.
    static constexpr int kMaxSize = 8;
    uint32_t value = 0;
    int8_t state = 0;  // -1: the client must be updated
    static void fields(auto& m, auto& f) {
        // The value comes first, then the state byte.
        f(m.value, "value");
        f(m.state, "state");
    }
};

class PktSC_AckNotice : public Packet<PktSC_AckNotice, 2> {
public:
    static constexpr char kClassName[] = "PktSC_AckNotice";
    static constexpr int kMaxSize = 1080;
    str8<51> title;
    uint8_t kind = 0;
    str16<1020> text;
    // The kind byte sits between two strings, so where it lies depends on how the title was read.
    // The capacities 51 and 1020 plus the kind byte make 1072, which leaves 8 bytes of kMaxSize
    // for what the string types add.
    static void fields(auto& m, auto& f) {
        f(m.title, "title");
        f(m.kind, "kind");
        f(m.text, "text");
    }
};

class PktSC_OpResult : public Packet<PktSC_OpResult, 3> {
public:
    static constexpr char kClassName[] = "PktSC_OpResult";
    static constexpr int kMaxSize = 4;
    int32_t result = 0;
    static void fields(auto& m, auto& f) { f(m.result, "result"); }
};

class PktCS_ReqGetAccount : public Packet<PktCS_ReqGetAccount, 10> {
public:
    static constexpr char kClassName[] = "PktCS_ReqGetAccount";
    int64_t uin = 0;
    uint32_t platformType = 0;
    uint8_t accountType = 0;  // 0 quick (device) login, 1 own account, 2 channel login
    char name[32] = {};       // zero-padded
    // Nothing here branches on accountType: the uin, the platform and the name are visited for all
    // three login kinds. A kind that has no use for one of them still sends it, with the zeros it
    // was initialised to.
    static void fields(auto& m, auto& f) {
        f(m.uin, "uin");
        f(m.platformType, "platform_type");
        f(m.accountType, "account_type");
        f(m.name, "name");
    }
};

class PktSC_AckGetAccount : public Packet<PktSC_AckGetAccount, 11> {
public:
    static constexpr char kClassName[] = "PktSC_AckGetAccount";
    static constexpr int kMaxSize = 20;
    int8_t result = 0;  // 1 = an account exists
    uint8_t uuid[16] = {};
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // With any other result the message ends after this one byte and uuid keeps its zeros, so
        // a handler must test result before it uses uuid. With result 1 the data is 1 + 16 = 17
        // bytes, within the limit of 20.
        if (m.result != 1) return;
        f(m.uuid, "uuid");
    }
};

class PktCS_ReqRegister : public Packet<PktCS_ReqRegister, 12> {
public:
    static constexpr char kClassName[] = "PktCS_ReqRegister";
    uint8_t uuid[16] = {};
    str8<33> passWord;
    str8<13> mac;
    str8<17> userName;
    int32_t vocation = 0;
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    int64_t uin = 0;
    str32<65> session;  // without terminating zero
    uint32_t platformType = 0;
    str32<9> pathNumber;  // without terminating zero
    int8_t accountLogin = 0;  // 1: the two fields below carry an own-channel account
    char accountName[36] = {};
    char authTicket[37] = {};
    static void fields(auto& m, auto& f) {
        f(m.uuid, "uuid");
        f(m.passWord, "passWord");
        f(m.mac, "mac");
        f(m.userName, "userName");
        f(m.vocation, "vocation");
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.uin, "uin");
        f(m.session, "session");
        f(m.platformType, "platform_type");
        f(m.pathNumber, "path_number");
        // This flag does not shorten the message. The account name and ticket are visited for 0 as
        // well and then go out as their initial zeros, unlike the ticket in PktCS_ReqLogin, which
        // is left out unless the login type asks for it.
        f(m.accountLogin, "account_login");
        f(m.accountName, "account_name");
        f(m.authTicket, "auth_ticket");
    }
};

class PktSC_AckRegister : public Packet<PktSC_AckRegister, 13> {
public:
    static constexpr char kClassName[] = "PktSC_AckRegister";
    static constexpr int kMaxSize = 16;
    // 0 and 2 = registered (the handlers treat 2 as success too); 1 = pending, the session
    // fields are taken over; 3 = server busy; 4 = name rejected; 5 = account rejected.
    int8_t result = 0;
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    int32_t error = 0;
    // All four fields are visited for every result, so a busy or rejected answer also has to carry
    // key, uoid and error. Whether they mean anything is for the handler to decide from result.
    // The data is 1 + 4 + 4 + 4 = 13 bytes.
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.error, "error");
    }
};

class PktCS_ReqLogin : public Packet<PktCS_ReqLogin, 14> {
public:
    static constexpr char kClassName[] = "PktCS_ReqLogin";
    uint8_t uuid[16] = {};
    str8<33> passWord;
    str32<65> session;     // without terminating zero
    str32<9> pathNumber;   // without terminating zero
    // 0 plain; 1 fresh own-account login (the ticket follows); 2 own-account re-login with
    // the previous key.
    uint8_t loginType = 3;
    uint32_t key = kNoSession;  // the previous session key for login type 2
    char authTicket[37] = {};
    static void fields(auto& m, auto& f) {
        f(m.uuid, "uuid");
        f(m.passWord, "passWord");
        f(m.session, "session");
        f(m.pathNumber, "path_number");
        f(m.loginType, "login_type");
        // The key is visited before the type is tested, so it is on the wire for each login type.
        // A login without a previous session sends kNoSession here.
        f(m.key, "key");
        // Only type 1 adds the 37-byte ticket. The initial loginType of 3 is none of the listed
        // values and also ends the message here, so the sender has to set the type before the
        // message is written.
        if (m.loginType != 1) return;
        f(m.authTicket, "auth_ticket");
    }
};

class PktSC_AckLogin : public Packet<PktSC_AckLogin, 15> {
public:
    static constexpr char kClassName[] = "PktSC_AckLogin";
    static constexpr int kMaxSize = 84;
    // 0 logged in, 6 account forbidden, 7 login pending, 9 error with a detail.
    int8_t result = 0;
    // result 0
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    uint32_t loginTime = 0;
    uint8_t inCombat[1] = {};  // nonzero: the player left the game during a combat
    uint16_t raffleFriendCount = 0;
    uint16_t raffleDiamonds = 0;
    uint16_t tenRaffleDiamonds = 0;
    uint16_t reserved1 = 0;
    uint8_t reserved2 = 0;
    int32_t captainSkillResetDiamonds = 0;
    uint32_t inviteLevel = 0;
    uint32_t giftStamina = 0;
    uint32_t freeCaptainSkillResets = 0;
    // result 6
    int64_t account = 0;
    uint8_t reason = 0;
    uint8_t text[16] = {};
    uint32_t until = 0;  // seconds since the epoch; 0xFFFFFFFF = permanent
    // result 7
    uint32_t vxKey = 0;
    // result 9
    int32_t error = 0;
    // The result byte selects one of four layouts that share no other field. Any result besides 0,
    // 6, 7 and 9 ends the message after that byte. Members of the branches not taken keep their
    // initial values, so uoid is still kNoSession in a fresh object after a result of 7. The
    // longest branch is result 0, with 1 + 38 = 39 bytes of data.
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        if (m.result == 0) {
            f(m.key, "key");
            f(m.uoid, "uoid");
            f(m.loginTime, "login_time");
            f(m.inCombat, "in_combat");
            f(m.raffleFriendCount, "raffle_friend_count");
            f(m.raffleDiamonds, "raffle_diamonds");
            f(m.tenRaffleDiamonds, "ten-raffle_diamonds");
            // The two reserved fields take up 2 + 1 = 3 bytes. They have to be visited even if
            // nobody reads them, or captainSkillResetDiamonds and all that follows would be read
            // from the wrong place.
            f(m.reserved1, "reserved");
            f(m.reserved2, "reserved");
            f(m.captainSkillResetDiamonds, "captain-skill_reset_diamonds");
            f(m.inviteLevel, "invite_level");
            f(m.giftStamina, "gift_stamina");
            f(m.freeCaptainSkillResets, "free_captain-skill_resets");
        } else if (m.result == 6) {
            f(m.account, "account");
            f(m.reason, "reason");
            f(m.text, "text");
            // Because until is unsigned, the mark for a permanent ban is also the largest possible
            // second count. It must be tested for before the value is turned into a date.
            f(m.until, "until");
        } else if (m.result == 7) {
            f(m.vxKey, "vxKey");
        } else if (m.result == 9) {
            f(m.error, "error");
        }
    }
};

class PktCS_ReqPlatformInfo : public Packet<PktCS_ReqPlatformInfo, 18> {
public:
    static constexpr char kClassName[] = "PktCS_ReqPlatformInfo";
    uint32_t platformType = 0;
    str32<65> token;  // without terminating zero
    str32<13> mac;    // without terminating zero
    static void fields(auto& m, auto& f) {
        f(m.platformType, "platform_type");
        f(m.token, "token");
        f(m.mac, "mac");
    }
};

class PktSC_AckPlatformInfo : public Packet<PktSC_AckPlatformInfo, 19> {
public:
    static constexpr char kClassName[] = "PktSC_AckPlatformInfo";
    static constexpr int kMaxSize = 92;
    int8_t result = 0;  // 1 success, 0 not yet available
    int64_t uin = 0;
    int64_t value = 0;
    strI32<64> token;
    // A result of 0 does not end this message: uin, value and token are visited in any case, so
    // result must be checked before they are used. The token is a strI32 here but a str32 in the
    // request, and the two types should not be swapped.
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.uin, "uin");
        f(m.value, "value");
        f(m.token, "token");
    }
};

// Has no field list of its own; the layout comes from the KeyUoidRequest base. A change to that
// base therefore changes the other messages built on it too.
class PktCS_ReqUserData : public cc::msg::KeyUoidRequest<PktCS_ReqUserData, 22> {
public:
    static constexpr char kClassName[] = "PktCS_ReqUserData";
};

class PktSC_AckUserData : public Packet<PktSC_AckUserData, 23> {
public:
    static constexpr char kClassName[] = "PktSC_AckUserData";
    static constexpr int kMaxSize = 168;
    int8_t result = 0;
    UserInfo userInfo;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        // The user data follows only a result of 0, the opposite of PktSC_AckGetAccount, where 1
        // announces the extra data. Its layout is that of UserInfo, so a field added to that
        // record also counts against the limit of 168.
        if (m.result != 0) return;
        f(m.userInfo, "user_info");
    }
};

class PktCS_EnterScene : public Packet<PktCS_EnterScene, 34> {
public:
    static constexpr char kClassName[] = "PktCS_EnterScene";
    uint32_t uoid = kNoSession;
    uint32_t key = kNoSession;
    uint8_t leave[1] = {};  // nonzero: leave; nothing follows
    uint8_t instance = 0;
    uint32_t stage = 0;
    uint8_t difficulty = 0;  // 0, 1, 2, or 3 for an event instance
    uint8_t friendSlot = 0;
    int64_t friendId = 0;
    int8_t friendValue = 0;
    uint8_t lineup[48] = {};  // six 8-byte card ids, one per lineup position
    static void fields(auto& m, auto& f) {
        // The uoid comes first here, while PktCS_ReqBindPlatAccount and the registration put the
        // key first. Both are uint32_t, so swapping the two lines would still compile and would
        // exchange the session values on the wire.
        f(m.uoid, "uoid");
        f(m.key, "key");
        f(m.leave, "leave");
        // A leave message is 4 + 4 + 1 = 9 bytes. An enter message adds 64 more, from instance to
        // lineup, for 73 in all. The flag is a one-element array, hence the index in the test.
        if (m.leave[0] != 0) return;
        f(m.instance, "instance");
        f(m.stage, "stage");
        f(m.difficulty, "difficulty");
        f(m.friendSlot, "friend_slot");
        f(m.friendId, "friend_id");
        f(m.friendValue, "friend_value");
        // Empty positions still take their 8 bytes, because the block has a fixed length and no
        // count. The card at position 2, counting from 0, starts at byte 16.
        f(m.lineup, "lineup");
    }
};

class PktCS_ReqBindPlatAccount : public Packet<PktCS_ReqBindPlatAccount, 145> {
public:
    static constexpr char kClassName[] = "PktCS_ReqBindPlatAccount";
    uint32_t key = kNoSession;
    uint32_t uoid = kNoSession;
    int8_t unbind = 0;  // 0 bind, 1 unbind
    int64_t accountId = 0;
    char accountName[36] = {};
    char authTicket[37] = {};
    // Binding and unbinding share one layout. The account name and ticket are visited for an
    // unbind too, so whatever the sender leaves in them is sent.
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.unbind, "unbind");
        f(m.accountId, "account_id");
        f(m.accountName, "account_name");
        f(m.authTicket, "auth_ticket");
    }
};

class PktSC_AckBindPlatAccount : public Packet<PktSC_AckBindPlatAccount, 146> {
public:
    static constexpr char kClassName[] = "PktSC_AckBindPlatAccount";
    static constexpr int kMaxSize = 8;
    int8_t result = 0;
    int32_t value = 0;
    static void fields(auto& m, auto& f) {
        f(m.result, "result");
        f(m.value, "value");
    }
};

using PktSC_AckCheckVersionIPktFactory = PktFactory<PktSC_AckCheckVersion>;
using PktSC_AckNoticeIPktFactory = PktFactory<PktSC_AckNotice>;
using PktSC_OpResultIPktFactory = PktFactory<PktSC_OpResult>;
using PktSC_AckGetAccountIPktFactory = PktFactory<PktSC_AckGetAccount>;
using PktSC_AckRegisterIPktFactory = PktFactory<PktSC_AckRegister>;
using PktSC_AckLoginIPktFactory = PktFactory<PktSC_AckLogin>;
using PktSC_AckPlatformInfoIPktFactory = PktFactory<PktSC_AckPlatformInfo>;
using PktSC_AckUserDataIPktFactory = PktFactory<PktSC_AckUserData>;
using PktSC_AckBindPlatAccountIPktFactory = PktFactory<PktSC_AckBindPlatAccount>;
