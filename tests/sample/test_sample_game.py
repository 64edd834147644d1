"""scripts/run-sample as `make run` runs it, playing the sample's tour (sample/touches/
tour.touches) headless against the development server: the login button registers and logs
in, the main window shows the player; the cards button opens the card list, a drag scrolls
it, a row opens the card's detail and its sell button sells the card; the fight button
enters a stage, the combat window plays the fight the server sent, the statement is asked
for and answered and the reward window shows it; its continue button goes back to the main
window with the golds the fight brought; the friend window accepts the resident Mira's
request and adds Tomas by the id typed into its field, and the mail window opens the
welcome mail, draws its gift, sends a letter through the word filter, opens the answer and
closes. Every screen passed is written as a picture, and each picture shows that screen.
Also: the sample's skeleton and screen pictures are what their scripts make, the skeleton
in the layout the game's writer uses."""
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
sys.path.insert(0, os.path.join(SOURCE, "tests", "desktop"))
import fights  # noqa: E402
import pictures  # noqa: E402
import world  # noqa: E402

SOLD = 6            # the tour sells the card of the seventh row, not one of the team's five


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


# The screens the tour passes, in order.
SCREENS = ["Login", "Main", "Main+CardList", "Main+CardList+CardDetail", "Main+CardList", "Main", "Combat",
           "Combat+Reward", "Main", "Main+Friend", "Main+Mail", "Main"]


def button(rgb):
    """The gold of a button."""
    r, g, b = rgb
    return r > 140 and r > g > b and r - b > 80


def panel(rgb):
    """The dark blue of the panels."""
    return all(abs(channel - value) <= 8 for channel, value in zip(rgb, (18, 22, 48)))


def border(rgb):
    """The gold edge of the card rows."""
    return all(abs(channel - value) <= 30 for channel, value in zip(rgb, (206, 170, 92)))


def sky(rgb):
    r, g, b = rgb
    return b > r + 20 and b > 55


def ground(rgb):
    r, g, b = rgb
    return g > r and g > b + 10


def coin(rgb):
    r, g, b = rgb
    return r > 180 and g > 110 and r > b + 60


def green(rgb):
    r, g, b = rgb
    return g > 120 and g > r + 40 and g > b + 40


def hero(rgb):
    """The blue of the hero skeleton's body."""
    return all(abs(channel - value) <= 12 for channel, value in zip(rgb, (60, 110, 200)))


def text(rgb):
    """Light text on the dark screens."""
    return min(rgb) > 170


def disabled(rgb):
    """The grey of a disabled button."""
    return max(rgb) - min(rgb) < 12 and 90 < rgb[0] < 170


