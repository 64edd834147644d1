"""Registering and logging in against the peer: every result of both answers, the ban with
its end date, and the requests' fields as the server reads them."""

import unittest

from base import PlayerCase

UUID = "00112233-4455-6677-8899-aabbccddeeff"


class RegisterTest(PlayerCase):
    def setUp(self):
        super().setUp()
        self.core.command("platform", set="channel", main="200100300", sub="77", apk="full")
        self.core.command("platform", set="uin", value="4242")
        self.core.command("platform", set="token", value="tok")
        self.core.command("platform", set="mac", value="0123456789ABCD")
        self.core.command("user", set="uuid", value=UUID)
        self.core.command("user", set="userName", value="player-one")
        self.core.command("user", set="vocation", value=2)

    def register(self, answer):
        self.answer(12, "PktSC_AckRegister", answer)
        mark, sent = self.mark(), len(self.peer.requests)
        self.assertEqual(self.core.command("register")["result"], 1)
        self.exchange()
        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], [12])
        return requests[0].fields(), self.events_since(mark, "GED_REGISTER")

    def test_request_fields(self):
        fields, _ = self.register({"result": 0})
        self.assertEqual(fields["uuid"].hex(), UUID.replace("-", ""))
        self.assertEqual(fields["passWord"], b"&%&%&%\0")
        self.assertEqual(fields["mac"], b"0123456789AB\0")
        self.assertEqual(fields["userName"], b"player-one\0")
        self.assertEqual(fields["vocation"], 2)
        self.assertEqual((fields["key"], fields["uoid"]), (0xFFFFFFFF, 0xFFFFFFFF))
        self.assertEqual(fields["uin"], 4242)
        self.assertEqual(fields["session"], b"tok")
        self.assertEqual(fields["platform_type"], 200100300)
        self.assertEqual(fields["path_number"], b"77")
        self.assertEqual(fields["account_login"], 0)

    def test_results(self):
        cases = [
            ({"result": 0}, [("GED_REGISTER_SUCCEED", [])]),
            ({"result": 2}, [("GED_REGISTER_SUCCEED", [])]),
            ({"result": 3, "error": 5}, [("GED_REGISTER_BREAK_OFF", ["abusy", "-1"])]),
            ({"result": 4, "error": 5}, [("GED_REGISTER_BREAK_OFF", ["username", "-1"])]),
            ({"result": 5, "error": 6}, [("GED_REGISTER_BREAK_OFF", ["account", "6"])]),
            ({"result": 6, "error": 7}, [("GED_REGISTER_BREAK_OFF", ["error", "7"])]),
            ({"result": -1, "error": 8}, [("GED_REGISTER_BREAK_OFF", ["error", "8"])]),
        ]
        for answer, events in cases:
            with self.subTest(answer=answer):
                _, seen = self.register(answer)
                self.assertEqual(seen, events)
                self.assertEqual(self.model()["session"], [-1, -1])

    def test_pending_takes_the_session_values(self):
        _, seen = self.register({"result": 1, "key": 70, "uoid": 80})
        self.assertEqual(seen, [])
        self.assertEqual(self.model()["session"], [70, 80])
        fields, _ = self.register({"result": 0})
        self.assertEqual((fields["key"], fields["uoid"]), (70, 80), "the next request carries them")

    def test_a_vocation_outside_zero_to_four_sends_nothing(self):
        self.core.command("user", set="vocation", value=5)
        self.assertEqual(self.core.command("register")["result"], -1)
        self.core.pump(20)
        self.assertEqual(self.peer.requests, [])
        self.assertEqual(self.core.state()["network"], -1)


