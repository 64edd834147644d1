"""Friend, invitation and mail messages."""

from .family import CHECK_CODE, KEY_UOID, UOID_KEY, cs, fixed, sc
from .layout import (Count, Group, List, Raw, Rec, Repeat, Switch, array, i8, i64, is_,
                     is_not, raw, u8, u16, u32, i32, when)
from .records import sizes_of, strlen


def result_only(msg_id, name, max_size=4):
    return sc(msg_id, name, (i8("result"),), fixed(1), max_size)


MESSAGES = (
    cs(32, "PktCS_ReqFriendInfo", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(33, "PktSC_AckFriendInfo", (
        i8("result"),
        when("result", is_(0), *array("count", "uint8", 118, "friends", Group("entry", (
            Rec("friend", "friend_card_info"),
            raw("extra_1", 6),
            raw("extra_2", 6),
        )))),
        CHECK_CODE,
    ), lambda v: (2 + sum(strlen(e["friend"], "name") + 74 for e in v["friends"]) + 4)
        if v["result"] == 0 else 5, 10744),

    cs(51, "PktCS_ReqAddFriendList", (*UOID_KEY, CHECK_CODE), fixed(12)),

    sc(52, "PktSC_AckAddFriendList", (
        i8("result"),
        when("result", is_(0),
             *array("count", "uint8", 30, "requests", Rec("request", "friend_card_info"))),
        CHECK_CODE,
    ), lambda v: (2 + sum(strlen(e, "name") + 62 for e in v["requests"]) + 4)
        if v["result"] == 0 else 5, 2736),

    cs(53, "PktCS_ReqUpdateFriend", (
        i8("operation", "0 add, 1 delete"),
        *UOID_KEY,
        i64("friend_id"),
    ), fixed(17)),

    sc(54, "PktSC_AckUpdateFriend", (
        i8("result", "0 added, 1 deleted"),
        when("result", is_(0, 1), i64("friend_id")),
    ), lambda v: 9 if v["result"] in (0, 1) else 1, 12),

    cs(55, "PktCS_ReqIfAgreeFriend", (
        *UOID_KEY,
        raw("decision", 4, "the 32-bit value 0 or 1"),
        i64("requester_id"),
    ), fixed(20)),

    sc(56, "PktSC_AckIfAgreeFriend", (
        i8("result"),
        when("result", is_(0, 1), i64("requester_id")),
    ), lambda v: 9 if v["result"] in (0, 1) else 1, 12),

    cs(141, "PktCS_ReqBuyFriendUplimit", KEY_UOID, fixed(8)),

    sc(142, "PktSC_AckBuyFriendUplimit", (
        i8("result"),
        Repeat("values", 4, u16("value")),
        u8("value"),
    ), fixed(10), 12),

    cs(107, "PktCS_ReqInviteFriendInfo", KEY_UOID, fixed(8)),

    sc(108, "PktSC_AckInviteFriendInfo", (
        i8("result"),
        when("result", is_(0),
             raw("flag", 1),
             raw("block_1", 24),
             when("flag", is_(0), raw("block_2", 12)),
             raw("prize_states", 13),
             u16("value")),
    ), lambda v: (41 if v["flag"] != b"\0" else 53) if v["result"] == 0 else 1, 56),

    cs(109, "PktCS_ReqInvitePrize", (
        *KEY_UOID,
        u8("mode", "0 invite a player, 1 claim a prize"),
        Switch("mode", ((is_(0), (i64("user_id"),)),), (u32("prize_id"),)),
    ), lambda v: 17 if v["mode"] == 0 else 13),

    sc(110, "PktSC_AckInvitePrize", (
        i8("result"),
        when("result", is_(0),
             u32("golds_added"),
             u32("diamonds_added"),
             Raw("card", "card"),
             u32("prize_id"),
             u8("value")),
    ), lambda v: 59 if v["result"] == 0 else 1, 60),

    cs(111, "PktCS_ReqEmailMsgInfo", (*KEY_UOID, u32("value")), fixed(12)),

    sc(112, "PktSC_AckEmailMsgInfo", (
        i8("result", "1: the lists follow"),
        when("result", is_(1),
             Count("message_count", "uint8", 30),
             Count("system_count", "uint8", 30),
             List("messages", "message_count", Rec("message", "sendMsgInfo")),
             List("system_mails", "system_count", Rec("system_mail", "SystemEmailData"))),
        u32("version"),
    ), lambda v: (3 + sizes_of("sendMsgInfo", v["messages"])
                  + sizes_of("SystemEmailData", v["system_mails"]) + 4)
        if v["result"] == 1 else 5, 26588),

    cs(113, "PktCS_ReqSendEmailMsg", (*KEY_UOID, Rec("message", "ClientSendMsg")),
       lambda v: strlen(v["message"], "text") + 28),

    result_only(114, "PktSC_AckSendEmailMsg"),

    cs(115, "PktCS_ReqHandlerEmail", (
        *KEY_UOID,
        u8("mail_kind", "0 friend message, 1 system mail"),
        raw("mail_id", 8),
    ), fixed(17)),

    sc(116, "PktSC_AckHandlerEmail", (
        i8("result"),
        when("result", is_(0), u8("mail_kind"), raw("mail_id", 8)),
    ), lambda v: 10 if v["result"] == 0 else 1, 12),

    cs(117, "PktCS_ReqDrawEmailInfo", (*KEY_UOID, u8("mail_kind"), raw("mail_id", 8)), fixed(17)),

    sc(118, "PktSC_AckDrawEmailInfo", (
        i8("result", "0 drawn, 1 already drawn"),
        when("result", is_(0),
             u8("mail_kind"),
             raw("mail_id", 8),
             u8("gift_kind"),
             when("gift_kind", is_not(3, 4), i32("amount"), u32("extra"))),
    ), lambda v: (11 if v["gift_kind"] in (3, 4) else 19) if v["result"] == 0 else 1, 20),
)
