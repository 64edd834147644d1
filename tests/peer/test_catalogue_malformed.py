"""Malformed payloads of every family are rejected with the field and the reason."""

import unittest

from catalogue import DecodeError, decode, encode


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


def unchecked(name, values):
    return encode(name, values, check=False)


ID8 = b"\1" * 8
QUEST = {"texts": [b"a\0"] * 4}
FRIEND = {"name": b"f\0"}
COMBAT = {"opponent_name": b"o\0"}

# family -> (case, message id, payload, field path, reason)
CASES = {
    "account": [
        ("title above capacity", 2, h("34") + b"t" * 52 + h("00 0000"), "title",
         "length 52 above capacity 51"),
        ("negative token length", 19, h("01") + bytes(16) + h("ffffffff"), "token",
         "negative length -1"),
        ("login answer cut short", 15, unchecked("PktSC_AckLogin", {"result": 0})[:38],
         "free_captain-skill_resets", "needs 4 bytes, 3 left"),
        ("state byte missing", 1, h("01000000"), "state", "needs 1 bytes, 0 left"),
        ("user data too long", 23, bytes(166), "PktSC_AckUserData", "1 bytes after the last field"),
    ],
    "cards": [
        ("team count above capacity", 31,
         unchecked("PktSC_AckTeamInfo", {"count": 6, "cards": [ID8] * 6}),
         "PktSC_AckTeamInfo", "8 bytes after the last field"),
        ("more cards than the count", 25,
         h("00 ff") + bytes(45 * 255) + bytes(45 * 45) + h("01000000"),
         "PktSC_AckCardInfo", "bytes after the last field"),
        ("chip cut inside a record", 80, h("00 0200") + bytes(15) + bytes(7), "chips[1]",
         "needs 15 bytes, 7 left"),
        ("evolution answer without its card", 62, h("03") + ID8 + bytes(20), "new_card",
         "needs 45 bytes, 20 left"),
        ("sale count of a uint32 cut short", 143, h("01000000 02000000 0100"), "count",
         "needs 4 bytes, 2 left"),
    ],
    "progress": [
        ("quest text above capacity", 27,
         h("00 01 01000000 20") + b"q" * 32, "first_list[0].quest.texts[0]",
         "length 32 above capacity 31"),
        ("achievement count near 2^32", 148, h("00 ffffffff") + bytes(10),
         "achievements[0].value_2", "needs 4 bytes, 1 left"),
        ("combat action with 7 effects", 36,
         h("00 0000000000 01 0000 01 00000000 00 07") + bytes(7 * 7) + h("00") + bytes(70),
         "PktSC_AckCombat", "bytes after the last field"),
        ("round cut inside an action", 36, h("00 0000000000 01 0000 01 00000000 00"),
         "rounds[0].actions[0].effect_count", "needs 1 bytes, 0 left"),
        ("event instance stage name above capacity", 40,
         h("00 01 01 00 02 03000000 01 0100 32") + b"s" * 50, "instances[0].stages[0].name",
         "length 50 above capacity 49"),
    ],
    "social": [
        ("31 friend messages announced", 112,
         unchecked("PktSC_AckEmailMsgInfo",
                   {"result": 1, "message_count": 31, "messages": [{}] * 31}),
         "PktSC_AckEmailMsgInfo", "bytes after the last field"),
        ("mail text above capacity", 112,
         h("01 01 00") + ID8 + ID8 + h("00 9201") + b"m" * 402, "messages[0].text",
         "length 402 above capacity 401"),
        ("friend id missing", 54, h("00 01020304"), "friend_id", "needs 8 bytes, 4 left"),
        ("friend name above capacity", 52, h("00 01") + ID8 + bytes(4) + h("12") + b"n" * 18,
         "requests[0].name", "length 18 above capacity 17"),
        ("draw answer longer than its fields", 118,
         encode("PktSC_AckDrawEmailInfo", {"gift_kind": 3}) + bytes(8),
         "PktSC_AckDrawEmailInfo", "8 bytes after the last field"),
    ],
    "arena": [
        ("list with state 3 and more", 120, h("03000000 01000000 00"), "PktSC_AckArenaGetList",
         "1 bytes after the last field"),
        ("opponent name above capacity", 122, h("00") + ID8 + h("12") + b"o" * 18,
         "combat.opponent_name", "length 18 above capacity 17"),
        ("loot team of 8 entries", 102,
         unchecked("PktSC_AckCompareLootTeam", {"team": {"count": 8, "entries": [bytes(13)] * 8}}),
         "PktSC_AckCompareLootTeam", "13 bytes after the last field"),
        ("reward list cut short", 126, h("00 02") + bytes(140) + bytes(100), "rewards[1]",
         "needs 140 bytes, 100 left"),
        ("arena enter without its trailer", 130,
         unchecked("PktSC_AckArenaEnter", {"combat": COMBAT})[:-1], "block_2",
         "needs 78 bytes, 77 left"),
    ],
}


class MalformedTest(unittest.TestCase):
    def test_malformed_payloads_are_rejected_at_their_field(self):
        for family, cases in CASES.items():
            for name, msg_id, payload, path, reason in cases:
                with self.subTest(family=family, case=name):
                    with self.assertRaises(DecodeError) as caught:
                        decode(msg_id, payload)
                    self.assertEqual(caught.exception.path, path)
                    self.assertIn(reason, caught.exception.reason)

    def test_unknown_id(self):
        with self.assertRaises(KeyError):
            decode(151, b"")


if __name__ == "__main__":
    unittest.main()
