"""The records the messages carry: packed byte images and records encoded field by field.

Size formulas are the stated ones, written beside each record; `size_of` evaluates them
so that message formulas can use the sizes of the records inside them.
"""

from .layout import (Bytes, Count, List, Raw, RawRecord, Rec, Record, Repeat, array, i8, i32,
                     i64, is_, raw, str8, str16, u8, u32, when)


def strlen(value, name):
    """Length of a text field's body as it travels."""
    return len(value[name])


def size_of(record, value):
    return RECORDS[record].size(value)


def sizes_of(record, values):
    return sum(size_of(record, v) for v in values)


# -- packed records (one byte image each) ---------------------------------------------

USER_INFO = RawRecord("UserInfo", 164, (
    (0, 8, "user_id", "uint64"),
    (8, 1, "level", "uint8"),
    (9, 17, "player_name", "bytes"),           # zero-terminated
    (26, 4, "experience", "uint32"),
    (30, 4, "experience_figure", "uint32"),
    (34, 4, "golds", "int32"),
    (38, 4, "diamonds", "int32"),
    (42, 2, "stamina", "uint16"),
    (44, 2, "stamina_limit", "uint16"),
    (46, 2, "leadership_limit", "uint16"),
    (48, 2, "leadership", "uint16"),
    (50, 4, "gold-info_value", "uint32"),
    (54, 14, "further_counters", "bytes"),
    (68, 24, "stamina-purchase_counters", "bytes"),   # six uint32
    (92, 8, "bag-purchase_counters", "bytes"),        # four uint16
    (100, 1, "bag-purchase_value", "uint8"),
    (101, 4, "peerage_value_1", "uint32"),
    (105, 1, "peerage_flag", "uint8"),
    (106, 4, "peerage_value_2", "uint32"),
    (110, 4, "peerage_value_3", "uint32"),
    (114, 1, "peerage_award_taken", "uint8"),
    (115, 1, "loot_counter_1", "uint8"),
    (116, 2, "loot_counter_2", "uint16"),
    (118, 2, "first_friend_stamina-gift_counter", "uint16"),
    (120, 2, "second_friend_stamina-gift_counter", "uint16"),
    (122, 12, "further_values_1", "bytes"),
    (134, 4, "used_free_captain-skill_resets", "uint32"),
    (138, 5, "further_values_2", "bytes"),     # 0xFF when unset
    (143, 4, "perfect_chips", "uint32"),
    (147, 8, "friend-limit_purchase_counters", "bytes"),  # four uint16
    (155, 1, "friend-limit_purchase_value", "uint8"),
    (156, 4, "achievement_points", "int32"),
    (160, 4, "further_values_3", "bytes"),
))

CARD_ID = RawRecord("card_id", 8, ((0, 8, "id", "bytes"),),
                    note="all bytes 0xFF: no card")

CARD = RawRecord("card", 45, (
    (0, 8, "card_id", "bytes"),
    (8, 2, "card_table_id", "uint16"),
    (10, 2, "level", "uint16"),
    (12, 4, "card_value_1", "int32"),
    (16, 2, "card_value_2", "uint16"),
    (18, 4, "combat_value_1", "int32"),
    (22, 4, "combat_value_2", "int32"),
    (26, 4, "captain_skill", "int32"),        # -1: none
    (30, 4, "learned_skill", "int32"),        # -1: none
    (34, 4, "combat_value_3", "int32"),
    (38, 4, "combat_value_4", "int32"),
    (42, 1, "value", "uint8"),
    (43, 2, "final_value", "uint16"),
))

EQUIPMENT = RawRecord("equipment", 25)

CHIP = RawRecord("chip", 15, (
    (0, 2, "chip_id", "int16"),
    (2, 13, "rest", "bytes"),
))

# Decision: the team record is kept as a raw run of its stated size; the accessors the
# handlers need come with their own work.
TEAM = RawRecord("team", 43, note="raw run: inner layout not itemised")

# Decision: the fusion result's inner parts are raw runs of their stated sizes.
FUSION = RawRecord("BasicCardInfo", 2076, (
    (0, 8, "card_id", "bytes"),
    (8, 19, "card_state", "bytes"),
    (27, 2040, "card_ids", "bytes"),          # 255 card ids, empty entries all 0xFF
    (2067, 9, "further", "bytes"),
))

RAW_RECORDS = {r.name: r for r in (USER_INFO, CARD_ID, CARD, EQUIPMENT, CHIP, TEAM, FUSION)}

CARD_ID_NODE = Raw("card_id", "card_id")

# Decision: the combat member (18 bytes, Combat_Member_t) and the drop notice (57 bytes,
# Dropout_Notify_t) are raw runs of their stated sizes.
COMBAT_MEMBER_SIZE = 18
DROP_NOTICE_SIZE = 57

# -- records encoded field by field ---------------------------------------------------

COMBAT_ACTION = Record("Combat_Action_t", (
    u32("actor"),
    u8("kind"),
    # Decision: at most 6 effects per action.
    *array("effect_count", "uint8", 6, "effects", Bytes("effect", 7)),
    u8("follow-up_flag"),
    when("follow-up_flag", is_(1), raw("follow-up", 7)),
), size=lambda v: 7 * v["effect_count"] + 7 + (7 if v["follow-up_flag"] == 1 else 0))

COMBAT_ROUND = Record("ComBat_Round_t", (
    *array("action_count", "uint8", 24, "actions", Rec("action", "Combat_Action_t")),
), size=lambda v: 1 + sizes_of("Combat_Action_t", v["actions"]))

