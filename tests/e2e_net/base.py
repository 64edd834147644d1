"""The fixture of the end-to-end suites: a test peer and a harness pointed at it."""

import unittest

from harness import Harness
from peer import TestPeer


class NetCase(unittest.TestCase):
    def setUp(self):
        self.peer = TestPeer()
        self.addCleanup(self.peer.close)
        self.core = Harness()
        self.addCleanup(self.core.close)
        self.core.server(self.peer.port)

    def tearDown(self):
        # Every frame the client sent had a valid header.
        self.assertEqual(self.peer.errors, [])

    def names(self):
        return self.core.event_names()

    def wait_disconnected(self, max_frames=2000):
        return self.core.pump_until(lambda: self.core.state()["network"] == -1, max_frames)
