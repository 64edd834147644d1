"""The catalogue's codec: round trips and stated sizes of every class, known answers for
distinctive layouts, frames, the decisions on counts and the asymmetric message, and
encoding errors."""

import random
import unittest

import catalogue
from catalogue import DecodeError, EncodeError, decode, decode_walk, encode, encode_walk

INSTANCES_PER_CLASS = 30


class RoundTripTest(unittest.TestCase):
    def test_every_class_round_trips_and_meets_its_stated_size(self):
        for m in catalogue.MESSAGES:
            with self.subTest(m.name):
                rng = random.Random("round-trip/" + m.name)
                for i in range(INSTANCES_PER_CLASS):
                    values = catalogue.generate(m.name, rng, first_case=i)
                    payload, walk, complete = encode_walk(m.name, values)
                    self.assertEqual(complete, values)
                    decoded, decoded_walk, consumed = decode_walk(m.id, payload)
                    self.assertEqual(decoded, values)
                    self.assertEqual(decoded_walk, walk)
                    self.assertEqual(consumed, len(payload))
                    stated = m.size(values)
                    if stated is not None:
                        self.assertEqual(len(payload), stated, values)

    def test_generated_texts_fit_and_end_in_their_zero(self):
        values = catalogue.generate("PktCS_ReqRegister", random.Random(3))
        for name, capacity in (("passWord", 33), ("mac", 13), ("userName", 17)):
            self.assertLessEqual(len(values[name]), capacity)
            self.assertEqual(values[name][-1:], b"\0")
            self.assertNotIn(b"\0", values[name][:-1])
        self.assertNotIn(b"\0", values["session"])


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


# (class, values, payload): the layouts whose field order and widths matter most.
KNOWN_ANSWERS = [
    ("PktSC_AckCheckVersion", {"value": 0x01020304, "state": -1}, "04030201 ff"),
    ("PktCS_EnterScene", {"uoid": 1, "key": 2, "leave": b"\1"}, "01000000 02000000 01"),
    ("PktCS_EnterScene",
     {"uoid": 1, "key": 2, "leave": b"\0", "instance": 3, "stage": 16, "difficulty": 2,
      "friend_slot": 4, "friend_id": 5, "friend_value": -2, "lineup": b"\xaa" * 48},
     "01000000 02000000 00 03 10000000 02 04 0500000000000000 fe" + "aa" * 48),
    ("PktSC_AckLogin",
     {"result": 0, "key": 1, "uoid": 2, "login_time": 3, "in_combat": b"\1",
      "raffle_friend_count": 0x0102, "raffle_diamonds": 5, "ten-raffle_diamonds": 6,
      "reserved_1": 0, "reserved_2": 0, "captain-skill_reset_diamonds": -1,
      "invite_level": 7, "gift_stamina": 8, "free_captain-skill_resets": 9},
     "00 01000000 02000000 03000000 01 0201 0500 0600 0000 00 ffffffff 07000000 08000000"
     " 09000000"),
    ("PktSC_AckLogin", {"result": 6, "account": -2, "reason": 1, "text": b"x" * 16,
                        "until": 0xFFFFFFFF},
     "06 feffffffffffffff 01" + "78" * 16 + "ffffffff"),
    ("PktSC_AckLogin", {"result": 7, "vxKey": 0x11}, "07 11000000"),
    ("PktSC_AckLogin", {"result": 4}, "04"),
    ("PktSC_AckNotice", {"title": b"ab\0", "kind": 7, "text": b"hi"}, "03 616200 07 0200 6869"),
    ("PktSC_AckPlatformInfo", {"result": 1, "uin": 2, "value": -1, "token": b"tok"},
     "01 0200000000000000 ffffffffffffffff 03000000 746f6b"),
    ("PktCS_ReqCombat",
     {"key": 1, "uoid": 2, "has_choice": b"\1", "choice_kind": 0, "target_count": 2,
      "targets": [3, 4], "has_team": b"\1", "lineup": b"\x11" * 48},
     "01000000 02000000 01 00 02 0304 01" + "11" * 48),
    ("PktCS_ReqCombat", {"key": 1, "uoid": 2, "has_choice": b"\1", "choice_kind": 1,
                         "has_team": b"\0"},
     "01000000 02000000 01 01 00"),
    ("PktSC_AckCardSale", {"result": 0, "count": 1, "cards": [b"\1" * 8], "golds": 9},
     "00 01 0101010101010101 09000000"),
    ("PktSC_AckArenaGetList", {"state": b"\3\0\0\0", "check_code": 5}, "03000000 05000000"),
    ("PktSC_AckDrawEmailInfo", {"result": 0, "mail_kind": 1, "mail_id": b"\2" * 8,
                                "gift_kind": 3},
     "00 01 0202020202020202 03"),
    ("PktSC_AckInviteFriendInfo",
     {"result": 0, "flag": b"\1", "block_1": b"\2" * 24, "prize_states": b"\3" * 13,
      "value": 0x0405},
     "00 01" + "02" * 24 + "03" * 13 + "0504"),
    ("PktSC_AckGetAward", {"result": 2}, "02"),
    ("PktSC_AckGetAward", {"result": 1, "count": 1, "awards": [b"\7" * 19]},
     "01 01" + "07" * 19),
    ("PktCS_ReqCardEvolution", {"uoid": 1, "key": 2, "card": b"\3" * 8, "mode": 0},
     "01000000 02000000 0303030303030303 00"),
    ("PktSC_AckCombat", {"result": 1}, "01" + "00" * 76),
]