class LoginTest(PlayerCase):
    def login(self, answer):
        self.answer(14, "PktSC_AckLogin", answer)
        mark, sent = self.mark(), len(self.peer.requests)
        self.core.command("login", fresh=False)
        self.exchange()
        self.assertEqual([r.id for r in self.requests_since(sent)], [14])
        return [e for e in self.events_since(mark) if e[0] != "GED_CONNECT_SUCCEED"]

    def test_success(self):
        self.core.command("user", set="uuid", value=UUID)
        events = self.login({"result": 0, "key": 0x1234, "uoid": 0x99, "login_time": 555, "in_combat": b"\0",
                             "raffle_diamonds": 30})
        self.assertEqual(events, [("GED_CONNECT_SHOW", ["Login"]), ("GED_LOGIN_SCCEED", ["EnterGame"])])
        model = self.model()
        self.assertEqual(model["session"], [0x1234, 0x99])
        self.assertEqual(model["login_time"], 555)
        request = self.peer.requests[-1].fields()
        self.assertEqual(request["uuid"].hex(), UUID.replace("-", ""))
        self.assertEqual(request["passWord"], b"&%&%&%\0")
        self.assertEqual(request["login_type"], 0)
        events = self.login({"result": 0, "key": 1, "uoid": 2, "in_combat": b"\1"})
        self.assertIn(("GED_LOGIN_SCCEED", ["EnterCombat"]), events)

    def test_failures(self):
        cases = [
            ({"result": 1}, [("GED_LOGIN_BREAK_OFF", ["error", "0"])]),
            ({"result": 3}, [("GED_LOGIN_BREAK_OFF", ["error", "0"])]),
            ({"result": 4}, [("GED_LOGIN_BREAK_OFF", ["error", "0"])]),
            ({"result": 5}, [("GED_LOGIN_BREAK_OFF", ["error", "0"])]),
            ({"result": 8}, [("GED_LOGIN_BREAK_OFF", ["error", "0"])]),
            ({"result": 9, "error_detail": 31}, [("GED_LOGIN_BREAK_OFF", ["error", "31"])]),
            ({"result": 7, "vxKey": 4711}, []),
        ]
        for answer, expected in cases:
            with self.subTest(answer=answer):
                events = self.login(answer)
                self.assertEqual(events, [("GED_CONNECT_SHOW", ["Login"])] + expected)
        self.assertEqual(self.model()["session"], [4711, -1], "the queue key is the first session value")

    def test_ban(self):
        ban = {"result": 6, "account": 0x500000007, "reason": 2, "text": b"cheating".ljust(16, b"\0")}
        events = self.login(dict(ban, until=1614834360))  # 2021-03-04 05:06 UTC
        self.assertEqual(events[1:], [("GED_SHOW_ACCOUNTERROE", ["7", "2", "2021-3-4 05:06", "cheating"]),
                                      ("GED_LOGIN_BREAK_OFF", ["forbid", "-1"])])
        events = self.login(dict(ban, until=0xFFFFFFFF))
        self.assertEqual(events[1], ("GED_SHOW_ACCOUNTERROE", ["7", "2", "-1", "cheating"]))

    def test_own_account_logins(self):
        self.core.command("platform", set="channel", main="200100100", sub="", apk="")
        self.core.command("platform", set="quick", value=False)
        self.core.command("platform", set="account", id=5, account="own", ticket="T" * 36)
        self.login({"result": 0, "key": 66, "uoid": 1})
        self.answer(14, "PktSC_AckLogin", {"result": 0, "key": 67, "uoid": 1})
        self.core.command("login", fresh=False)
        self.exchange()
        resumed = self.peer.requests[-1].fields()
        self.assertEqual((resumed["login_type"], resumed["key"]), (2, 66))
        self.core.command("login", fresh=True)
        self.exchange()
        fresh = self.peer.requests[-1]
        self.assertEqual(fresh.fields()["login_type"], 1)
        self.assertEqual(fresh.fields()["auth_ticket"], b"T" * 36 + b"\0")
        self.assertEqual(len(fresh.payload), 7 + 30 + 37)


if __name__ == "__main__":
    unittest.main()
