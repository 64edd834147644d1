"""cardcore-run --window under an X server of its own (Xvfb): the window shows the frames the
software renderer drew, so a picture of the window equals the --shot picture of the same
frame (or, zoomed, differs only by the scaling); closing the window ends the run cleanly."""
import os
import subprocess
import tempfile
import time
import unittest

from fixtures import RUNNER, make_game, solid_png, window
from pictures import read_png
from test_pictures import SCENE_SCRIPT
from xserver import XServer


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

    def tearDown(self):
        self.tmp.cleanup()

    def start(self, *args):
        env = dict(os.environ, **self.x.environment())
        return subprocess.Popen([RUNNER, "--resources", self.game, "--size", "160x240", "--window", *args],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)

    def wait_for_line(self, process, wanted, timeout=60):
        end = time.time() + timeout
        seen = []
        while time.time() < end:
            line = process.stdout.readline()
            if not line:
                break
            seen.append(line.rstrip("\n"))
            if seen[-1] == wanted:
                return
        process.kill()
        self.fail("no line %r; saw %r; stderr %s" % (wanted, seen, process.stderr.read()))

    def finish(self, process, window_):
        self.x.close_window(window_)
        out, self.stderr = process.communicate(timeout=30)
        self.assertEqual(process.returncode, 0, self.stderr)

    def test_window_shows_the_shot_and_closing_ends_the_run(self):
        process = self.start("--frames", "10", "--shot", self.shot, "--zoom", "1")
        self.wait_for_line(process, "[shot] " + self.shot)
        window_ = self.x.find_window("cardcore 160x240")
        time.sleep(0.3)  # the held frame is shown again every few milliseconds
        shown = self.x.picture(window_)
        shot = read_png(self.shot)
        self.assertEqual((shown.width, shown.height), (160, 240))
        self.assertEqual(shot.at(40, 200), (255, 0, 0))
        self.assertEqual(shown.rgb, shot.rgb)
        self.finish(process, window_)

    def test_zoomed_window_differs_only_by_scaling(self):
        process = self.start("--frames", "10", "--shot", self.shot, "--zoom", "2")
        self.wait_for_line(process, "[shot] " + self.shot)
        window_ = self.x.find_window("cardcore 160x240")
        time.sleep(0.3)
        shown = self.x.picture(window_)
        shot = read_png(self.shot)
        self.assertEqual((shown.width, shown.height), (320, 480))
        # Away from edges (where the scaling blends neighbours) each window pixel is the
        # frame pixel it scales.
        differing = 0
        for y in range(1, 239):
            for x in range(1, 159):
                here = shot.at(x, y)
                if any(shot.at(x + dx, y + dy) != here for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    continue
                if max(abs(a - b) for a, b in zip(shown.at(2 * x, 2 * y), here)) > 8:
                    differing += 1
        self.assertEqual(differing, 0)
        self.finish(process, window_)

    def test_focus_lost_and_regained_is_background_and_foreground(self):
        process = self.start()
        window_ = self.x.find_window("cardcore 160x240")
        self.x.focus(window_)
        time.sleep(0.5)
        self.x.focus(self.x.display.screen().root)
        time.sleep(0.5)
        self.x.focus(window_)
        time.sleep(0.5)
        self.finish(process, window_)
        lines = [line for line in self.stderr.splitlines() if line.startswith("SDL window:")]
        self.assertEqual(lines, ["SDL window: the focus went, the application enters the background",
                                 "SDL window: the focus came back, the application enters the foreground"])

    def test_a_window_without_frame_limit_runs_until_closed(self):
        process = self.start()
        window_ = self.x.find_window("cardcore 160x240")
        time.sleep(1)
        self.assertIsNone(process.poll())
        self.finish(process, window_)


if __name__ == "__main__":
    unittest.main()
