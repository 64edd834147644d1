"""Checks of the test peer itself: framing, strict header checks and the scripted steps."""

import socket
import struct
import time
import unittest

from peer import Close, Delay, Reset, Send, TestPeer, frame


def connect(test, peer):
    sock = socket.create_connection(("127.0.0.1", peer.port), timeout=5)
    test.addCleanup(sock.close)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return sock


def read_until_closed(sock):
    data = b""
    while True:
        try:
            chunk = sock.recv(4096)
        except ConnectionResetError:
            return data, "reset"
        if not chunk:
            return data, "closed"
        data += chunk


class PeerTest(unittest.TestCase):
    def setUp(self):
        self.peer = TestPeer()

    def tearDown(self):
        self.peer.close()

    def test_frames_split_across_writes_are_unframed_and_answered_in_order(self):
        self.peer.on(43, [Send(frame(44, b"\x00"))])
        self.peer.on(45, [Delay(50), Send(frame(46, b"\x01\x02"), chunk=1), Close()])
        sock = connect(self, self.peer)
        data = frame(43, b"abc") + frame(45)
        sock.sendall(data[:5])
        time.sleep(0.02)
        sock.sendall(data[5:])
        received, how = read_until_closed(sock)
        self.assertEqual(received, frame(44, b"\x00") + frame(46, b"\x01\x02"))
        self.assertEqual(how, "closed")
        self.assertEqual(self.peer.request_ids(), [43, 45])
        self.assertEqual(self.peer.requests[0].payload, b"abc")
        self.assertEqual(self.peer.errors, [])

    def test_bad_headers_are_recorded(self):
        cases = [
            ("version", frame(43, version=0x02050101), "version word"),
            ("short total", frame(43, total=11), "below the header size"),
            ("huge total", frame(43, total=1 << 20), "above"),
            ("unknown id", frame(151), "outside"),
        ]
        for name, data, text in cases:
            with self.subTest(name):
                before = len(self.peer.errors)
                sock = connect(self, self.peer)
                sock.sendall(data)
                self.assertTrue(self.peer.wait_for(lambda: len(self.peer.errors) > before))
                self.assertIn(text, self.peer.errors[-1])
                sock.close()
        self.assertEqual(self.peer.requests, [])

    def test_reset_push_and_once(self):
        self.peer.on(47, [Send(b"first")], once=True)
        self.peer.on(47, [Reset()])
        sock = connect(self, self.peer)
        sock.sendall(frame(47))
        self.assertEqual(sock.recv(16), b"first")
        self.peer.push(b"pushed")
        self.assertEqual(sock.recv(16), b"pushed")
        sock.sendall(frame(47))
        _, how = read_until_closed(sock)
        self.assertEqual(how, "reset")


if __name__ == "__main__":
    unittest.main()