PVP_COMBAT = Record("PvPCombatInfo", (
    str8("opponent_name", 17),
    u8("value_1"),
    i8("value_2"),
    *array("round_count", "uint8", 30, "rounds", Rec("round", "ComBat_Round_t")),
    *array("record_count", "uint8", 12, "records", Bytes("member", COMBAT_MEMBER_SIZE)),
), size=lambda v: (strlen(v, "opponent_name") + 4 + sizes_of("ComBat_Round_t", v["rounds"])
                   + 18 * v["record_count"] + 1))

QUEST = Record("ClientQuestData", (
    u32("quest_id"),
    Repeat("texts", 4, str8("text", 31)),
    u8("value_1", "reward type"),
    u32("value_2"),
    u8("value_3"),
    u32("value_4"),
    u32("value_5"),
    u8("value_6", "prize flag: 1 = the prize can be taken"),
), size=lambda v: sum(len(t) for t in v["texts"]) + 23)

ACHIEVEMENT = Record("ClientAchievementData", (
    u32("achievement_id"),
    Repeat("texts", 4, str8("text", 31)),
    u8("value_1"),
    u32("value_2"),
    u8("value_3"),
    str8("text_5", 31),
    u8("value_4"),
    u32("value_5"),
    u32("value_6"),
    u8("value_7"),
), size=lambda v: sum(len(t) for t in v["texts"]) + strlen(v, "text_5") + 25)

FB_STAGE = Record("FbStage", (
    raw("stage_id", 2, "an int16"),
    str8("name", 49),
    raw("value_1", 1),
    raw("value_2", 1),
    u8("value_3"),
    u8("value_4"),
    raw("value_5", 4),
    raw("value_6", 2),
), size=lambda v: strlen(v, "name") + 13)

FB_INFO = Record("FbInfo", (
    u8("instance_id"),
    str8("name", 49),
    u8("state"),
    # One stage count per difficulty, all three before the three lists.
    Count("stage_count_0", "uint8", 20),
    Count("stage_count_1", "uint8", 20),
    Count("stage_count_2", "uint8", 20),
    List("stages_0", "stage_count_0", Rec("stage", "FbStage")),
    List("stages_1", "stage_count_1", Rec("stage", "FbStage")),
    List("stages_2", "stage_count_2", Rec("stage", "FbStage")),
), size=lambda v: (strlen(v, "name") + 6 + sizes_of("FbStage", v["stages_0"])
                   + sizes_of("FbStage", v["stages_1"]) + sizes_of("FbStage", v["stages_2"])))

EVENT_STAGE = Record("EventFbStage", (
    raw("stage_id", 2),
    str8("name", 49),
    u8("value_1"),
    u8("value_2"),
    raw("value_3", 4),
    raw("value_4", 1),
), size=lambda v: strlen(v, "name") + 10)

EVENT_FB_INFO = Record("EventFbInfo", (
    u8("instance_id"),
    str8("name", 49),
    u8("value_1"),
    u32("value_2"),
    # A signed count: a negative one is 0.
    *array("stage_count", "int8", 20, "stages", Rec("stage", "EventFbStage")),
), size=lambda v: strlen(v, "name") + 8 + sizes_of("EventFbStage", v["stages"]))

FRIEND_CARD = Record("friend_card_info", (
    i64("user_id"),
    u32("value"),
    str8("name", 17),
    u8("value_1"),
    u8("value_2"),
    u8("value_3"),
    u8("value_4"),
    Raw("card", "card"),
), size=lambda v: strlen(v, "name") + 62)

SEND_MSG = Record("sendMsgInfo", (
    raw("mail_id", 8),
    i64("sender_id"),
    str8("sender_name", 17),
    str16("text", 401),
    u8("value_1"),
    u8("value_2"),
    u32("value_3"),
    u32("value_4"),
    u8("value_5"),
    u32("value_6"),
), size=lambda v: strlen(v, "sender_name") + strlen(v, "text") + 34)

SYSTEM_MAIL = Record("SystemEmailData", (
    raw("mail_id", 8),
    str16("text", 401),
    u8("value_1"),
    u8("value_2"),
    i64("value_3"),
    i32("value_4"),
    u32("value_5"),
    u8("value_6"),
    u32("value_7"),
), size=lambda v: strlen(v, "text") + 33)

CLIENT_SEND_MSG = Record("ClientSendMsg", (
    i64("friend_id"),
    str16("text", 401),
    u8("value_1"),
    u8("value_2"),
    u32("value_3"),
    u32("value_4"),
), size=lambda v: strlen(v, "text") + 20)

ARENA_RECORD = Record("ArenaRecordBase", (
    raw("opponent_id", 8),
    u32("value_1"),
    raw("value_2", 4),
    raw("value_3", 4),
    u32("value_4"),
    u32("value_5"),
), size=lambda v: 28)

LOOT_STATEMENT = Record("LootStatement", (
    str8("name", 19),
    i32("value_1"),
    u8("value_2"),
    Rec("combat", "PvPCombatInfo"),
), size=lambda v: strlen(v, "name") + 6 + size_of("PvPCombatInfo", v["combat"]))

LOOT_TEAM = Record("LootTeamInfo", (
    str8("name", 17),
    u8("value_1"),
    u32("value_2"),
    u32("value_3"),
    # Decision: at most 7 team entries.
    *array("count", "uint8", 7, "entries", Bytes("entry", 13)),
), size=lambda v: strlen(v, "name") + 11 + 13 * v["count"])

RECORDS = {r.name: r for r in (
    COMBAT_ACTION, COMBAT_ROUND, PVP_COMBAT, QUEST, ACHIEVEMENT, FB_STAGE, FB_INFO,
    EVENT_STAGE, EVENT_FB_INFO, FRIEND_CARD, SEND_MSG, SYSTEM_MAIL, CLIENT_SEND_MSG,
    ARENA_RECORD, LOOT_STATEMENT, LOOT_TEAM)}
