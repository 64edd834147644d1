"""Card, team, equipment, chip, captain-skill, bag and military-rank messages."""

from .family import CHECK_CODE, KEY_UOID, UOID_KEY, cs, fixed, sc
from .layout import Bytes, Raw, array, i8, i16, i32, is_, raw, u8, u16, u32, when
from .records import CARD_ID_NODE

CARD_ID = CARD_ID_NODE


def card_id(name):
    return Raw(name, "card_id")


def result_only(msg_id, name, max_size=4):
    return sc(msg_id, name, (i8("result"),), fixed(1), max_size)


MESSAGES = (
    cs(24, "PktCS_ReqCardInfo", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(25, "PktSC_AckCardInfo", (
        i8("result"),
        when("result", is_(0), *array("count", "uint8", 255, "cards", Raw("card", "card"))),
        CHECK_CODE,
    ), lambda v: 45 * v["count"] + 6 if v["result"] == 0 else 5, 11484),

    cs(28, "PktCS_ReqEquipmentInfo", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(29, "PktSC_AckEquipmentInfo", (
        i8("result"),
        when("result", is_(0),
             *array("count", "uint8", 99, "equipment", Raw("equipment", "equipment"))),
        CHECK_CODE,
    ), lambda v: 25 * v["count"] + 6 if v["result"] == 0 else 5, 2484),

    cs(30, "PktCS_ReqTeamInfo", KEY_UOID, fixed(8)),

    sc(31, "PktSC_AckTeamInfo", (
        i8("result"),
        when("result", is_(0), *array("count", "uint8", 5, "cards", CARD_ID)),
    ), lambda v: 8 * v["count"] + 2 if v["result"] == 0 else 1, 44),

    cs(43, "PktCS_ReqCardSale", (
        *UOID_KEY,
        *array("count", "uint8", 255, "cards", CARD_ID),
    ), lambda v: 8 * v["count"] + 9),

    sc(44, "PktSC_AckCardSale", (
        i8("result"),
        # Capacity not stated: the general 255.
        when("result", is_(0),
             *array("count", "uint8", 255, "cards", CARD_ID),
             u32("golds")),
    ), lambda v: 8 * v["count"] + 6 if v["result"] == 0 else 1, 2048),

    cs(45, "PktCS_ReqEatCard", (
        *UOID_KEY,
        card_id("base_card"),
        *array("count", "uint8", 6, "materials", CARD_ID),
    ), lambda v: 8 * v["count"] + 17),

    sc(46, "PktSC_AckEatCard", (
        i8("result"),
        when("result", is_(0), Raw("fusion_result", "BasicCardInfo")),
    ), lambda v: 2077 if v["result"] == 0 else 1, 2080),

    cs(47, "PktCS_ReqTeamCard", (
        *UOID_KEY,
        # Capacity not stated: the general 255.
        *array("count", "uint8", 255, "cards", CARD_ID),
    ), lambda v: 8 * v["count"] + 9),

    sc(48, "PktSC_AckTeamCard", (
        i8("result"),
        when("result", is_(0), Raw("team", "team")),
    ), lambda v: 44 if v["result"] == 0 else 1, 44),

    cs(61, "PktCS_ReqCardEvolution", (
        *UOID_KEY,
        card_id("card"),
        u8("mode", "1: evolution with material cards"),
        when("mode", is_(1), *array("count", "uint16", 5, "materials", CARD_ID)),
    ), lambda v: 8 * v["count"] + 19 if v["mode"] == 1 else 17),

    sc(62, "PktSC_AckCardEvolution", (
        i8("result", "3: evolved"),
        when("result", is_(3), card_id("old_card"), Raw("new_card", "card")),
    ), lambda v: 54 if v["result"] == 3 else 1, 56),

    cs(79, "PktCS_ReqChipInfo", (*KEY_UOID, CHECK_CODE), fixed(12)),

    sc(80, "PktSC_AckChipInfo", (
        i8("result"),
        when("result", is_(0), *array("count", "uint16", 1000, "chips", Raw("chip", "chip"))),
        CHECK_CODE,
    ), lambda v: 15 * v["count"] + 7 if v["result"] == 0 else 5, 15008),

    cs(81, "PktCS_ReqChipComPose", (
        *KEY_UOID,
        i16("chip"),
        u8("perfect_chip_preferred"),
    ), fixed(11)),

    result_only(82, "PktSC_AckChipComPose"),

    cs(139, "PktCS_ReqChipDeComPose", (*KEY_UOID, card_id("card")), fixed(16)),

    result_only(140, "PktSC_AckChipDeComPose"),

    cs(83, "PktCS_ReqLearnCaptainSkill", (*UOID_KEY, card_id("card"), i32("skill")), fixed(20)),

    sc(84, "PktSC_AckLearnCaptainSkill", (
        i8("result"),
        when("result", is_(0), card_id("card"), i32("value_1"), i32("value_2")),
    ), lambda v: 17 if v["result"] == 0 else 1, 20),

    cs(85, "PktCS_ReqReSetCaptainSkill", (*UOID_KEY, card_id("card"), i32("skill_slot")),
       fixed(20)),

    sc(86, "PktSC_AckReSetCaptainSkill", (
        i8("result"),
        when("result", is_(0), i32("value_1"), i32("value_2"), u32("used_free_resets")),
    ), lambda v: 13 if v["result"] == 0 else 1, 16),

    cs(87, "PktCS_ReqBuyBag", KEY_UOID, fixed(8)),
    result_only(88, "PktSC_AckBuyBag"),

    cs(89, "PktCS_ReqUpMilitaryRank", UOID_KEY, fixed(8)),
    result_only(90, "PktSC_AckUpMilitaryRank"),

    cs(91, "PktCS_ReqMilitaryRankPrize", UOID_KEY, fixed(8)),

    sc(92, "PktSC_AckMilitaryRankPrize", (
        i8("result", "3: award granted"),
        when("result", is_(3),
             u32("golds"),
             u32("diamonds"),
             # The peerage award record, kept whole by the handler.
             u8("award_data_1"),
             raw("award_data_2", 2),
             u16("award_data_3")),
    ), lambda v: 14 if v["result"] == 3 else 1, 20),

    cs(143, "PktCS_ReqSaleEquipment", (
        *KEY_UOID,
        # Capacity not stated: the general 255.
        *array("count", "uint32", 255, "equipment", Bytes("equipment_id", 8)),
    ), lambda v: 8 * v["count"] + 12),

    sc(144, "PktSC_AckSaleEquipment", (
        i8("result"),
        when("result", is_(0),
             i32("golds"),
             i32("diamonds"),
             *array("count", "uint8", 99, "equipment", Raw("equipment", "equipment"))),
    ), lambda v: 25 * v["count"] + 10 if v["result"] == 0 else 1, 2488),
)
