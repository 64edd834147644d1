"""Arena messages and the loot family (defined and decodable; this client sends no loot
request and handles no loot answer)."""

from .family import CHECK_CODE, KEY_UOID, cs, fixed, sc
from .layout import (Bytes, Group, Raw, Rec, Repeat, array, i8, i32, i64, is_not, raw, str8,
                     u8, u16, u32, when)
from .records import size_of, strlen


def result_only(msg_id, name, max_size=4, registered=True):
    return sc(msg_id, name, (i8("result"),), fixed(1), max_size, registered)


def arena_list_size(v):
    if v["state"] == (3).to_bytes(4, "little"):
        return 8
    return (243 + 12 * v["first_count"]
            + sum(strlen(o, "name") + 29 for o in v["opponents"]))


MESSAGES = (
    cs(119, "PktCS_ReqArenaGetList", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(120, "PktSC_AckArenaGetList", (
        raw("state", 4, "an int32; 3: nothing but the check code follows"),
        when("state", is_not(3),
             *array("first_count", "uint8", 6, "first_list", Bytes("entry", 12)),
             Repeat("values_1", 4, u32("value")),
             u16("value_1"),
             Repeat("values_2", 2, u8("value")),
             u32("value_2"),
             raw("block_1", 16),
             *array("opponent_count", "uint8", 5, "opponents", Group("opponent", (
                 Rec("record", "ArenaRecordBase"),
                 str8("name", 12),
             ))),
             Repeat("values_3", 2, u32("value")),
             raw("block_2", 48),
             u8("value_3"),
             Repeat("values_4", 3, u32("value")),
             raw("block_3", 124)),
        CHECK_CODE,
    ), arena_list_size, 552),

    cs(121, "PktCS_ReqArenaGetRecords", (*KEY_UOID, raw("record_id", 8)), fixed(16)),

    # Decoded in full whatever the result.
    sc(122, "PktSC_AckArenaGetRecords", (
        i8("result"),
        raw("record_id", 8),
        Rec("combat", "PvPCombatInfo"),
    ), lambda v: size_of("PvPCombatInfo", v["combat"]) + 9, 40604),

    cs(123, "PktCS_ReqArenaGetTimeReward", KEY_UOID, fixed(8)),

    sc(124, "PktSC_AckArenaGetTimeReward", (u8("result"), i32("value")), fixed(5), 8),

    cs(125, "PktCS_ReqArenaGetMarkRewardList", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(126, "PktSC_AckArenaGetMarkRewardList", (
        u8("result", "3: no list"),
        when("result", is_not(3),
             *array("count", "uint8", 32, "rewards", Bytes("reward", 140))),
        CHECK_CODE,
    ), lambda v: 5 if v["result"] == 3 else 140 * v["count"] + 6, 4488),

    cs(127, "PktCS_ReqArenaGetMarkReward", (*KEY_UOID, u8("reward_index")), fixed(9)),

    sc(128, "PktSC_AckArenaGetMarkReward", (
        raw("value_1", 4),
        raw("value_2", 4),
        i32("value_3"),
        i32("value_4"),
        u32("value_5"),
        u32("value_6"),
        u32("value_7"),
    ), fixed(28), 28),

    cs(129, "PktCS_ReqArenaEnter", (
        *KEY_UOID,
        raw("arena_type", 4, "an int32"),
        i8("value"),
        raw("lineup", 48, "six 8-byte card ids"),
        u8("captain", "lineup position of the captain"),
    ), fixed(62)),

    sc(130, "PktSC_AckArenaEnter", (
        raw("value_1", 4),
        raw("value_2", 4),
        raw("value_3", 4),
        Rec("combat", "PvPCombatInfo"),
        Repeat("values_1", 3, u16("value")),
        Repeat("values_2", 3, u32("value")),
        u8("value_4"),
        raw("block_1", 78),
        Repeat("values_3", 2, u32("value")),
        u8("value_5"),
        raw("block_2", 78),
    ), lambda v: size_of("PvPCombatInfo", v["combat"]) + 196, 40788),

    cs(131, "PktCS_ReqArenaEncouragement", (*KEY_UOID, u8("encouragement_type")), fixed(9)),

    sc(132, "PktSC_AckArenaEncouragement", (
        u8("value_1"),
        u8("value_2"),
        i32("value_3"),
        i32("value_4"),
        u8("value_5"),
        u8("value_6"),
        u32("value_7"),
    ), fixed(16), 20),

    cs(133, "PktCS_ReqArenaBuySeizeCount", (
        *KEY_UOID,
        u8("count", "attack attempts to buy"),
    ), fixed(9)),

    sc(134, "PktSC_AckArenaBuySeizeCount", (
        u8("value_1"),
        u8("value_2"),
        u32("value_3"),
        u32("value_4"),
        i32("value_5"),
    ), fixed(14), 16),

    cs(135, "PktCS_ReqArenaCurStatus", KEY_UOID, fixed(8)),

    # Decision: maximum 4.
    sc(136, "PktSC_AckArenaCurStatus", (u8("status"),), fixed(1), 4),

    cs(137, "PktCS_ReqArenaCurTeam", KEY_UOID, fixed(8)),

    sc(138, "PktSC_AckArenaCurTeam", (
        *array("count", "uint8", 6, "cards", Raw("card", "card_id")),
    ), lambda v: 8 * v["count"] + 1, 52),

    # -- loot: the session pair is key then uoid, as in every arena request ------------
    cs(93, "PktCS_ReqLootCount", KEY_UOID, fixed(8)),

    sc(94, "PktSC_AckLootCount", (i8("value_1"), i8("value_2"), u32("value_3")), fixed(6), 8),

    cs(95, "PktCS_ReqBuyLootCount", KEY_UOID, fixed(8)),

    result_only(96, "PktSC_AckBuyLootCount"),

    cs(97, "PktCS_ReqSelectLootAim", (*KEY_UOID, i8("value_1"), u8("value_2")), fixed(10)),

    sc(98, "PktSC_AckSelectLootAim", (
        i8("value"),
        *array("count", "uint8", 10, "aims", Bytes("aim", 50)),
    ), lambda v: 50 * v["count"] + 2, 504),

    cs(99, "PktCS_ReqLoot", (
        *KEY_UOID,
        i64("target"),
        i8("value_1"),
        u8("value_2"),
        raw("block", 40),
    ), fixed(58)),

    sc(100, "PktSC_AckLoot", (
        i8("result"),
        Rec("statement", "LootStatement"),
    ), lambda v: 1 + size_of("LootStatement", v["statement"]), 40624),

    cs(101, "PktCS_ReqCompareLootTeam", (*KEY_UOID, i64("target")), fixed(16)),

    sc(102, "PktSC_AckCompareLootTeam", (
        i8("result"),
        Rec("team", "LootTeamInfo"),
    ), lambda v: 1 + size_of("LootTeamInfo", v["team"]), 120),

    cs(103, "PktCS_ReqLootLineUp", (*KEY_UOID, raw("value", 5)), fixed(13)),

    # The class exists but is not registered: an incoming 104 is rejected. No maximum
    # is stated for it.
    result_only(104, "PktSC_AckLootLineUp", max_size=None, registered=False),
)
