"""Accounts and sessions on the development server: version check, account lookup,
registration, login and the session pair every later request must carry; and its
command line."""

import subprocess
import sys
import unittest

from devclient import (DEVSERVER, NO_SESSION, PLATFORM, DevServer, card_list, login_request,
                       mac_of, register_and_login, registration, session, user_info, uuid_of)

# Error details the server reports with registration result 5 or 6 and login result 9.
ACCOUNT_EXISTS, ACCOUNT_EMPTY, BAD_VOCATION, UNKNOWN_ACCOUNT, WRONG_PASSWORD = 1, 2, 3, 4, 5


class ServerCase(unittest.TestCase):
    def setUp(self):
        self.server = DevServer()
        self.addCleanup(self.server.stop)
        self.client = self.server.connect()
        self.addCleanup(self.client.close)


class AccountTest(ServerCase):
    def get_account(self, **fields):
        values = {"platform_type": PLATFORM, "account_type": 0}
        values.update(fields)
        return self.client.request("PktCS_ReqGetAccount", values, "PktSC_AckGetAccount")

    def test_register_then_login(self):
        self.assertEqual(self.get_account(name=mac_of(1)), {"result": 0})

        registered = self.client.request("PktCS_ReqRegister", registration(1),
                                         "PktSC_AckRegister")
        self.assertEqual(registered["result"], 2)

        # The account is now found by its device and by its channel user id.
        self.assertEqual(self.get_account(name=mac_of(1)), {"result": 1, "uuid": uuid_of(1)})
        self.assertEqual(self.get_account(account_type=2, uin=5001),
                         {"result": 1, "uuid": uuid_of(1)})
        self.assertEqual(self.get_account(name=mac_of(2)), {"result": 0})
        self.assertEqual(self.get_account(name=""), {"result": -1})

        login = self.client.request("PktCS_ReqLogin", login_request(uuid_of(1)),
                                    "PktSC_AckLogin")
        self.assertEqual(login["result"], 0)
        self.assertNotEqual(login["key"], NO_SESSION)
        self.assertEqual(login["uoid"], registered["uoid"])
        self.assertEqual(login["in_combat"], b"\0")

        record = user_info(self.client, login)
        self.assertEqual(record["player_name"].rstrip(b"\0"), b"player1")
        self.assertEqual(record["level"], 1)

    def test_rejected_registrations_create_nothing(self):
        register_and_login(self.client, 1)
        cases = [
            ("uuid taken", registration(2, uuid=uuid_of(1)), 5, ACCOUNT_EXISTS),
            ("empty uuid", registration(2, uuid=bytes(16)), 5, ACCOUNT_EMPTY),
            ("name taken", registration(2, name="player1"), 4, 0),
            ("empty name", registration(2, name=""), 4, 0),
            ("17-byte name", registration(2, name=b"a" * 17), 4, 0),
            ("blank name", registration(2, name="   "), 4, 0),
            ("comma in name", registration(2, name="a,b"), 4, 0),
            ("vocation 5", registration(2, vocation=5), 6, BAD_VOCATION),
            ("vocation -1", registration(2, vocation=-1), 6, BAD_VOCATION),
        ]
        for label, values, result, detail in cases:
            with self.subTest(label):
                answer = self.client.request("PktCS_ReqRegister", values, "PktSC_AckRegister")
                self.assertEqual((answer["result"], answer["error"]), (result, detail))
                self.assertEqual(answer["key"], NO_SESSION)
                if values["uuid"] != uuid_of(1):
                    login = self.client.request("PktCS_ReqLogin",
                                                login_request(values["uuid"]), "PktSC_AckLogin")
                    self.assertEqual(login, {"result": 9, "error_detail": UNKNOWN_ACCOUNT})
        # A name of 16 bytes that starts with a space is a good one.
        answer = self.client.request("PktCS_ReqRegister", registration(3, name=" " + "b" * 15),
                                     "PktSC_AckRegister")
        self.assertEqual(answer["result"], 2)

    def test_login_failures(self):
        self.client.request("PktCS_ReqRegister", registration(1), "PktSC_AckRegister")
        cases = [
            ("wrong password", login_request(uuid_of(1), "&%&%&!"), WRONG_PASSWORD),
            ("password prefix", login_request(uuid_of(1), "&%&%&"), WRONG_PASSWORD),
            ("unknown account", login_request(uuid_of(9)), UNKNOWN_ACCOUNT),
        ]
        for label, values, detail in cases:
            with self.subTest(label):
                answer = self.client.request("PktCS_ReqLogin", values, "PktSC_AckLogin")
                self.assertEqual(answer, {"result": 9, "error_detail": detail})
        login = self.client.request("PktCS_ReqLogin", login_request(uuid_of(1)),
                                    "PktSC_AckLogin")
        self.assertEqual(login["result"], 0)

    def test_version_check(self):
        for label, version, state in [("same", 0x02050100, 0), ("older", 0x02040900, -1),
                                      ("newer", 0x02060000, 0)]:
            with self.subTest(label):
                answer = self.client.request("PktCS_ReqCheckVersion", {"version": version},
                                             "PktSC_AckCheckVersion")
                self.assertEqual(answer, {"value": 0x02050100, "state": state})


