"""cardcore-run as its users run it: options, exit statuses, the event trace and --exec."""
import os
import shutil
import subprocess
import tempfile
import unittest

RUNNER = os.environ.get("CARDCORE_RUN", "cardcore-run")
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sample")


def run(*args, cwd=None):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True, cwd=cwd, timeout=120)


class CardcoreRunTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.resources = os.path.join(self.tmp.name, "res")
        os.mkdir(self.resources)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.tmp.name, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_trace_shows_application_inited_once(self):
        result = run("--resources", self.resources, "--frames", "20", "--trace-events")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines().count("[event] GED_APPLICATION_INITED"), 1)

    def test_sample_starts_without_message_boxes(self):
        result = run("--resources", SAMPLE, "--frames", "3", "--trace-events")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("[MessageBox]", result.stderr)
        self.assertIn("[event] GED_APPLICATION_INITED", result.stdout)

    def test_bad_arguments_exit_2_with_usage(self):
        cases = [
            ["--frames", "many"],
            ["--size", "640"],
            ["--seconds", "-1"],
            ["--resources", os.path.join(self.tmp.name, "missing")],
            ["--exec", os.path.join(self.tmp.name, "missing.lua")],
            ["--exec", self.write("script.txt", "")],
            ["--frames"],
            ["--unknown"],
            ["--channel", "qihoo"],
            ["--package", os.path.join(self.tmp.name, "missing.dat")],
            ["--keys", os.path.join(self.tmp.name, "missing.keys")],
            ["--server", "localhost"],
            ["--server", "localhost:0"],
            ["--server", "localhost:65536"],
            ["--server", ":6379"],
        ]
        for args in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertIn("usage: cardcore-run", result.stderr)

    def test_exec_runs_after_inited_with_require_from_resources(self):
        self.write("res/helper.lua", "return { greeting = 'hello from a resource module' }")
        script = self.write("work/main.lua",
                            "local helper = require('helper')\n"
                            "print(helper.greeting)\n")
        # A relative --exec path is taken from the current directory.
        result = run("--resources", self.resources, "--frames", "5", "--trace-events",
                     "--exec", "main.lua", cwd=os.path.dirname(script))
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(lines, ["[event] GED_APPLICATION_INITED", "hello from a resource module"])

    def test_failing_exec_script_is_a_start_up_failure(self):
        script = self.write("bad.lua", "error('broken on purpose')")
        result = run("--resources", self.resources, "--frames", "5", "--exec", script)
        self.assertEqual(result.returncode, 1)
        self.assertIn("[MessageBox] Lua Error:", result.stderr)
        self.assertIn("broken on purpose", result.stderr)

    def test_logo_gets_a_frame_before_initialising(self):
        shutil.copy(os.path.join(SAMPLE, "logo.jpg"), self.resources)
        cases = [(["--frames", "1"], False), (["--frames", "2"], True),
                 (["--seconds", "0.02"], False), (["--seconds", "0.04"], True)]  # 1 and 2 frames
        for args, inited in cases:
            with self.subTest(args=args):
                result = run("--resources", self.resources, "--trace-events", *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual("[event] GED_APPLICATION_INITED" in result.stdout, inited)

    def test_exec_script_hears_later_events_and_sees_the_server(self):
        script = self.write("probe.lua",
                            "print(Global:GetConnectData())\n"
                            "function probe_OnEvent(name)\n"
                            "    print(name, Global:GetEventParam(0), GameState:GetGameState())\n"
                            "end\n"
                            "GameState:StateChangeToDownload()\n")
        result = run("--resources", self.resources, "--frames", "5", "--server", "10.0.0.5:7001",
                     "--exec", script)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(),
                         ["10.0.0.5\t7001\t", "GED_GAME_STATE_DOWNLOAD\tEnter\t0"])

    def test_package_mode_needs_loadable_key_material(self):
        package = self.write("data.dat", "not a package")
        cases = [(["--package", package], "needs the key material"),
                 (["--package", package, "--keys", self.write("bad.keys", "nonsense\n")], "bad.keys")]
        for args, message in cases:
            with self.subTest(args=args):
                result = self.run_in_own_temp("--resources", self.resources, "--frames", "2", *args)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(os.listdir(self.temp), [], "a failed start leaves no temporary folder behind")

    def test_a_completed_run_leaves_no_temporary_folder(self):
        result = self.run_in_own_temp("--resources", self.resources, "--frames", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.listdir(self.temp), [])

    # Runs with a temporary directory of its own (and no key material from the environment),
    # so that what the runner leaves in it can be seen.
    def run_in_own_temp(self, *args):
        self.temp = tempfile.mkdtemp(dir=self.tmp.name)
        env = {k: v for k, v in os.environ.items() if k != "CARDCORE_KEYS"}
        env["TMPDIR"] = self.temp
        return subprocess.run([RUNNER, *args], capture_output=True, text=True, timeout=60, env=env)

    def test_writable_folder_is_used(self):
        writable = os.path.join(self.tmp.name, "writable")
        script = self.write("probe.lua", "")
        result = run("--resources", self.resources, "--writable", writable, "--frames", "3", "--exec", script)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isdir(writable))


if __name__ == "__main__":
    unittest.main()
