"""Account and session messages: version check, account, registration, login, platform
information, user data, entering a scene, binding a channel account, server notices."""

from .family import KEY_UOID, UOID_KEY, cs, fixed, sc
from .layout import Raw, Switch, i8, i32, i64, is_, raw, str8, str16, str32, u8, u16, u32, when
from .layout import Str
from .records import strlen

MESSAGES = (
    cs(0, "PktCS_ReqCheckVersion", (u32("version"),), fixed(4)),

    # The value comes first, then the state byte.
    sc(1, "PktSC_AckCheckVersion", (
        u32("value"),
        i8("state", "-1: the client must be updated"),
    ), fixed(5), 8),

    sc(2, "PktSC_AckNotice", (
        str8("title", 51),
        u8("kind"),
        str16("text", 1020),
    ), lambda v: strlen(v, "title") + strlen(v, "text") + 4, 1080),

    sc(3, "PktSC_OpResult", (i32("result"),), fixed(4), 4),

    cs(10, "PktCS_ReqGetAccount", (
        i64("uin"),
        u32("platform_type"),
        u8("account_type", "0 quick login, 1 own account, 2 channel login"),
        raw("name", 32, "zero-padded"),
    ), fixed(45)),

    sc(11, "PktSC_AckGetAccount", (
        i8("result", "1: an account exists"),
        when("result", is_(1), raw("uuid", 16)),
    ), lambda v: 17 if v["result"] == 1 else 1, 20),

    cs(12, "PktCS_ReqRegister", (
        raw("uuid", 16),
        str8("passWord", 33),
        str8("mac", 13),
        str8("userName", 17),
        i32("vocation"),
        u32("key"),
        u32("uoid"),
        i64("uin"),
        str32("session", 65),
        u32("platform_type"),
        str32("path_number", 9),
        i8("account_login"),
        raw("account_name", 36, "zero-padded"),
        raw("auth_ticket", 37, "zero-padded"),
    ), lambda v: (strlen(v, "session") + strlen(v, "path_number") + strlen(v, "passWord")
                  + strlen(v, "mac") + strlen(v, "userName") + 125)),

    # Result 2 is success, as the answer handlers read it; the layout does not depend on
    # the result.
    sc(13, "PktSC_AckRegister", (
        i8("result"),
        u32("key"),
        u32("uoid"),
        i32("error"),
    ), fixed(13), 16),

    cs(14, "PktCS_ReqLogin", (
        raw("uuid", 16),
        str8("passWord", 33),
        str32("session", 65),
        str32("path_number", 9),
        u8("login_type", "0 plain, 1 fresh own-account login, 2 re-login"),
        u32("key"),
        when("login_type", is_(1), raw("auth_ticket", 37, "zero-padded")),
    ), lambda v: (strlen(v, "passWord") + strlen(v, "session") + strlen(v, "path_number") + 30
                  + (37 if v["login_type"] == 1 else 0))),

    sc(15, "PktSC_AckLogin", (
        i8("result"),
        Switch("result", (
            (is_(0), (
                u32("key"),
                u32("uoid"),
                u32("login_time"),
                raw("in_combat", 1),
                u16("raffle_friend_count"),
                u16("raffle_diamonds"),
                u16("ten-raffle_diamonds"),
                u16("reserved_1"),
                u8("reserved_2"),
                i32("captain-skill_reset_diamonds"),
                u32("invite_level"),
                u32("gift_stamina"),
                u32("free_captain-skill_resets"),
            )),
            (is_(6), (
                i64("account"),
                u8("reason"),
                raw("text", 16),
                u32("until", "0xFFFFFFFF: permanent"),
            )),
            (is_(7), (u32("vxKey"),)),
            (is_(9), (i32("error_detail"),)),
        )),
    ), lambda v: {0: 39, 6: 30, 7: 5, 9: 5}.get(v["result"], 1), 84),

    cs(18, "PktCS_ReqPlatformInfo", (
        u32("platform_type"),
        str32("token", 65),
        str32("mac", 13),
    ), lambda v: strlen(v, "token") + strlen(v, "mac") + 12),

    sc(19, "PktSC_AckPlatformInfo", (
        i8("result", "1 success, 0 not yet available"),
        i64("uin"),
        i64("value"),
        # A signed 32-bit length: a negative one stops decoding like one above capacity.
        # The token travels without its zero, as in the requests.
        Str("token", "int32", 64, False),
    ), lambda v: strlen(v, "token") + 21, 92),

    cs(22, "PktCS_ReqUserData", KEY_UOID, fixed(8)),

    sc(23, "PktSC_AckUserData", (
        i8("result"),
        when("result", is_(0), Raw("user_info", "UserInfo")),
    ), lambda v: 165 if v["result"] == 0 else 1, 168),

    cs(34, "PktCS_EnterScene", (
        *UOID_KEY,
        raw("leave", 1, "nonzero: leave, nothing follows"),
        when("leave", is_(0),
             u8("instance"),
             u32("stage"),
             u8("difficulty"),
             u8("friend_slot"),
             i64("friend_id"),
             i8("friend_value"),
             raw("lineup", 48, "six 8-byte card ids")),
    ), lambda v: 9 if v["leave"] != b"\0" else 73),

    cs(145, "PktCS_ReqBindPlatAccount", (
        *KEY_UOID,
        i8("unbind"),
        i64("account_id"),
        raw("account_name", 36, "zero-padded"),
        raw("auth_ticket", 37, "zero-padded"),
    ), fixed(90)),

    sc(146, "PktSC_AckBindPlatAccount", (i8("result"), i32("value")), fixed(5), 8),
)
