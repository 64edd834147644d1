"""Combat, instance, quest, achievement, raffle and stamina messages."""

from .family import CHECK_CODE, KEY_UOID, UOID_KEY, cs, fixed, sc
from .layout import (AtMost, Bytes, Count, Group, List, Nonzero, Rec, Repeat, SenderStops,
                     Switch, array, i8, i32, i64, is_, is_not, raw, str8, u8, u16, u32, when)
from .records import COMBAT_MEMBER_SIZE, DROP_NOTICE_SIZE, sizes_of, strlen


def result_only(msg_id, name, max_size=4):
    return sc(msg_id, name, (i8("result"),), fixed(1), max_size)


def combat_request_size(v):
    if v["has_choice"] == b"\0":
        size = 9
    elif v["choice_kind"]:
        size = 10
    else:
        size = v["target_count"] + 11
    return size + (49 if v["has_team"] != b"\0" else 1)


def eventfb_com_size(v):
    # The sender's rule: only the result when it is not 0.
    if v["result"] != 0:
        return 1
    return 2 + sum(strlen(e, "text") + 7 for e in v["entries"])


MESSAGES = (
    cs(35, "PktCS_ReqCombat", (
        *KEY_UOID,
        raw("has_choice", 1, "nonzero: the choice fields follow"),
        Switch("has_choice", ((Nonzero(), (
            u8("choice_kind", "0: a target list follows"),
            when("choice_kind", is_(0),
                 *array("target_count", "uint8", 5, "targets", u8("target"))),
        )),)),
        raw("has_team", 1, "nonzero: the lineup follows"),
        Switch("has_team", ((Nonzero(), (raw("lineup", 48, "six 8-byte card ids"),)),)),
    ), combat_request_size),

    sc(36, "PktSC_AckCombat", (
        i8("result"),
        Repeat("values", 5, u8("value")),
        Count("round_count", "uint8", 30),
        raw("value", 2),
        List("rounds", "round_count", Rec("round", "ComBat_Round_t")),
        # Decision: the combat members (Combat_Member_t) and the drop notice
        # (Dropout_Notify_t) are raw runs of their stated sizes.
        *array("record_count", "uint8", 12, "records", Bytes("member", COMBAT_MEMBER_SIZE)),
        raw("trailer", DROP_NOTICE_SIZE, "the drop notice"),
        u8("value_A"),
        u8("value_B"),
        i32("value_C"),
        i32("value_D"),
    ), lambda v: 9 + sizes_of("ComBat_Round_t", v["rounds"]) + 18 * v["record_count"] + 68,
        40652),

    cs(49, "PktCS_ReqCombatStatement", (*KEY_UOID, raw("flag", 1)), fixed(9)),

    sc(50, "PktSC_CombatStatement", (
        i32("value_1"),
        u32("value_2"),
        *array("count", "uint8", 60, "items", Bytes("item", 8)),
    ), lambda v: 8 * v["count"] + 9, 492),

    cs(59, "PktCS_ReqCombatInvite", UOID_KEY, fixed(8)),

    sc(60, "PktSC_AckCombatInvite", (
        i8("result"),
        when("result", is_(0),
             *array("count", "uint8", 118, "friends", Rec("friend", "friend_card_info")),
             *array("count_2", "uint8", 118, "helpers", Rec("helper", "friend_card_info"))),
    ), lambda v: (3 + sizes_of("friend_card_info", v["friends"])
                  + sizes_of("friend_card_info", v["helpers"])) if v["result"] == 0 else 1,
        21480),

    cs(37, "PktCS_Reqfbstatus", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(38, "PktSC_Ackfbstatus", (
        i8("result"),
        when("result", is_(0),
             *array("count", "uint8", 99, "instances", Rec("instance", "FbInfo"))),
        CHECK_CODE,
    ), lambda v: (2 + sizes_of("FbInfo", v["instances"]) + 4) if v["result"] == 0 else 5,
        385712),

    cs(39, "PktCS_ReqEventfbstate", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(40, "PktSC_AckEventfbState", (
        i8("result"),
        when("result", is_(0),
             *array("count", "uint8", 64, "instances", Rec("instance", "EventFbInfo"))),
        CHECK_CODE,
    ), lambda v: (2 + sizes_of("EventFbInfo", v["instances"]) + 4) if v["result"] == 0 else 5,
        85768),

    cs(41, "PktCS_ReqEventfbcomstate", KEY_UOID, fixed(8)),

    # The one asymmetric message: the receiver reads the result and the count always,
    # the sender writes only the result when it is not 0 (a server reporting an error
    # therefore sends a zero count as well).
    sc(42, "PktSC_AckEventfbComState", (
        i8("result"),
        SenderStops("result", is_not(0), "asymmetric: see above"),
        *array("count", "uint8", 64, "entries", Group("entry", (
            u8("value_1"),
            u8("value_2"),
            u32("value_3"),
            str8("text", 31),
        ))),
    ), eventfb_com_size, 2052),

    cs(26, "PktCS_ReqQuestInfo", (*KEY_UOID, CHECK_CODE), fixed(12)),

    # No size is stated for the lists themselves.
    sc(27, "PktSC_AckQuestInfo", (
        i8("result", "0: lists follow"),
        when("result", is_(0),
             *array("first_count", "uint8", 8, "first_list", Group("entry", (
                 Rec("quest", "ClientQuestData"),
                 u32("value"),
             ))),
             *array("second_count", "uint32", 800, "second_list",
                    Rec("quest", "ClientQuestData"))),
        CHECK_CODE,
    ), lambda v: None if v["result"] == 0 else 5, 118824),

    cs(57, "PktCS_ReqObtainQuestPrize", (*UOID_KEY, u32("quest_id")), fixed(12)),

    sc(58, "PktSC_AckObtainQuestPrize", (
        i8("result"),
        when("result", is_(0), u32("reward_id"), u8("reward_value"), u16("reward_count")),
    ), lambda v: 8 if v["result"] == 0 else 1, 12),

    cs(147, "PktCS_ReqAchievementInfo", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(148, "PktSC_AckAchievementInfo", (
        i8("result"),
        when("result", is_(0),
             *array("count", "uint32", 400, "achievements",
                    Rec("achievement", "ClientAchievementData"))),
        u32("value"),
        CHECK_CODE,
    ), lambda v: (5 + sizes_of("ClientAchievementData", v["achievements"]) + 8)
        if v["result"] == 0 else 9, 72016),

    cs(149, "PktCS_ReqAchievementPrize", (*UOID_KEY, u32("achievement_id")), fixed(12)),

    sc(150, "PktSC_AckAchievementPrize", (
        i8("result"),
        when("result", is_(0), u32("achievement_id"), u8("value_1"), i32("value_2")),
    ), lambda v: 10 if v["result"] == 0 else 1, 16),

    cs(63, "PktCS_ReqGetAward", (*KEY_UOID, i8("raffle_kind"), i8("value")), fixed(10)),

    # The awards follow every result that is not above 1 (the stated size rule).
    sc(64, "PktSC_AckGetAward", (
        i8("result", "0 and 1 carry awards"),
        # Decision: at most 10 award records.
        when("result", AtMost(1), *array("count", "uint8", 10, "awards", Bytes("award", 19))),
    ), lambda v: 1 if v["result"] > 1 else 19 * v["count"] + 2, 192),

    cs(65, "PktCS_ReqIncreasePhysical", UOID_KEY, fixed(8)),

    sc(66, "PktSC_AckIncreasePhysical", (
        i8("result"),
        when("result", is_(0),
             u16("stamina_limit"),
             u16("stamina"),
             u32("value_1"),
             u32("value_2"),
             u32("value_3")),
    ), lambda v: 17 if v["result"] == 0 else 1, 20),

    cs(67, "PktCS_ReqBuyPhyStr", UOID_KEY, fixed(8)),
    result_only(68, "PktSC_AckBuyPhyStr"),

    cs(105, "PktCS_ReqEachOtherPhysical", (
        *UOID_KEY,
        i64("friend_id"),
        u8("direction", "gift or receive"),
    ), fixed(17)),

    sc(106, "PktSC_AckEachOtherPhy", (
        i8("result", "1 and 2 are the two successes"),
        when("result", is_(1, 2), u32("value_1"), u32("value_2"), i64("friend_id")),
    ), lambda v: 17 if v["result"] in (1, 2) else 1, 20),
)