class SessionTest(ServerCase):
    def test_requests_without_a_live_session_are_told_to_log_in(self):
        first = register_and_login(self.client, 1)
        other = register_and_login(self.client, 2)
        cases = [
            ("wrong key", {"key": first["key"] ^ 1, "uoid": first["uoid"]}),
            ("another player's uoid", {"key": first["key"], "uoid": other["uoid"]}),
            ("before login", {"key": NO_SESSION, "uoid": NO_SESSION}),
            ("unknown uoid", {"key": first["key"], "uoid": 1}),
        ]
        for label, pair in cases:
            with self.subTest(label):
                self.client.send("PktCS_ReqCardInfo", dict(pair, check_code=NO_SESSION))
                self.assertEqual(self.client.receive(), ("PktSC_OpResult", {"result": 1}))
        self.assertEqual(card_list(self.client, first)["result"], 0)

    def test_a_new_login_replaces_the_session(self):
        first = register_and_login(self.client, 1)
        again = self.client.request("PktCS_ReqLogin", login_request(uuid_of(1)),
                                    "PktSC_AckLogin")
        self.assertNotEqual(again["key"], first["key"])
        self.client.send("PktCS_ReqUserData", session(first))
        self.assertEqual(self.client.receive(), ("PktSC_OpResult", {"result": 1}))
        self.assertEqual(user_info(self.client, again)["user_id"], again["uoid"])

    def test_sessions_outlive_connections(self):
        login = register_and_login(self.client, 1)
        self.client.close()
        later = self.server.connect()
        self.addCleanup(later.close)
        self.assertEqual(card_list(later, login)["result"], 0)


class CommandLineTest(unittest.TestCase):
    def run_server(self, *args):
        return subprocess.run([sys.executable, str(DEVSERVER), *args], capture_output=True,
                              text=True, timeout=10)

    def test_help_says_it_is_a_development_tool(self):
        done = self.run_server("--help")
        self.assertEqual(done.returncode, 0)
        text = " ".join(done.stdout.lower().split())
        for phrase in ("a development tool, not the real game server", "no persistence",
                       "no security", "local use only", "loopback"):
            self.assertIn(phrase, text)

    def test_refuses_addresses_other_than_loopback(self):
        for host in ("0.0.0.0", "192.168.1.10", "::1", "example.com"):
            with self.subTest(host):
                done = self.run_server("--host", host, "--port", "0")
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, "")
                self.assertIn("--host", done.stderr)

    def test_bad_port(self):
        done = self.run_server("--port", "70000")
        self.assertEqual(done.returncode, 2)
        self.assertIn("outside 0..65535", done.stderr)

    def test_a_log_file_that_cannot_be_opened_is_one_line(self):
        done = self.run_server("--port", "0", "--log", "/nonexistent-folder/devserver.log")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, "devserver: cannot open the log file /nonexistent-folder/devserver.log: "
                                      "No such file or directory\n")


if __name__ == "__main__":
    unittest.main()
