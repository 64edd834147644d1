"""The player's data on the development server: the full refresh the client sends after
login, the seeded starting collection, and selling cards."""

import json
import os
import struct
import subprocess
import unittest

from devclient import (NO_SESSION, PLATFORM, DevServer, card_list, catalogue, login_request,
                       mac_of, register_and_login, registration, session, user_info, uuid_of)

# The refresh the client sends after login, in its order, with the answer it awaits for
# each request. "check" marks lists sent with a check code, "mail" the mail version.
REFRESH = [
    ("PktCS_ReqUserData", None, "PktSC_AckUserData"),
    ("PktCS_ReqIncreasePhysical", None, "PktSC_AckIncreasePhysical"),
    ("PktCS_ReqTeamInfo", None, "PktSC_AckTeamInfo"),
    ("PktCS_ReqCardInfo", "check", "PktSC_AckCardInfo"),
    ("PktCS_Reqfbstatus", "check", "PktSC_Ackfbstatus"),
    ("PktCS_ReqEquipmentInfo", "check", "PktSC_AckEquipmentInfo"),
    ("PktCS_ReqFriendInfo", "check", "PktSC_AckFriendInfo"),
    ("PktCS_ReqAddFriendList", "check", "PktSC_AckAddFriendList"),
    ("PktCS_ReqQuestInfo", "check", "PktSC_AckQuestInfo"),
    ("PktCS_ReqEventfbstate", "check", "PktSC_AckEventfbState"),
    ("PktCS_ReqChipInfo", "check", "PktSC_AckChipInfo"),
    ("PktCS_ReqEmailMsgInfo", "mail", "PktSC_AckEmailMsgInfo"),
    ("PktCS_ReqArenaCurTeam", None, "PktSC_AckArenaCurTeam"),
    ("PktCS_ReqInviteFriendInfo", None, "PktSC_AckInviteFriendInfo"),
    ("PktCS_ReqAchievementInfo", "check", "PktSC_AckAchievementInfo"),
]


def refresh(client, login, codes=None, mail_version=0):
    """Sends the whole refresh at once, as the client does, and reads the answers in
    order: {request: answer fields}. `codes` holds the check codes per request."""
    codes = codes or {}
    for request, extra, _ in REFRESH:
        values = session(login)
        if extra == "check":
            values["check_code"] = codes.get(request, NO_SESSION)
        elif extra == "mail":
            values["value"] = mail_version
        client.send(request, values)
    answers = {}
    for request, _, answer in REFRESH:
        name, fields = client.receive()
        if name != answer:
            raise AssertionError("%s answered with %s, expected %s" % (request, name, answer))
        answers[request] = fields
    return answers


def card_ids(cards):
    return [card["card_id"] for card in (catalogue.unpack_record("card", c) for c in cards)]


def card_levels(cards):
    return {c["card_id"]: c["level"] for c in (catalogue.unpack_record("card", c) for c in cards)}


class ServerCase(unittest.TestCase):
    def start(self, seed=7):
        server = DevServer(seed)
        self.addCleanup(server.stop)
        client = server.connect()
        self.addCleanup(client.close)
        return server, client


class RefreshTest(ServerCase):
    def test_full_refresh_then_unchanged_lists(self):
        _, client = self.start()
        login = register_and_login(client, 1)
        first = refresh(client, login)

        record = catalogue.unpack_record("UserInfo", first["PktCS_ReqUserData"]["user_info"])
        self.assertEqual(record["user_id"], login["uoid"])
        self.assertGreater(record["golds"], 0)
        stamina = first["PktCS_ReqIncreasePhysical"]
        self.assertEqual(stamina["result"], 0)
        self.assertEqual((stamina["stamina"], stamina["stamina_limit"]),
                         (record["stamina"], record["stamina_limit"]))
        self.assertGreater(stamina["value_2"], 0)   # minutes per point; 0 is an error box

        cards = first["PktCS_ReqCardInfo"]
        self.assertEqual(cards["result"], 0)
        ids = card_ids(cards["cards"])
        self.assertEqual(len(set(ids)), len(ids))
        team = first["PktCS_ReqTeamInfo"]
        self.assertEqual(team["result"], 0)
        self.assertTrue(1 <= len(team["cards"]) <= 5)
        self.assertEqual(len(set(team["cards"])), len(team["cards"]))
        self.assertTrue(set(team["cards"]) < set(ids))

        equipment = first["PktCS_ReqEquipmentInfo"]["equipment"]
        self.assertTrue(equipment)
        for item in equipment:
            self.assertNotEqual(struct.unpack_from("<I", item, 1)[0], 0)   # owned
        for chip in first["PktCS_ReqChipInfo"]["chips"]:
            owned, needed = struct.unpack_from("<HH", chip, 3)
            self.assertLessEqual(owned, needed)
        quests = first["PktCS_ReqQuestInfo"]["second_list"]
        self.assertTrue(quests)
        self.assertTrue(all(catalogue.text(q["texts"][0]) for q in quests))

        codes = {}
        for request, extra, _ in REFRESH:
            if extra == "check":
                with self.subTest(request):
                    self.assertEqual(first[request]["result"], 0)
                    codes[request] = first[request]["check_code"]
                    self.assertNotEqual(codes[request], NO_SESSION)
        mail = first["PktCS_ReqEmailMsgInfo"]
        self.assertEqual(mail["result"], 1)

        # The same refresh with the codes and the mail version just received: no list
        # is sent again.
        second = refresh(client, login, codes, mail["version"])
        for request, code in codes.items():
            with self.subTest(request):
                self.assertEqual(second[request], {"result": 1, "check_code": code}
                                 if request != "PktCS_ReqAchievementInfo" else
                                 {"result": 1, "value": 0, "check_code": code})
        self.assertEqual(second["PktCS_ReqEmailMsgInfo"],
                         {"result": 0, "version": mail["version"]})
        self.assertEqual(second["PktCS_ReqTeamInfo"], team)

    def test_seed_reproduces_the_starting_collection(self):
        def collection(seed, players=1):
            _, client = self.start(seed)
            for number in range(1, players + 1):
                login = register_and_login(client, number)
                answers = refresh(client, login)
            return tuple(tuple(answers[r][f]) for r, f in [
                ("PktCS_ReqCardInfo", "cards"), ("PktCS_ReqTeamInfo", "cards"),
                ("PktCS_ReqEquipmentInfo", "equipment"), ("PktCS_ReqChipInfo", "chips")])

        first = collection(7)
        self.assertEqual(collection(7), first)
        self.assertNotEqual(collection(8), first)
        # Each player draws their own: the second player's cards are not the first's.
        second_player = collection(7, players=2)
        self.assertNotEqual([c[8:] for c in second_player[0]], [c[8:] for c in first[0]])


