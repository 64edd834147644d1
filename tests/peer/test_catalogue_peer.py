"""The peer speaks catalogue messages: scripted answers built by field names, requests
read by field names."""

import socket
import unittest

import catalogue
from peer import Send, TestPeer, message


class PeerMessagesTest(unittest.TestCase):
    def setUp(self):
        self.peer = TestPeer()
        self.addCleanup(self.peer.close)

    def test_request_fields_and_scripted_answer(self):
        sold = [bytes([i]) * 8 for i in (1, 2)]
        self.peer.on(43, [Send(message("PktSC_AckCardSale",
                                       {"result": 0, "cards": sold, "golds": 1234}))])
        sock = socket.create_connection(("127.0.0.1", self.peer.port), timeout=5)
        self.addCleanup(sock.close)
        sock.sendall(catalogue.message_frame("PktCS_ReqCardSale",
                                             {"uoid": 7, "key": 9, "cards": sold}))
        answer = b""
        while len(answer) < 12 + 1 + 1 + 16 + 4:
            chunk = sock.recv(4096)
            self.assertTrue(chunk, "connection closed early")
            answer += chunk
        msg_id, payload, _ = catalogue.read_frame(answer)
        self.assertEqual(msg_id, 44)
        self.assertEqual(catalogue.decode(msg_id, payload),
                         {"result": 0, "count": 2, "cards": sold, "golds": 1234})
        self.assertTrue(self.peer.wait_for(lambda: len(self.peer.requests) == 1))
        self.assertEqual(self.peer.requests[0].fields(),
                         {"uoid": 7, "key": 9, "count": 2, "cards": sold})
        self.assertEqual(self.peer.errors, [])


if __name__ == "__main__":
    unittest.main()
