"""The real core walks the social road on the development server: social_road.lua, run by
cardcore-run with the sample's tables and no windows, registers and logs in, adds the
resident Tomas by id and accepts Mira's request, writes to Mira through the word filter and
reads her answer, draws the welcome mail's gift, takes the open quest prize and lists the
arena's opponents; the golds it prints are the server's."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from devclient import DevServer

RUNNER = os.environ.get("CARDCORE_RUN", "cardcore-run")
SOURCE = os.environ.get("CARDCORE_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "social_road.lua")
START_GOLDS = 5000


class SocialRoadTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="e2e-devserver-")
        resources = os.path.join(cls.tmp, "resources")
        writable = os.path.join(cls.tmp, "writable")
        os.makedirs(resources)
        os.makedirs(writable)
        for table in glob.glob(os.path.join(SOURCE, "sample", "*.tab")):
            shutil.copy(table, resources)
        # No windows: the script is the only one that talks to the server.
        with open(os.path.join(SOURCE, "sample", "ui.tab")) as sample_ui, \
                open(os.path.join(resources, "ui.tab"), "w") as ui:
            ui.writelines(sample_ui.readlines()[:2])
        shutil.copy(SCRIPT, cls.tmp)
        server = DevServer(seed=3)
        try:
            cls.result = subprocess.run(
                [RUNNER, "--resources", resources, "--writable", writable,
                 "--server", "127.0.0.1:%d" % server.port, "--exec", os.path.join(cls.tmp, "social_road.lua"),
                 "--realtime", "--seconds", "8"],
                capture_output=True, text=True, timeout=120)
            cls.server_log = server.log()
        finally:
            server.stop()
        cls.lines = [line.split("\t")[1:] for line in cls.result.stdout.splitlines() if line.startswith("road\t")]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, True)

    def line(self, *start):
        """The printed fields of the first road line beginning with these fields."""
        for fields in self.lines:
            if fields[:len(start)] == list(start):
                return fields[len(start):]
        self.fail("no road line %r in %s\n%s" % (start, self.result.stdout, self.server_log))

    def lines_of(self, *start):
        return [fields[len(start):] for fields in self.lines if fields[:len(start)] == list(start)]

    def test_the_run_ends_cleanly(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        self.assertNotIn("Lua Error", self.result.stderr)
        self.assertEqual(self.lines[-1], ["done"], self.result.stdout)
        self.assertEqual([f for f in self.lines if f[0] == "prompt"], [])

    def test_a_friend_added_and_a_request_accepted(self):
        self.assertEqual(self.line("requests"), ["1", "Mira"])
        self.assertEqual(self.line("event", "GED_ACKADDSTRANGE_SUCCESS"), [""])
        self.assertEqual(self.line("friends"), ["2", "Mira,Tomas"])

    def test_a_mail_sent_through_the_word_filter_and_the_answer_read(self):
        self.assertEqual(self.line("writes"), ["hello **** Mira"])
        self.assertEqual(self.line("event", "GED_SEND_RESULT"), ["0"])
        self.assertIn("PktCS_ReqSendEmailMsg (113): PktSC_AckSendEmailMsg result 0", self.server_log)
        self.assertEqual(self.line("friend mail", "9001", "Mira"), ["Thank you for your letter, Road!", "read", "true"])
        # The welcome mail is still unread; the answer is read.
        self.assertEqual(self.line("unread"), ["1"])

    def test_a_mail_gift_drawn(self):
        self.assertEqual(self.line("system mail"), ["Welcome to the development server", "gift", "1", "0"])
        self.assertEqual(self.line("event", "GED_RECEIVE_MAILGIFT_SUCCESS"), [""])
        self.assertEqual(self.line("golds after the gift"), [str(START_GOLDS + 500)])

    def test_a_quest_prize_taken(self):
        self.assertEqual(self.line("quest prize"), ["101", "First Steps"])
        # Among the quest lists' updates (-1), the prize's: its reward type 0 (golds).
        self.assertIn(["0"], self.lines_of("event", "GED_UPDATE_MISSION"))
        self.assertEqual(self.line("golds after the quest"), [str(START_GOLDS + 600), "obtainable", "false"])

    def test_the_arena_opponents_listed(self):
        self.assertEqual(self.line("event", "GED_UPDATE_SPORTS"), [""])
        self.assertEqual(self.line("arena opponents"), ["Mira,Tomas"])


if __name__ == "__main__":
    unittest.main()
