"""cardcore-run's pictures without a display: --shot (the last frame), --shots DIR --every N
(a numbered sequence) and --screens DIR (the last frame of each screen passed), drawn by SDL's
software renderer with the game's pictures and TrueType text."""
import os
import tempfile
import unittest

from fixtures import definition, make_game, node, placed, run, solid_png, window, write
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


def pure(pixel, channel):
    """Whether the pixel is mostly that one channel (0 red, 1 green, 2 blue)."""
    return pixel[channel] > 150 and all(v < 80 for i, v in enumerate(pixel) if i != channel)


# A window of the widgets, in interface points of 640x960 (the frame is 320x480, so half
# that in pixels): a red picture, a note pad with a red and a green run of rich text, and a
# list of three 160-point items (blue, yellow, blue) in a 400-point list, the third sticking
# out below it.
WIDGETS_DEFINITION = definition(
    node("UITexture", "Picture", [("Image", "red.png")] + placed(40, 760, 80, 80)) +
    node("UINotePad", "Notes", [("Font", "Arial"), ("FontSize", "48")] + placed(0, 560, 640, 80)) +
    node("UIList", "List", [("ItemDist", "0"), ("UIListType", "InColumns")] + placed(320, 40, 240, 400)))
WIDGETS_SCRIPT = """
function Widgets_Init()
    win = Global:GetUIInterface("Widgets")
    Global:UICommandRegister(win, "GED_APPLICATION_INITED")
end
function Widgets_OnEvent(name) Global:UIShow(win) end
function Widgets_OnShow()
    win:GetUINodeByName("Notes"):AddNewNote("#cFF0000RED#c00FF00GREEN")
    local list = win:GetUINodeByName("List")
    list:SetViewCut(%s)
    for _, item in ipairs({"Blue.xml", "Yellow.xml", "Blue.xml"}) do list:AddListItemWithUIFile(item) end
end
"""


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

    def widgets_shot(self, clipped):
        make_game(self.game, [window("Widgets", WIDGETS_SCRIPT % ("true" if clipped else "false"),
                                     definition=WIDGETS_DEFINITION)])
        for name, colour in [("red", (255, 0, 0, 255)), ("blue", (0, 0, 255, 255)), ("yellow", (255, 255, 0, 255))]:
            solid_png(os.path.join(self.game, name + ".png"), 8, 8, colour)
        for name in ["Blue", "Yellow"]:
            write(self.game, name + ".xml",
                  definition(node("UITexture", "Box", [("Image", name.lower() + ".png")] + placed(0, 0, 240, 160)),
                             240, 160))
        shot = os.path.join(self.tmp.name, "widgets.png")
        result = run("--resources", self.game, "--size", "320x480", "--frames", "5", "--shot", shot)
        self.assertEqual(result.returncode, 0, result.stderr)
        return read_png(shot)

    def test_widgets_window_picture_rich_text_and_clipped_list(self):
        picture = self.widgets_shot(clipped=True)
        # The picture, stretched to its node: pixels x 20..60, y 60..100 from the top.
        for x, y in [(21, 61), (40, 80), (58, 98)]:
            self.assertEqual(picture.at(x, y), (255, 0, 0), (x, y))
        for x, y in [(18, 80), (62, 80), (40, 58), (40, 102)]:
            self.assertEqual(picture.at(x, y), (0, 0, 0), (x, y))

        # The rich text, in its band (y 160..200): a red run, then a green one, no white.
        band = [(x, y) for y in range(150, 210) for x in range(320)]
        red = [x for x, y in band if pure(picture.at(x, y), 0)]
        green = [x for x, y in band if pure(picture.at(x, y), 1)]
        self.assertGreater(len(red), 50)
        self.assertGreater(len(green), 50)
        self.assertLess(max(red), min(green), "the red run comes first")
        self.assertEqual([p for p in band if bright(picture.at(*p))], [])
        coloured = [(x, y) for y in list(range(110, 150)) + list(range(210, 250)) for x in range(320)
                    if picture.at(x, y) != (0, 0, 0)]
        self.assertEqual(coloured, [], "nothing of the text outside its band")

        # The list spans x 160..280, y 260..460; its items from the top, 80 pixels each:
        # blue, yellow, and blue cut at the list's bottom edge.
        blue, yellow = (0, 0, 255), (255, 255, 0)
        for y, colour in [(262, blue), (338, blue), (342, yellow), (418, yellow), (422, blue), (458, blue),
                          (462, (0, 0, 0)), (478, (0, 0, 0)), (258, (0, 0, 0))]:
            for x in (162, 220, 278):
                self.assertEqual(picture.at(x, y), colour, (x, y))
        for y in (300, 440):
            self.assertEqual(picture.at(158, y), (0, 0, 0))
            self.assertEqual(picture.at(282, y), (0, 0, 0))

    def test_unclipped_list_draws_past_its_edge(self):
        picture = self.widgets_shot(clipped=False)
        self.assertEqual(picture.at(220, 470), (0, 0, 255))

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

    def test_sdl_is_loaded_only_for_pictures(self):
        # The loader names every library it maps; a run without pictures maps none of SDL's.
        self.scene_game()
        loads = {"LD_DEBUG": "files"}
        plain = run("--resources", self.game, "--frames", "1", env=loads)
        self.assertEqual(plain.returncode, 0, plain.stderr)
        self.assertNotIn("libSDL2", plain.stderr)
        self.assertNotIn("cardcore-run-display.so", plain.stderr)
        shot = os.path.join(self.tmp.name, "shot.png")
        drawn = run("--resources", self.game, "--size", "160x240", "--frames", "1", "--shot", shot, env=loads)
        self.assertEqual(drawn.returncode, 0, drawn.stderr)
        self.assertIn("cardcore-run-display.so", drawn.stderr)
        self.assertIn("libSDL2", drawn.stderr)
        self.assertTrue(os.path.exists(shot))

    def test_unwritable_shot_fails(self):
        self.scene_game()
        result = run("--resources", self.game, "--size", "160x240", "--frames", "1", "--shot",
                     os.path.join(self.tmp.name, "missing", "shot.png"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot write", result.stderr)


if __name__ == "__main__":
    unittest.main()