def left_of(x, y, width=200):
    """The left end of a button of that width centred at (x, y), beside its label."""
    return (x - width // 2 + 8, y - 26, x - width // 2 + 38, y + 26)


# What each screen shows: (box in window pixels from the top left, what the pixels look like,
# the share of the box's pixels that must look so, what it is).
LOOKS = {
    "Login": [(left_of(320, 770), disabled, 0.9, "the login button, pressed"), ((0, 0, 640, 100), sky, 0.9, "the backdrop"),
              ((160, 195, 480, 265), coin, 0.1, "the gold title"), ((280, 440, 360, 560), hero, 0.1, "the hero")],
    "Main": [(left_of(320, 620), button, 0.9, "the fight button"), (left_of(320, 720), button, 0.9, "the cards button"),
             (left_of(320, 820), button, 0.9, "the friends button"), ((30, 150, 610, 160), panel, 0.9, "the header"),
             ((76, 107, 92, 123), coin, 0.9, "the gold icon"), ((352, 107, 368, 123), green, 0.9, "the stamina icon"),
             ((200, 40, 440, 75), text, 0.05, "the player's name"), ((280, 340, 360, 460), hero, 0.1, "the hero")],
    "Main+CardList": [(left_of(320, 850), button, 0.9, "the close button"),
                      ((70, 160, 72, 760), border, 0.7, "the card rows' edges"),
                      ((90, 160, 300, 760), text, 0.01, "the card names")],
    "Main+CardList+CardDetail": [(left_of(200, 730, 180), button, 0.9, "the sell button"),
                                 (left_of(440, 730, 180), button, 0.9, "the back button"),
                                 ((60, 300, 100, 700), panel, 0.9, "the detail's panel"),
                                 ((162, 497, 178, 513), coin, 0.9, "the price's gold"),
                                 ((200, 160, 440, 220), text, 0.05, "the card's name")],
    "Combat": [((0, 120, 640, 200), sky, 0.9, "the sky"), ((0, 900, 640, 960), ground, 0.8, "the ground"),
               ((84, 584, 110, 592), green, 0.8, "the first member's hit points"),
               ((40, 480, 600, 960), hero, 0.01, "the members' skeletons")],
    "Combat+Reward": [(left_of(320, 730), button, 0.9, "the continue button"),
                      ((60, 560, 100, 640), panel, 0.9, "the reward's panel"),
                      ((172, 302, 188, 318), coin, 0.9, "the golds' icon")],
    "Main+Friend": [(left_of(200, 900, 160), button, 0.9, "the mail button"),
                    (left_of(440, 900, 160), button, 0.9, "the close button"),
                    ((70, 552, 72, 618), border, 0.7, "the edge of Mira's request"),
                    ((230, 40, 410, 80), text, 0.05, "the title")],
    "Main+Mail": [(left_of(320, 900, 160), button, 0.9, "the close button"),
                  ((70, 490, 72, 660), border, 0.7, "the edge of the open mail"),
                  ((86, 488, 450, 560), text, 0.03, "the open mail's text"),
                  ((230, 40, 410, 80), text, 0.05, "the title")],
}


def share(picture, box, looks):
    x0, y0, x1, y1 = box
    points = [(x, y) for y in range(y0, y1) for x in range(x0, x1)]
    return sum(1 for x, y in points if looks(picture.at(x, y))) / len(points)


class SampleGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The tour waits for each screen; the run ends at its last line. On the virtual clock
        # with frames that wait for the server, the frames between two touches are the same
        # however busy the machine is.
        env = {key: value for key, value in os.environ.items() if key not in ("TOUCHES", "RUN_SECONDS")}
        env["WAIT_FOR_SERVER"] = "1"
        cls.result = subprocess.run([os.path.join(SOURCE, "scripts", "run-sample"), BUILD], cwd=SOURCE, env=env,
                                    capture_output=True, text=True, timeout=500)
        cls.lines = cls.result.stdout.splitlines()
        with open(os.path.join(BUILD, "sample-run", "devserver.log"), encoding="utf-8") as log:
            cls.server_log = log.read()
        cls.cards = dealt_cards()
        _, level = cls.cards[SOLD][0], cls.cards[SOLD][2]
        cls.price = world.card_price({"level": level})

    def in_order(self, expected):
        at = 0
        for line in expected:
            self.assertIn(line, self.lines[at:], "after line %d:\n%s" % (at, self.result.stdout))
            at = self.lines.index(line, at) + 1

    def test_the_tour_ends_cleanly(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout + self.result.stderr)
        self.assertNotIn("[MessageBox]", self.result.stderr)
        self.assertNotIn("not played", self.result.stderr)

    def test_sample_logs_in_and_shows_the_main_window(self):
        self.assertEqual(self.lines.count("[event] GED_APPLICATION_INITED"), 1)
        self.in_order([
            "[event] GED_GAME_STATE_LOGIN Enter",
            "[screen] Login",
            "[event] GED_USER_ACCOUNT_STATE GetAccount_NoExist",
            "[event] GED_REGISTER_SUCCEED",
            "[event] GED_LOGIN_SCCEED EnterGame",
            "[event] GED_GAME_STATE_RUN Enter",
            "[Main] player Sample, golds %d, cards 12" % START_GOLDS,
            "[Main] the hero plays its looping action",
            "[event] GED_ENTER_GAME",
            "[screen] Main",
        ])

    def test_the_card_list_scrolls_and_a_card_is_sold(self):
        cards = self.cards
        # One pooled item per card, filled from the player data and the card table; after
        # the sale, the cards left.
        filled = [line for line in self.lines if re.match(r"\[CardList\] \d+: ", line)]
        rows = ["[CardList] %d: %s, level %d, %d stars" % (index, name, level, stars)
                for index, (name, stars, level) in enumerate(cards)]
        left = cards[:SOLD] + cards[SOLD + 1:]
        rows_left = ["[CardList] %d: %s, level %d, %d stars" % (index, name, level, stars)
                     for index, (name, stars, level) in enumerate(left)]
        self.assertEqual(filled, rows + rows_left)
        name, stars, level = cards[SOLD]
        golds = START_GOLDS + self.price
        self.in_order([
            "[Main] cards button",
            "[CardList] 12 cards",
            # The drag moved the list about 250 points: 12 rows of 100 in a 600-point list
            # show rows 2 to 8 (the first and the last in part).
            "[CardList] row %d: visible items 2 to 8 of 12" % SOLD,
            "[CardDetail] %d: %s, level %d, %d stars, hit points %d, attack %d, sells for %d"
            % (SOLD, name, level, stars, *self.combat_values(SOLD), self.price),
            "[CardDetail] sell button: %d (%s) for %d golds" % (SOLD, name, self.price),
            "[CardList] 11 cards",
            "[CardDetail] sold: golds %d, cards 11" % golds,
            "[Main] player Sample, golds %d, cards 11" % golds,
            "[CardList] visible items 2 to 8 of 11",
        ])
        self.assertEqual(self.server_log.count("PktCS_ReqCardSale (43): PktSC_AckCardSale result 0"), 1,
                         self.server_log)

    def combat_values(self, index):
        player = world.Player(1, bytes(16), b"Sample", 1, b"", random.Random("%d/%d" % (SEED, 1)))
        card = list(player.cards.values())[index]
        return card["combat_value_1"], card["combat_value_2"]

    def test_the_fight_button_plays_a_fight_to_its_reward(self):
        expected, golds = expected_waves()
        played = [line for line in self.lines if re.match(r"\[Combat\] (wave \d+ of \d+:|round )", line)]
        self.assertEqual(played, expected, self.result.stdout)

        # The statement is asked for once and answered; the reward window shows what it
        # brought, and its continue button brings the main window back with those golds.
        self.assertEqual(self.server_log.count("PktCS_ReqCombatStatement (49): PktSC_CombatStatement"), 1,
                         self.server_log)
        reward = [line for line in self.lines if line.startswith("[Combat] reward: ")]
        self.assertEqual(len(reward), 1, self.result.stdout)
        self.assertTrue(reward[0].startswith("[Combat] reward: golds %d, " % golds), reward[0])
        self.assertGreater(golds, 0)
        self.in_order([
            "[Main] stage button: entering instance 1, stage 0",
            "[event] GED_GAME_STATE_COMBAT Enter",
            expected[0],
            "[screen] Combat",
            reward[0],
            "[event] GED_COMABT_REWARD",
            "[screen] Combat+Reward",
            "[Reward] continue button",
            "[Main] player Sample, golds %d, cards 11" % (START_GOLDS + self.price + golds),
            "[event] GED_GAME_STATE_RUN Enter",
            "[screen] Main",
        ])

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
            "[screen] Main+Friend",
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
            "[Friend] 0 requests",
            "[Mail] 1 mail, 1 unread",
            "[Mail] To: Tomas",
            "[Mail] 1 mail, 0 unread",
            "[Mail] status: Drawing 500 golds",
            "[Mail] status: Sending: Hello, thank you for the **** welcome!",
            "[screen] Main+Mail",
            "[Mail] status: Gift drawn: golds %d" % (START_GOLDS + self.price + fight_golds + 500),
            "[Mail] status: Sent, result 0",
            "[Mail] 2 mails, 1 unread",
            "[Mail] 2 mails, 0 unread",
            "[Mail] close button",
            "[screen] Main",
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

    def test_each_screen_passed_is_a_picture_of_it(self):
        self.assertEqual([line[len("[screen] "):] for line in self.lines if line.startswith("[screen] ")], SCREENS)
        shots = os.path.join(BUILD, "sample-run", "shots")
        files = sorted(os.listdir(shots))
        self.assertEqual(files, ["%02d-%s.png" % (number, screen) for number, screen in enumerate(SCREENS, 1)])
        seen = {}
        for name, screen in zip(files, SCREENS):
            picture = pictures.read_png(os.path.join(shots, name))
            self.assertEqual((picture.width, picture.height), (640, 960), name)
            # Far from an empty frame: many colours, and no screen looks like the one before.
            self.assertGreater(len(set(picture.rgb[i:i + 3] for i in range(0, len(picture.rgb), 3 * 97))), 50,
                               name)
            for box, looks, least, what in LOOKS.get(screen, []):
                with self.subTest(picture=name, box=box):
                    self.assertGreaterEqual(share(picture, box, looks), least, "%s: %s" % (name, what))
            self.assertNotEqual(picture.rgb, seen.get("previous"), name)
            seen["previous"] = picture.rgb


class SampleFilesTest(unittest.TestCase):
    # Each script and the files of sample/ it makes.
    MADE = [
        ("make-sample-skeleton", ["hero.sdp", "hero_body.png", "hero_head.png", "hero_head_blink.png",
                                  "hero_arm.png"]),
        ("make-sample-pictures", ["backdrop.png", "arena.png", "panel.png", "header.png", "btn.png",
                                  "btn_down.png", "btn_off.png", "row.png", "coin.png", "stamina.png",
                                  "hp_back.png", "hp_ally.png", "hp_enemy.png", "shadow.png"]),
    ]

    def test_the_committed_files_are_what_the_scripts_make(self):
        for script, files in self.MADE:
            with self.subTest(script=script), tempfile.TemporaryDirectory() as out:
                subprocess.run([os.path.join(SOURCE, "scripts", script), out], check=True)
                self.assertEqual(sorted(os.listdir(out)), sorted(files))
                for name in files:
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