class KnownAnswerTest(unittest.TestCase):
    def test_known_payloads(self):
        for name, values, payload in KNOWN_ANSWERS:
            with self.subTest(name, payload=payload[:20]):
                self.assertEqual(encode(name, values).hex(), h(payload).hex())
                decoded = decode(name, h(payload))
                for field, value in values.items():
                    self.assertEqual(decoded[field], value, field)

    def test_branch_lengths_from_the_tables(self):
        login = {"passWord": "pw", "session": "s", "path_number": "p"}
        fresh = len(encode("PktCS_ReqLogin", dict(login, login_type=1)))
        again = len(encode("PktCS_ReqLogin", dict(login, login_type=2)))
        self.assertEqual(fresh - again, 37)
        self.assertEqual(len(encode("PktSC_AckCardInfo", {"result": 1})), 5)
        self.assertEqual(len(encode("PktSC_AckAddFriendList", {"result": 0})), 6)
        self.assertEqual(len(encode("PktSC_Ackfbstatus", {"result": 2})), 5)
        self.assertEqual(len(encode("PktSC_AckDrawEmailInfo", {"gift_kind": 5})), 19)

    def test_combat_record_sizes(self):
        action = {"effect_count": 2, "effects": [b"\1" * 7] * 2, "follow-up_flag": 1,
                  "follow-up": b"\2" * 7}
        no_follow_up = {"effect_count": 1, "effects": [b"\1" * 7], "follow-up_flag": 2}
        combat = {"opponent_name": b"", "rounds": [{"actions": [action, no_follow_up]}, {}],
                  "records": [b"\3" * 18]}
        payload, walk, _ = encode_walk("PktSC_AckArenaGetRecords", {"combat": combat})
        # result and record id 9, name and values 4, rounds (1 + 28 + 14) and 1,
        # record count 1 and one member 18
        self.assertEqual(len(payload), 9 + 4 + 43 + 1 + 1 + 18)
        self.assertEqual(decode(122, payload)["combat"]["rounds"][0]["actions"][1],
                         {"actor": 0, "kind": 0, "effect_count": 1, "effects": [b"\1" * 7],
                          "follow-up_flag": 2})


class WalkTest(unittest.TestCase):
    def test_walk_lists_lengths_counts_and_byte_runs_in_wire_order(self):
        _, walk, _ = encode_walk("PktSC_AckEmailMsgInfo", {
            "result": 1,
            "messages": [{"mail_id": b"\1" * 8, "sender_id": -3, "sender_name": b"",
                          "text": b"hi\0"}],
            "system_mails": [],
            "version": 4,
        })
        self.assertEqual(walk, [1, 1, 0, "01" * 8, -3, 0, "", 3, "686900",
                                0, 0, 0, 0, 0, 0, 4])

    def test_packed_records_are_one_element(self):
        _, walk, _ = encode_walk("PktSC_AckUserData", {"result": 0, "user_info": b"\7" * 164})
        self.assertEqual(walk, [0, "07" * 164])


class FrameTest(unittest.TestCase):
    def test_header_is_version_total_and_id(self):
        data = catalogue.message_frame("PktSC_OpResult", {"result": -1})
        self.assertEqual(data.hex(), "00010502" "10000000" "03000000" "ffffffff")
        self.assertEqual(catalogue.read_frame(data + b"rest"), (3, h("ffffffff"), 16))

    def test_bad_frames(self):
        cases = [
            ("short header", h("0001050210000000"), "a header needs 12"),
            ("total below header", h("00010502 0b000000 03000000"), "below the header"),
            ("incomplete", h("00010502 11000000 03000000 ffffffff"), "frame of 17 bytes"),
        ]
        for name, data, reason in cases:
            with self.subTest(name):
                with self.assertRaises(DecodeError) as caught:
                    catalogue.read_frame(data)
                self.assertIn(reason, str(caught.exception))