class CardSaleTest(ServerCase):
    def setUp(self):
        _, self.client = self.start()
        self.login = register_and_login(self.client, 1)
        answers = refresh(self.client, self.login)
        self.team = answers["PktCS_ReqTeamInfo"]["cards"]
        self.cards = answers["PktCS_ReqCardInfo"]
        self.golds = catalogue.unpack_record(
            "UserInfo", answers["PktCS_ReqUserData"]["user_info"])["golds"]
        self.for_sale = [i for i in card_ids(self.cards["cards"]) if i not in self.team]

    def sell(self, ids):
        return self.client.request("PktCS_ReqCardSale", dict(session(self.login), cards=ids),
                                   "PktSC_AckCardSale")

    def test_sale_removes_the_cards_and_adds_golds(self):
        a, b = self.for_sale[:2]
        levels = card_levels(self.cards["cards"])
        answer = self.sell([a, b, a])   # a card listed twice is sold once
        self.assertEqual(answer["result"], 0)
        self.assertEqual(answer["cards"], [a, b])
        self.assertEqual(answer["golds"], self.golds + 200 + 10 * (levels[a] + levels[b]))
        self.assertEqual(user_info(self.client, self.login)["golds"], answer["golds"])

        # The old check code now brings the new list; the new code means unchanged.
        after = card_list(self.client, self.login, self.cards["check_code"])
        self.assertEqual(after["result"], 0)
        remaining = card_ids(after["cards"])
        self.assertEqual(remaining, [i for i in card_ids(self.cards["cards"]) if i not in (a, b)])
        self.assertEqual(card_list(self.client, self.login, after["check_code"]),
                         {"result": 1, "check_code": after["check_code"]})

        self.assertEqual(self.sell([a]), {"result": 1})   # already sold

    def test_refused_sales_change_nothing(self):
        unknown = b"\x01" * 8
        cases = [
            ("team card", [self.team[0]], 2),
            ("sale card with a team card", [self.for_sale[0], self.team[0]], 2),
            ("unknown card", [unknown], 1),
            ("sale card with an unknown card", [self.for_sale[0], unknown], 1),
        ]
        for label, ids, result in cases:
            with self.subTest(label):
                self.assertEqual(self.sell(ids), {"result": result})
        self.assertEqual(user_info(self.client, self.login)["golds"], self.golds)
        self.assertEqual(card_list(self.client, self.login, self.cards["check_code"]),
                         {"result": 1, "check_code": self.cards["check_code"]})


class ClientCodecTest(ServerCase):
    """Every kind of answer the server sends, read by the client's own decoder."""

    def test_answers_decode_in_the_client_codec(self):
        decoder = os.environ.get("CARDCORE_WIRE")
        if not decoder:
            self.skipTest("CARDCORE_WIRE (the cardcore-wire tool) is set by ctest")
        _, client = self.start()
        client.request("PktCS_ReqCheckVersion", {"version": 0x02040000})
        client.request("PktCS_ReqGetAccount", {"platform_type": PLATFORM, "name": mac_of(1)})
        client.request("PktCS_ReqGetAccount", {"platform_type": PLATFORM})
        login = register_and_login(client, 1)
        client.request("PktCS_ReqGetAccount", {"platform_type": PLATFORM, "name": mac_of(1)})
        client.request("PktCS_ReqRegister", registration(1))
        client.request("PktCS_ReqLogin", login_request(uuid_of(1), "wrong"))
        first = refresh(client, login)
        codes = {request: first[request]["check_code"]
                 for request, extra, _ in REFRESH if extra == "check"}
        refresh(client, login, codes, first["PktCS_ReqEmailMsgInfo"]["version"])
        team = first["PktCS_ReqTeamInfo"]["cards"]
        spare = [i for i in card_ids(first["PktCS_ReqCardInfo"]["cards"]) if i not in team]
        client.request("PktCS_ReqCardSale", dict(session(login), cards=spare[:2]))
        client.request("PktCS_ReqCardSale", dict(session(login), cards=team[:1]))
        client.request("PktCS_ReqUserData", {"key": 0, "uoid": 0})

        done = subprocess.run([decoder, "decode"], input=b"".join(client.frames),
                              capture_output=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = [json.loads(line) for line in done.stdout.splitlines()]
        self.assertEqual(len(lines), len(client.frames))
        for frame, line in zip(client.frames, lines):
            msg_id, payload, _ = catalogue.read_frame(frame)
            with self.subTest(line["class"]):
                self.assertTrue(line["ok"])
                self.assertEqual(line["class"], catalogue.lookup(msg_id).name)
                self.assertEqual(line["consumed"], len(payload))
                self.assertEqual(line["values"], catalogue.decode_walk(msg_id, payload)[1])


if __name__ == "__main__":
    unittest.main()
