"""The fixture of the player suites: a test peer, the core in net_harness's player mode
with the sample game tables and a card table of its own, and helpers that script answers
by message name and run exchanges until the connection has closed again."""

import glob
import os
import shutil
import struct
import tempfile
import unittest

import catalogue
from harness import Harness
from peer import Send, TestPeer, message

SOURCE = os.environ.get("CARDCORE_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

# Card table rows: id -> (name, star level, maximum level).
CARD_ROWS = {11: ("knight", 2, 40), 12: ("archer", 3, 50), 13: ("dragon", 5, 60)}


def card_id(value):
    return struct.pack("<Q", value)


def card(cid, table_id, level, **values):
    """The 45-byte card record of the answers."""
    fields = {"card_id": card_id(cid), "card_table_id": table_id, "level": level,
              "captain_skill": -1, "learned_skill": -1}
    fields.update(values)
    return catalogue.pack_record("card", fields)


def user_info(**values):
    fields = {"user_id": 31337, "level": 9, "player_name": b"hero", "golds": 1000, "diamonds": 50,
              "stamina": 10, "stamina_limit": 50}
    fields.update(values)
    return catalogue.pack_record("UserInfo", fields)


class PlayerCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="e2e-player-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        resources = os.path.join(self.tmp, "resources")
        writable = os.path.join(self.tmp, "writable")
        os.makedirs(resources)
        os.makedirs(writable)
        for table in glob.glob(os.path.join(SOURCE, "sample", "*.tab")):
            shutil.copy(table, resources)
        with open(os.path.join(resources, "cards.tab"), "a") as cards:
            for cid, (name, star, max_level) in CARD_ROWS.items():
                row = [str(cid), name, "p", "c", "v", "f", str(star), "0", "s", "b", "bv", "g", "0", "0",
                       str(max_level)]
                cards.write("\t".join(row) + "\n")
        self.peer = TestPeer()
        self.addCleanup(self.peer.close)
        self.core = Harness(["--player", "--resources", resources, "--writable", writable])
        self.addCleanup(self.core.close)
        self.core.command("login_info", address="127.0.0.1", port=str(self.peer.port), third="")

    def tearDown(self):
        self.assertEqual(self.peer.errors, [])
        boxes = [b for b in self.core.boxes if b[1] != "Error" or "Open Table" not in b[2]]
        self.assertEqual(boxes, [])

    # -- scripting ---------------------------------------------------------------------
    def answer(self, request_id, name, values=None, once=False):
        self.peer.on(request_id, [Send(message(name, values or {}))], once=once)

    def call(self, name, *args):
        return self.core.command("player", call=name, args=list(args)).get("result")

    def model(self):
        return self.core.command("model")

    def mark(self):
        return len(self.core.events)

    def events_since(self, mark, prefix="GED_"):
        return [(name, args) for _, name, args in self.core.events[mark:] if name.startswith(prefix)]

    def requests_since(self, count):
        with self.peer._lock:
            return list(self.peer.requests[count:])

    def exchange(self, max_frames=3000):
        """Pumps frames until the connection opened by the last requests has closed, and
        waits until the peer has seen it close too. Each frame waits for the peer's answers,
        so the answer timer (on the virtual clock) cannot run out on a busy machine."""
        self.assertTrue(self.core.pump_until(lambda: self.core.state()["network"] == -1, max_frames,
                                             wait_ms=100))
        self.assertTrue(self.peer.wait_until_done())

    # -- a logged-in player ---------------------------------------------------------------
    def log_in(self, key=7, uoid=9):
        self.answer(14, "PktSC_AckLogin", {"result": 0, "key": key, "uoid": uoid, "login_time": 100})
        self.core.command("login", fresh=False)
        self.exchange()
        self.assertEqual(self.model()["session"], [key, uoid])

    def load_player(self, cards, golds=1000, diamonds=50, **record):
        """The user data, its stamina and the card list, as the refresh would bring them."""
        self.answer(22, "PktSC_AckUserData",
                    {"result": 0, "user_info": user_info(golds=golds, diamonds=diamonds, **record)})
        self.answer(65, "PktSC_AckIncreasePhysical",
                    {"result": 0, "stamina_limit": 50, "stamina": 10, "value_1": 100, "value_2": 5, "value_3": 0})
        self.answer(24, "PktSC_AckCardInfo", {"result": 0, "cards": cards, "check_code": 240})
        self.call("RequestUserInfo")
        self.call("RequestCardInfo")
        self.exchange()
