"""cardcore-run's pictures without a display: --shot (the last frame), --shots DIR --every N
(a numbered sequence) and --screens DIR (the last frame of each screen passed), drawn by SDL's
software renderer with the game's pictures and TrueType text."""
import os
import tempfile
import unittest

from fixtures import make_game, run, solid_png, window
from pictures import read_png

# A red 40x40 picture centred at (40, 40) and a white label "HI" at (120, 200) on the scene, in
# GL points (origin bottom left); the frame is 160x240 pixels.
SCENE_SCRIPT = """
function Shot_Init()
    local scene = Director:shared():getRunningScene()
    local box = Sprite:create("red.png")
    box:setPosition(40, 40)
    scene:addChild(box)
    local text = Label:create("HI", "Arial", 32)
    text:setPosition(120, 200)
    scene:addChild(text)
end
"""


def bright(pixel):
    return min(pixel) > 150


class PicturesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.tmp.name, "game")
        self.out = os.path.join(self.tmp.name, "out")

    def tearDown(self):
        self.tmp.cleanup()

    def scene_game(self):
        make_game(self.game, [window("Shot", SCENE_SCRIPT)])
        solid_png(os.path.join(self.game, "red.png"), 40, 40, (255, 0, 0, 255))

    def test_shot_is_the_last_frame_with_pictures_and_text(self):
        self.scene_game()
        shot = os.path.join(self.tmp.name, "last.png")
        result = run("--resources", self.game, "--size", "160x240", "--frames", "3", "--shot", shot)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("[shot] " + shot, result.stdout.splitlines())
        picture = read_png(shot)
        self.assertEqual((picture.width, picture.height), (160, 240))
        # The box spans x 20..60 and, counted from the top, y 240-60 .. 240-20.
        for x, y in [(21, 181), (40, 200), (58, 218)]:
            self.assertEqual(picture.at(x, y), (255, 0, 0), (x, y))
        for x, y in [(18, 200), (62, 200), (40, 178), (40, 222), (150, 100)]:
            self.assertEqual(picture.at(x, y), (0, 0, 0), (x, y))
        # The text: bright pixels in its band only (fonts differ, so no more than that).
        in_band = sum(bright(picture.at(x, y)) for y in range(25, 55) for x in range(95, 145))
        self.assertGreater(in_band, 20)
        elsewhere = sum(bright(picture.at(x, y)) for y in range(80, 160) for x in range(0, 160))
        self.assertEqual(elsewhere, 0)

    def test_named_size(self):
        self.scene_game()
        shot = os.path.join(self.tmp.name, "hvga.png")
        result = run("--resources", self.game, "--size", "hvga", "--frames", "1", "--shot", shot)
        self.assertEqual(result.returncode, 0, result.stderr)
        picture = read_png(shot)
        self.assertEqual((picture.width, picture.height), (320, 480))

    def test_shots_every_n_frames(self):
        self.scene_game()
        result = run("--resources", self.game, "--size", "160x240", "--frames", "7", "--shots", self.out,
                     "--every", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.out)), ["000003.png", "000006.png"])
        self.assertEqual(read_png(os.path.join(self.out, "000006.png")).at(40, 200), (255, 0, 0))

    def test_screens_passed(self):
        # A shows at start-up and shows B of its group, which closes A: A goes after the UI
        # action delay (a third of a second) and B comes then, with a red box.
        a = """
function A_Init()
    A = Global:GetUIInterface("A")
    Global:UICommandRegister(A, "GED_APPLICATION_INITED")
end
function A_OnEvent(name) Global:UIShow(A) end
function A_OnShow() Global:UIShow(Global:GetUIInterface("B")) end
function A_OnClose() Global:UIHide(A, true, 0.33) end
"""
        b = """
function B_Init() end
function B_OnShow()
    local box = Sprite:create("red.png")
    box:setPosition(40, 40)
    Director:shared():getRunningScene():addChild(box)
end
"""
        make_game(self.game, [window("A", a, group=1), window("B", b, z_order=20, group=1)])
        solid_png(os.path.join(self.game, "red.png"), 40, 40, (255, 0, 0, 255))
        result = run("--resources", self.game, "--size", "160x240", "--frames", "40", "--screens", self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([line for line in result.stdout.splitlines() if line.startswith("[screen]")],
                         ["[screen] A", "[screen] B"])
        self.assertEqual(sorted(os.listdir(self.out)), ["01-A.png", "02-B.png"])
        self.assertEqual(read_png(os.path.join(self.out, "01-A.png")).at(40, 200), (0, 0, 0))
        self.assertEqual(read_png(os.path.join(self.out, "02-B.png")).at(40, 200), (255, 0, 0))

    def test_bad_picture_options_exit_2(self):
        cases = [
            ["--shot", os.path.join(self.tmp.name, "shot.jpg")],
            ["--every", "2"],
            ["--shots", self.out, "--every", "0"],
            ["--zoom", "2"],
            ["--window", "--zoom", "0"],
            ["--size", "pocket"],
        ]
        for args in cases:
            with self.subTest(args=args):
                result = run("--resources", self.tmp.name, *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("usage: cardcore-run", result.stderr)

    def test_unwritable_shot_fails(self):
        self.scene_game()
        result = run("--resources", self.game, "--size", "160x240", "--frames", "1", "--shot",
                     os.path.join(self.tmp.name, "missing", "shot.png"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot write", result.stderr)


if __name__ == "__main__":
    unittest.main()
