"""scripts/run-sample as `make run` runs it: the login window registers and logs in to the
development server, the player data arrives and the main window prints the player and plays
the hero skeleton. Also: the sample's skeleton files are what scripts/make-sample-skeleton
makes, in the layout the game's writer uses."""
import filecmp
import os
import subprocess
import tempfile
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ["CARDCORE_BUILD_DIR"]


class SampleGameTest(unittest.TestCase):
    def test_sample_logs_in_and_shows_the_main_window(self):
        env = dict(os.environ, RUN_SECONDS="5")
        result = subprocess.run([os.path.join(SOURCE, "scripts", "run-sample"), BUILD], cwd=SOURCE, env=env,
                                capture_output=True, text=True, timeout=240)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        lines = result.stdout.splitlines()
        self.assertNotIn("[MessageBox]", result.stderr)
        self.assertEqual(lines.count("[event] GED_APPLICATION_INITED"), 1)
        expected_order = [
            "[event] GED_GAME_STATE_LOGIN Enter",
            "[event] GED_USER_ACCOUNT_STATE GetAccount_NoExist",
            "[event] GED_REGISTER_SUCCEED",
            "[event] GED_LOGIN_SCCEED EnterGame",
            "[event] GED_GAME_STATE_RUN Enter",
            "[Main] player Sample, golds 5000, cards 12",
            "[Main] the hero plays its looping action",
            "[event] GED_ENTER_GAME",
        ]
        positions = [lines.index(line) for line in expected_order]
        self.assertEqual(positions, sorted(positions), result.stdout)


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