class DecisionTest(unittest.TestCase):
    def test_count_above_capacity_reads_capacity_elements_and_is_clamped(self):
        ids = [bytes([i]) * 8 for i in range(7)]
        payload = encode("PktSC_AckTeamInfo", {"result": 0, "count": 7, "cards": ids},
                         check=False)
        values, walk, consumed = decode_walk(31, payload, exact=False)
        self.assertEqual(values["count"], 5)
        self.assertEqual(values["cards"], ids[:5])
        self.assertEqual(walk[1], 5)
        self.assertEqual(consumed, 2 + 5 * 8)
        with self.assertRaises(DecodeError) as caught:
            decode(31, payload)
        self.assertIn("16 bytes after the last field", str(caught.exception))

    def test_clamped_count_goes_on_with_the_next_field(self):
        # 61 items announced, 60 read: the 61st is left over.
        payload = h("01000000 02000000 3d") + b"\5" * 8 * 61
        values, _, consumed = decode_walk(50, payload, exact=False)
        self.assertEqual((values["count"], len(values["items"]), consumed), (60, 60, 489))

    def test_negative_int8_count_is_zero(self):
        instance = h("01 00 02 03000000 ff")          # id, empty name, value 1, value 2, count -1
        payload = h("00 01") + instance + h("09000000")
        values, walk, _ = decode_walk(40, payload)
        self.assertEqual(values["instances"][0]["stage_count"], 0)
        self.assertEqual(values["instances"][0]["stages"], [])
        self.assertEqual(walk[-2], 0)
        self.assertEqual(values["check_code"], 9)

    def test_eventfb_com_state_is_read_whole_but_sent_short_on_error(self):
        self.assertEqual(encode("PktSC_AckEventfbComState", {"result": 4}), h("04"))
        self.assertEqual(decode(42, h("04 00")), {"result": 4, "count": 0, "entries": []})
        with self.assertRaises(DecodeError) as caught:
            decode(42, h("04"))
        self.assertEqual(caught.exception.path, "count")
        entry = {"value_1": 1, "value_2": 2, "value_3": 3, "text": b"t\0"}
        payload = encode("PktSC_AckEventfbComState", {"result": 0, "entries": [entry]})
        self.assertEqual(payload, h("00 01 01 02 03000000 02 7400"))


class EncodeApiTest(unittest.TestCase):
    def test_texts_from_str_use_the_game_encoding_and_their_zero(self):
        values = decode(12, encode("PktCS_ReqRegister", {"userName": "名字", "session": "abc"}))
        self.assertEqual(values["userName"], "名字".encode("gbk") + b"\0")
        self.assertEqual(values["session"], b"abc")
        self.assertEqual(catalogue.text(values["userName"]), "名字")

    def test_fixed_fields_are_zero_padded(self):
        payload = encode("PktCS_ReqGetAccount", {"name": "mac"})
        self.assertEqual(payload[13:], b"mac" + bytes(29))

    def test_rejected_values(self):
        cases = [
            ("unknown field", "PktSC_AckBuyBag", {"reslt": 0}, "unknown field(s) reslt"),
            ("int range", "PktSC_AckBuyBag", {"result": 128}, "128 is not a int8"),
            ("count mismatch", "PktSC_AckTeamInfo", {"count": 2, "cards": [b""]},
             "count 2 but 1 elements"),
            ("count capacity", "PktSC_AckTeamInfo", {"cards": [b""] * 6}, "6 above capacity 5"),
            ("text capacity", "PktSC_AckNotice", {"title": b"x" * 52}, "52 above capacity 51"),
            ("fixed overflow", "PktSC_AckGetAccount", {"result": 1, "uuid": b"x" * 17},
             "17 bytes for a 16-byte field"),
            ("repeat length", "PktSC_AckBuyFriendUplimit", {"values": [1, 2, 3]},
             "exactly 4 needed"),
            ("nested field", "PktCS_ReqSendEmailMsg", {"message": {"txt": ""}}, "message: unknown"),
        ]
        for name, message, values, text in cases:
            with self.subTest(name):
                with self.assertRaises(EncodeError) as caught:
                    encode(message, values)
                self.assertIn(text, str(caught.exception))

    def test_unchecked_encoding_builds_malformed_payloads(self):
        payload = encode("PktSC_AckNotice", {"title": b"x" * 52}, check=False)
        self.assertEqual(payload[0], 52)
        with self.assertRaises(DecodeError):
            decode(2, payload)


class PackedRecordTest(unittest.TestCase):
    def test_user_info_parts_sit_at_their_offsets(self):
        image = catalogue.pack_record("UserInfo", {"level": 9, "achievement_points": -2,
                                                   "stamina": 0x0102, "player_name": b"ann"})
        self.assertEqual(len(image), 164)
        self.assertEqual(image[8], 9)
        self.assertEqual(image[9:13], b"ann\0")
        self.assertEqual(image[42:44], h("0201"))
        self.assertEqual(image[156:160], h("feffffff"))
        parts = catalogue.unpack_record("UserInfo", image)
        self.assertEqual((parts["level"], parts["achievement_points"], parts["golds"]), (9, -2, 0))

    def test_card_record_and_raw_records(self):
        image = catalogue.pack_record("card", {"card_id": b"\xff" * 8, "captain_skill": -1,
                                               "final_value": 7})
        self.assertEqual(image[26:30], b"\xff" * 4)
        self.assertEqual(image[43:45], h("0700"))
        payload = encode("PktSC_AckInvitePrize", {"card": {"level": 2}})
        self.assertEqual(catalogue.unpack_record("card", decode(110, payload)["card"])["level"], 2)
        with self.assertRaises(ValueError):
            catalogue.pack_record("card", {"levl": 2})
        with self.assertRaises(ValueError):
            catalogue.unpack_record("team", b"\0" * 42)


if __name__ == "__main__":
    unittest.main()
