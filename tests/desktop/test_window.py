"""cardcore-run --window under an X server of its own (Xvfb): the window shows the frames the
software renderer drew, so a picture of the window equals the --shot picture of the same
frame (or, zoomed, differs only by the scaling); focus lost and regained is the background
and the foreground; closing the window ends the run cleanly."""
import os
import subprocess
import tempfile
import unittest

from fixtures import RUNNER, Lines, definition, make_game, node, placed, solid_png, window
from pictures import read_png
from test_pictures import SCENE_SCRIPT
from xserver import XServer

# A window of an editable text field at the top (frame pixels y 50..90 of 160x240) and a
# green button below it (x 55..105, y 175..215) that prints what the field holds.
TYPING_DEFINITION = definition(
    node("UIText", "Field", [("ReadOnly", "false"), ("Font", "Arial"), ("FontSize", "40")] + placed(0, 600, 640, 160)) +
    node("UISpriteButton", "Done", [("NormalImage", "green.png"), ("SelelctImage", "green.png")] +
         placed(220, 100, 200, 160)))
TYPING_SCRIPT = """
function Typing_Init()
    win = Global:GetUIInterface("Typing")
    Global:UICommandRegister(win, "GED_APPLICATION_INITED")
end
function Typing_OnEvent(name) Global:UIShow(win) end
function Typing_OnShow() win:GetUINodeByName("Done"):SetEvent("Activate", "Typing_OnDone") end
function Typing_OnDone() print("[Typing] " .. win:GetUINodeByName("Field"):GetText()) end
"""

BACKGROUND = "SDL window: the focus went, the application enters the background"
FOREGROUND = "SDL window: the focus came back, the application enters the foreground"


def scaled_differences(shown, shot, zoom):
    """The frame pixels, away from colour edges (where the scaling blends neighbours), whose
    window pixel differs from them by more than a rounding."""
    differing = []
    for y in range(1, shot.height - 1):
        for x in range(1, shot.width - 1):
            here = shot.at(x, y)
            if any(shot.at(x + dx, y + dy) != here for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                continue
            if max(abs(a - b) for a, b in zip(shown.at(zoom * x, zoom * y), here)) > 8:
                differing.append((x, y))
    return differing


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.tmp.name, "game")
        make_game(self.game, [window("Shot", SCENE_SCRIPT)])
        solid_png(os.path.join(self.game, "red.png"), 40, 40, (255, 0, 0, 255))
        self.shot = os.path.join(self.tmp.name, "last.png")
        self.process = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.tmp.cleanup()

    def start(self, *args):
        env = dict(os.environ, **self.x.environment())
        self.process = subprocess.Popen(
            [RUNNER, "--resources", self.game, "--size", "160x240", "--window", *args],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        self.out, self.err = Lines(self.process.stdout), Lines(self.process.stderr)
        return self.x.find_window("cardcore 160x240")

    def finish(self, window_):
        self.x.close_window(window_)
        self.assertEqual(self.process.wait(timeout=30), 0, self.err.seen)

    def test_window_shows_the_shot_and_closing_ends_the_run(self):
        window_ = self.start("--frames", "10", "--shot", self.shot, "--zoom", "1")
        self.out.wait_for("[shot] " + self.shot)
        shot = read_png(self.shot)
        self.assertEqual(shot.at(40, 200), (255, 0, 0))
        # The held frame is shown again every few milliseconds.
        shown = self.x.wait_for_picture(window_, lambda picture: picture.rgb == shot.rgb)
        self.assertEqual((shown.width, shown.height), (160, 240))
        self.assertEqual(shown.rgb, shot.rgb)
        self.finish(window_)

    def test_zoomed_window_differs_only_by_scaling(self):
        window_ = self.start("--frames", "10", "--shot", self.shot, "--zoom", "2")
        self.out.wait_for("[shot] " + self.shot)
        shot = read_png(self.shot)
        shown = self.x.wait_for_picture(window_, lambda picture: not scaled_differences(picture, shot, 2))
        self.assertEqual((shown.width, shown.height), (320, 480))
        self.assertEqual(scaled_differences(shown, shot, 2), [])
        self.finish(window_)

    def test_focus_lost_and_regained_is_background_and_foreground(self):
        window_ = self.start()
        self.x.focus(window_)
        self.x.focus(self.x.display.screen().root)
        self.err.wait_for(BACKGROUND)
        self.x.focus(window_)
        self.err.wait_for(FOREGROUND)
        self.finish(window_)
        lines = [line for line in self.err.seen if line.startswith("SDL window:")]
        self.assertEqual(lines, [BACKGROUND, FOREGROUND])

    def test_mouse_touches_and_keys_type_into_the_focused_field(self):
        make_game(self.game, [window("Typing", TYPING_SCRIPT, definition=TYPING_DEFINITION)])
        solid_png(os.path.join(self.game, "green.png"), 8, 8, (0, 255, 0, 255))
        window_ = self.start("--zoom", "2")
        self.x.wait_for_picture(window_, lambda picture: picture.at(160, 390) == (0, 255, 0))
        field = [(x, y) for y in range(100, 180, 2) for x in range(0, 320, 2)]

        def caret_shown(picture):
            return any(picture.at(x, y) != (0, 0, 0) for x, y in field)

        self.assertFalse(caret_shown(self.x.picture(window_)))
        # The field opens the keyboard, which shows the caret; keys typed before that would
        # be read before the window takes text.
        self.x.click(window_, 160, 140)
        self.x.wait_for_picture(window_, caret_shown)
        self.x.type_keys("a", "b", "c", "BackSpace", "d")
        self.x.click(window_, 160, 390)
        self.out.wait_for("[Typing] abd")
        self.finish(window_)

    def test_a_window_without_frame_limit_runs_until_closed(self):
        window_ = self.start()
        # Frames go on being drawn: the scene's box appears, and the run is still going.
        self.x.wait_for_picture(window_, lambda picture: picture.at(40, 200) == (255, 0, 0))
        self.assertIsNone(self.process.poll())
        self.finish(window_)


if __name__ == "__main__":
    unittest.main()
