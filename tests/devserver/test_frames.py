"""Frames on the development server's connections: malformed frames close the connection,
requests it does not serve get no answer, and frames may arrive in any pieces."""

import struct
import unittest

from devclient import DevServer, catalogue, register_and_login, session

HEADER = struct.Struct("<IIi")
VERSION = 0x02050100
CHECK_VERSION = catalogue.message_frame("PktCS_ReqCheckVersion", {"version": VERSION})


def raw_frame(msg_id, payload=b"", version=VERSION, total=None):
    total = len(payload) + 12 if total is None else total
    return HEADER.pack(version, total, msg_id) + payload


class FrameTest(unittest.TestCase):
    def setUp(self):
        self.server = DevServer()
        self.addCleanup(self.server.stop)

    def connect(self):
        client = self.server.connect()
        self.addCleanup(client.close)
        return client

    def test_malformed_frames_close_the_connection(self):
        login_with_long_password = bytearray(catalogue.encode("PktCS_ReqLogin", {
            "uuid": bytes(16), "passWord": "x", "login_type": 0}))
        login_with_long_password[16] = 34   # the password's length byte, capacity 33
        cases = [
            ("version word", raw_frame(22, bytes(8), version=0x02050101), "version word"),
            ("total below the header", raw_frame(22, total=11), "below the header size"),
            ("answer id", raw_frame(15, b"\x01"), "is an answer id"),
            ("unknown id", raw_frame(151), "message id 151 is not a message id"),
            ("negative id", raw_frame(-1), "message id -1 is not a message id"),
            ("longer than the layout", raw_frame(22, bytes(9)), "announces 9 payload bytes"),
            ("huge length, no payload", raw_frame(43, total=0xFFFFFFF0),
             "announces 4294967268 payload bytes"),
            ("short payload", raw_frame(22, bytes(7)), "does not decode"),
            ("text above capacity", raw_frame(14, bytes(login_with_long_password)),
             "above capacity"),
        ]
        for label, bad, reason in cases:
            with self.subTest(label):
                client = self.connect()
                # The good request ahead of the bad frame is still answered.
                client.send_bytes(CHECK_VERSION + bad + CHECK_VERSION)
                self.assertEqual(client.receive()[0], "PktSC_AckCheckVersion")
                self.assertTrue(client.closed_by_server())
                self.assertEqual(client.buffer, b"")   # nothing after the bad frame
                self.assertTrue(self.server.wait_for_log(reason), self.server.log())
        # Other connections are not affected.
        self.assertEqual(self.connect().request("PktCS_ReqCheckVersion", {"version": VERSION},
                                                "PktSC_AckCheckVersion")["state"], 0)

    def test_requests_not_served_are_logged_and_get_no_answer(self):
        client = self.connect()
        login = register_and_login(client, 1)
        client.send("PktCS_ReqBuyBag", session(login))
        client.send("PktCS_ReqPlatformInfo", {"platform_type": 2})
        self.assertTrue(client.silent())
        self.assertTrue(self.server.wait_for_log("PktCS_ReqBuyBag (87): not served"))
        self.assertIn("PktCS_ReqPlatformInfo (18): not served", self.server.log())
        # The connection is still open and served.
        self.assertEqual(client.request("PktCS_ReqCheckVersion", {"version": VERSION},
                                        "PktSC_AckCheckVersion")["state"], 0)

    def test_frames_in_pieces_and_several_in_one_write(self):
        client = self.connect()
        for byte in CHECK_VERSION:
            client.send_bytes(bytes([byte]))
        self.assertEqual(client.receive()[0], "PktSC_AckCheckVersion")
        client.send_bytes(CHECK_VERSION * 3)
        self.assertEqual([client.receive()[0] for _ in range(3)],
                         ["PktSC_AckCheckVersion"] * 3)
        # A client that leaves inside a frame is logged as such.
        client.send_bytes(CHECK_VERSION[:7])
        client.close()
        self.assertTrue(self.server.wait_for_log("inside a frame (7 bytes pending)"),
                        self.server.log())


if __name__ == "__main__":
    unittest.main()
