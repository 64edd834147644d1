"""The sample game in a window under Xvfb: `make play` (scripts/run-sample with PLAY=1) opens
it against the development server, scaled to fit a small desktop, and a mouse click on the
login window's login button logs in; and a picture of the window at the login screen equals
the --shot picture of the same frame."""
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from fixtures import RUNNER, Lines
from pictures import read_png
from xserver import XServer

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SAMPLE = os.path.join(SOURCE, "sample")
# The sample's windows are laid out for this many points, and the window has as many pixels
# at zoom 1.
INTERFACE = (640, 960)
LOGGED_IN = re.compile(r"\[Login\]\tlogged in ")


def login_button_centre():
    """Where the login window's login button is, in window pixels from the top left at zoom 1,
    read from its UI definition (a button centred on its position, under a full-size root)."""
    root = ElementTree.parse(os.path.join(SAMPLE, "Login.xml")).getroot()
    button = next(n for n in root.iter("UINode") if n.get("Name") == "Login")
    properties = {p.get("Name"): p.get("Value") for p in button.findall("Property")}
    assert button.get("Type") == "UISpriteButton" and properties["AnchorType"] == "Center", properties
    x, y = (float(v) for v in re.match(r"x:(\S+) y:(\S+)", properties["AbsolutePos"]).groups())
    return x, INTERFACE[1] - y


class MakePlayTest(unittest.TestCase):
    def setUp(self):
        # A desktop smaller than the sample's 640x960, so the window is scaled down to fit.
        self.x = XServer(800, 600)
        self.tmp = tempfile.TemporaryDirectory()
        # run-sample works in BUILD/sample-run: a build folder of its own, the programs linked
        # in, so that this run and the headless sample test do not share one.
        self.build = os.path.join(self.tmp.name, "build")
        os.makedirs(self.build)
        os.symlink(os.path.dirname(RUNNER), os.path.join(self.build, "bin"))
        self.process = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.x.close()
        self.tmp.cleanup()

    def test_a_click_on_the_login_button_logs_in(self):
        env = dict(os.environ, PLAY="1", **self.x.environment())
        self.process = subprocess.Popen([os.path.join(SOURCE, "scripts", "run-sample"), self.build], cwd=SOURCE,
                                        env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out, err = Lines(self.process.stdout), Lines(self.process.stderr)
        before = out.wait_for("[screen] Login", timeout=60)
        self.assertFalse([line for line in before if LOGGED_IN.match(line)], "not before the click")
        window = self.x.find_window("cardcore 640x960")
        geometry = window.get_geometry()
        zoom = geometry.width / INTERFACE[0]
        self.assertLess(geometry.height, 600, "scaled to fit the desktop")
        self.assertAlmostEqual(geometry.height / INTERFACE[1], zoom, delta=0.01)

        x, y = login_button_centre()
        self.x.click(window, round(x * zoom), round(y * zoom))
        out.wait_for(LOGGED_IN, "[screen] Main", timeout=60)
        self.x.close_window(window)
        self.assertEqual(self.process.wait(timeout=30), 0, err.seen)
        shots = os.listdir(os.path.join(self.build, "sample-run", "shots"))
        self.assertTrue({"01-Login.png", "02-Main.png"} <= set(shots), shots)


class SampleShotTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.tmp = tempfile.TemporaryDirectory()
        self.process = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.x.close()
        self.tmp.cleanup()

    def test_the_window_shows_the_shot_of_the_login_screen(self):
        shot = os.path.join(self.tmp.name, "login.png")
        screens = os.path.join(self.tmp.name, "screens")
        env = dict(os.environ, **self.x.environment())
        # The frames stop after 120 (the login screen comes within the first second of
        # game time, and frames are paced by the wall clock), the last one stays.
        self.process = subprocess.Popen(
            [RUNNER, "--resources", SAMPLE, "--window", "--zoom", "1", "--frames", "120", "--shot", shot,
             "--screens", screens], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out, err = Lines(self.process.stdout), Lines(self.process.stderr)
        lines = out.wait_for("[shot] " + shot, timeout=60)
        self.assertEqual([line for line in lines if line.startswith("[screen]")][-1], "[screen] Login")
        window = self.x.find_window("cardcore 640x960")
        picture = read_png(shot)
        self.assertEqual((picture.width, picture.height), INTERFACE)
        shown = self.x.wait_for_picture(window, lambda shown_: shown_.rgb == picture.rgb)
        self.assertEqual(shown.rgb, picture.rgb)
        self.x.close_window(window)
        self.assertEqual(self.process.wait(timeout=30), 0, err.seen)


if __name__ == "__main__":
    unittest.main()
