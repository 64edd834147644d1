"""scripts/run-sample as `make run` runs it: the login window registers and logs in to the
development server, the player data arrives and the main window prints the player and plays
the hero skeleton; its stage button enters a stage, the combat window plays the fight the
server sent to its reward, the statement is asked for and answered, and the main window
shows the golds the statement brought. Its friends button opens the friend window, which
accepts the resident Mira's request and adds Tomas by the id typed into its field; its mail
button opens the mail window, which opens the welcome mail, draws its gift, sends a letter
through the word filter, opens the answer and closes. Then the touches of card_list.touches
press the main window's cards button, scroll the card list it opens and close it again.
Also: the sample's skeleton files are what scripts/make-sample-skeleton makes, in the layout
the game's writer uses."""
import filecmp
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ["CARDCORE_BUILD_DIR"]
SEED = 1            # the seed run-sample starts the server with
START_GOLDS = 5000  # a new player's golds on the development server

sys.path.insert(0, os.path.join(SOURCE, "tools", "devserver"))
import fights  # noqa: E402
import world  # noqa: E402


def dealt_cards():
    """The sample's first player's cards as the development server deals them: per card its
    name and star level from the sample's card table, and its level."""
    player = world.Player(1, bytes(16), b"Sample", 1, b"", random.Random("%d/%d" % (SEED, 1)))
    with open(os.path.join(SOURCE, "sample", "cards.tab"), encoding="ascii") as table:
        rows = [line.rstrip("\r\n").split("\t") for line in table.readlines()[2:]]
    by_id = {int(row[0]): (row[1], int(row[6])) for row in rows if row and row[0]}
    return [by_id[card["card_table_id"]] + (card["level"],) for card in player.cards.values()]


def expected_waves():
    """The fight the development server sends the sample's first player for its first
    stage, worked out again from the seed: per wave its header line and one line per
    action with every member's hit points after it."""
    player = world.Player(1, bytes(16), b"Sample", 1, b"", random.Random("%d/%d" % (SEED, 1)))
    lineup = (list(player.team) + [b"\xff" * 8] * 6)[:6]
    fight = fights.InstanceFight(SEED, player, 101, lineup, 1)
    lines = []
    while not fight.finished:
        wave = fight.next_wave()
        records = [struct.unpack("<B8siiB", record) for record in wave["records"]]
        hp = {position: start for position, _, _, start, _ in records}
        maximum = {position: top for position, _, top, _, _ in records}
        lines.append("[Combat] wave %d of %d: %d members, %d rounds"
                     % (wave["values"][1], wave["values"][2], len(records), wave["round_count"]))
        for r, combat_round in enumerate(wave["rounds"]):
            for a, action in enumerate(combat_round["actions"]):
                targets = []
                for effect in action["effects"]:
                    position, _, change, _ = struct.unpack("<BBiB", effect)
                    hp[position] = min(max(hp[position] + change, 0), maximum[position])
                    targets.append("%d:%d" % (position, change))
                lines.append("[Combat] round %d action %d: %d -> %s, hp %s" % (
                    r, a, action["actor"], " ".join(targets),
                    " ".join("%d:%d" % (position, hp[position]) for position, *_ in records)))
    return lines, fight.golds


class SampleGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # On the virtual clock with frames that wait for the server, the touches land at the
        # same point of the game however busy the machine is.
        env = dict(os.environ, RUN_SECONDS="12", WAIT_FOR_SERVER="1",
                   TOUCHES=os.path.join(SOURCE, "tests", "sample", "card_list.touches"))
        cls.result = subprocess.run([os.path.join(SOURCE, "scripts", "run-sample"), BUILD], cwd=SOURCE, env=env,
                                    capture_output=True, text=True, timeout=240)
        cls.lines = cls.result.stdout.splitlines()
        with open(os.path.join(BUILD, "sample-run", "devserver.log"), encoding="utf-8") as log:
            cls.server_log = log.read()

    def test_sample_logs_in_and_shows_the_main_window(self):
        result, lines = self.result, self.lines
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("[MessageBox]", result.stderr)
        self.assertEqual(lines.count("[event] GED_APPLICATION_INITED"), 1)
        expected_order = [
            "[event] GED_GAME_STATE_LOGIN Enter",
            "[event] GED_USER_ACCOUNT_STATE GetAccount_NoExist",
            "[event] GED_REGISTER_SUCCEED",
            "[event] GED_LOGIN_SCCEED EnterGame",
            "[event] GED_GAME_STATE_RUN Enter",
            "[Main] player Sample, golds %d, cards 12" % START_GOLDS,
            "[Main] the hero plays its looping action",
            "[event] GED_ENTER_GAME",
        ]
        positions = [lines.index(line) for line in expected_order]
        self.assertEqual(positions, sorted(positions), result.stdout)

    def test_the_stage_button_plays_a_fight_to_its_reward(self):
        lines = self.lines
        self.assertNotIn("[MessageBox]", self.result.stderr)
        expected, golds = expected_waves()
        played = [line for line in lines if re.match(r"\[Combat\] (wave \d+ of \d+:|round )", line)]
        self.assertEqual(played, expected, self.result.stdout)

        # The statement is asked for once and answered; the reward it brought is shown and
        # the main window is back with the golds the statement says.
        self.assertEqual(self.server_log.count("PktCS_ReqCombatStatement (49): PktSC_CombatStatement"), 1,
                         self.server_log)
        reward = [line for line in lines if line.startswith("[Combat] reward: ")]
        self.assertEqual(len(reward), 1, self.result.stdout)
        self.assertTrue(reward[0].startswith("[Combat] reward: golds %d, " % golds), reward[0])
        order = ["[Main] stage button: entering instance 1, stage 0", "[event] GED_GAME_STATE_COMBAT Enter",
                 expected[0], reward[0], "[Main] player Sample, golds %d, cards 12" % (START_GOLDS + golds),
                 "[event] GED_COMABT_REWARD", "[event] GED_GAME_STATE_RUN Enter"]
        at = 0
        for line in order:
            self.assertIn(line, lines[at:], "after line %d" % at)
            at = lines.index(line, at) + 1
        self.assertGreater(golds, 0)


    def test_the_touches_scroll_the_card_list(self):
        lines = self.lines
        self.assertNotIn("[MessageBox]", self.result.stderr)
        self.assertNotIn("not played", self.result.stderr)
        # The cards button is pressed once the fight is over and the main window is back.
        back = lines.index("[event] GED_GAME_STATE_RUN Enter", lines.index("[event] GED_GAME_STATE_COMBAT Enter"))
        self.assertIn("[Main] cards button", lines[back:], self.result.stdout)
        # One pooled item per card, filled from the player data and the card table.
        cards = dealt_cards()
        filled = [line for line in lines if re.match(r"\[CardList\] \d+: ", line)]
        self.assertEqual(filled, ["[CardList] %d: %s, level %d, %d stars" % (index, name, level, stars)
                                  for index, (name, stars, level) in enumerate(cards)])
        self.assertIn("[CardList] %d cards" % len(cards), lines)
        # The drag moved the list about 250 points: 12 rows of 100 in a 600-point list show
        # rows 2 to 8 (the first and the last in part).
        self.assertIn("[CardList] visible items 2 to 8 of 12", lines, self.result.stdout)

    def in_order(self, expected):
        at = 0
        for line in expected:
            self.assertIn(line, self.lines[at:], "after line %d:\n%s" % (at, self.result.stdout))
            at = self.lines.index(line, at) + 1

    def test_the_friend_window_accepts_a_request_and_adds_a_friend(self):
        # The rows are printed as their text nodes show them.
        self.in_order([
            "[Main] friends button",
            "[Friend] 0 friends",
            "[Friend] 1 request",
            "[Friend] request 0: Mira | id 9001 | Lv 12",
            "[Friend] add button: 9002",
            "[Friend] status: Asking 9002",
            "[Friend] accept button: Mira",
            "[Friend] status: Friend request sent",
            "[Friend] 2 friends",
            "[Friend] friend 0: Tomas | id 9002 | Lv 9 | card 15, Lv 14",
            "[Friend] friend 1: Mira | id 9001 | Lv 12 | card 7, Lv 20",
            "[Friend] 0 requests",
        ])

    def test_the_mail_window_reads_draws_the_gift_and_writes(self):
        _, fight_golds = expected_waves()
        date = r"\d{1,2}-\d{1,2} \d\d:\d\d"
        welcome = "Welcome to the development server"
        self.in_order([
            "[Mail] 1 mail, 1 unread",
            "[Mail] To: Tomas",
            "[Mail] 1 mail, 0 unread",
            "[Mail] status: Drawing 500 golds",
            "[Mail] status: Sending: Hello, thank you for the **** welcome!",
            "[Mail] status: Gift drawn: golds %d" % (START_GOLDS + fight_golds + 500),
            "[Mail] status: Sent, result 0",
            "[Mail] 2 mails, 1 unread",
            "[Mail] 2 mails, 0 unread",
            "[Mail] close button",
        ])
        rows = [line for line in self.lines if line.startswith("[Mail] mail ")]
        patterns = [
            r"\[Mail\] mail 0: %s \| %s \| new \| 500 golds$" % (welcome, date),
            r"\[Mail\] mail 0: %s \| %s$" % (welcome, date),  # read, its gift drawn
            r"\[Mail\] mail 1: From Tomas \| %s \| new$" % date,
        ]
        self.assertEqual(len(rows), len(patterns), self.result.stdout)
        for row, pattern in zip(rows, patterns):
            self.assertRegex(row, pattern)
        opened = [line for line in self.lines if line.startswith("[Mail] open ")]
        self.assertEqual(len(opened), 2, self.result.stdout)
        self.assertRegex(opened[0], r"^\[Mail\] open 0: %s / %s / A gift of golds to start with$" % (welcome, date))
        self.assertRegex(opened[1], r"^\[Mail\] open 1: From Tomas / %s / Thank you for your letter, Sample!$" % date)
        self.assertIn("PktCS_ReqSendEmailMsg (113): PktSC_AckSendEmailMsg result 0", self.server_log)


class SampleSkeletonTest(unittest.TestCase):
    FILES = ["hero.sdp", "hero_body.png", "hero_head.png", "hero_head_blink.png", "hero_arm.png"]

    def test_the_committed_files_are_what_the_script_makes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([os.path.join(SOURCE, "scripts", "make-sample-skeleton"), out], check=True)
            for name in self.FILES:
                self.assertTrue(filecmp.cmp(os.path.join(out, name), os.path.join(SOURCE, "sample", name),
                                            shallow=False), name)

    def test_the_file_is_in_the_writers_layout(self):
        with tempfile.TemporaryDirectory() as out:
            written = os.path.join(out, "hero.sdp")
            result = subprocess.run([os.path.join(BUILD, "bin", "cardcore-sdp"), "convert",
                                     os.path.join(SOURCE, "sample", "hero.sdp"), written],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(filecmp.cmp(written, os.path.join(SOURCE, "sample", "hero.sdp"), shallow=False))


if __name__ == "__main__":
    unittest.main()
