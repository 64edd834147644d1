"""cardcore-run as its users run it: options, exit statuses and last lines, the event trace,
--exec, the script timeout and the temporary writable folder on every way a run ends."""
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

RUNNER = os.environ.get("CARDCORE_RUN", "cardcore-run")
VXPACK = os.environ.get("VXPACK", "vxpack")
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sample")
KEYS = os.path.join(SAMPLE, "keys", "development.keys")

# The header of the UI window table: a resources folder with only this runs no window.
UI_TABLE_HEADER = ("#Id\tUIFile\tUIFile169\tScript\tZOrder\tGroup\tExclusiveLevel\tBackgroundMusic"
                   "\tFreeHiddenOnShow\tFreeAllOnExit\nINT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tSTRING\tINT\tINT\n")
WINDOW_XML = ('<?xml version="1.0" encoding="UTF-8"?>\n<UIWindow PlatformSize="w:640.000000 h:960.000000">\n'
              '  <UINode Type="UICustom" Name="Root"/>\n</UIWindow>\n')


def run(*args, cwd=None):
    return subprocess.run([RUNNER, *args], capture_output=True, text=True, cwd=cwd, timeout=120)


class CardcoreRunTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.resources = os.path.join(self.tmp.name, "res")
        self.write("res/ui.tab", UI_TABLE_HEADER)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.tmp.name, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def folder(self, relative):
        path = os.path.join(self.tmp.name, relative)
        os.makedirs(path, exist_ok=True)
        return path

    # A fresh resources folder with one window, Win, whose script is `script`.
    def window_game(self, script):
        game = tempfile.mkdtemp(dir=self.tmp.name)
        for name, text in [("ui.tab", UI_TABLE_HEADER + "1\tWin.xml\t\tWin\t10\t1\t0\t\t0\t0\n"),
                           ("Win.xml", WINDOW_XML), ("Win.lua", script)]:
            with open(os.path.join(game, name), "w") as f:
                f.write(text)
        return game

    def package(self, *pack_options):
        game = os.path.join(self.tmp.name, "game")
        os.makedirs(game, exist_ok=True)
        with open(os.path.join(game, "ui.tab"), "w") as f:
            f.write(UI_TABLE_HEADER)
        path = os.path.join(self.tmp.name, "data.dat")
        subprocess.run([VXPACK, "pack", game, path, "--keys", KEYS, *pack_options], check=True,
                       capture_output=True)
        return path

    def test_start_up_failures_exit_1_with_a_last_line_naming_the_cause(self):
        unwritable = os.path.join(self.tmp.name, "unwritable")
        os.makedirs(os.path.join(unwritable, "UserDefault.xml"))  # the account's file cannot be written
        old = self.write("old.dat", "VXPK\x14\x00\x00\x00" + "\x00" * 40)
        loop = "--script-timeout", "0.5"
        cases = [
            ("no resources", lambda: ["--frames", "5"], "no --resources DIR given"),
            ("no ui.tab", lambda: ["--resources", self.folder("empty")], ".*/empty holds no ui.tab: the game has no windows to run$"),
            ("not a package", lambda: ["--package", self.write("junk.dat", "junk" * 10), "--keys", KEYS],
             "cannot open the package .*/junk.dat: ERROR: Not valid package\\.$"),
            ("wrong key set", lambda: ["--package", self.package("--key-index", "3"), "--keys", KEYS],
             "cannot open the package .*/data.dat: ERROR: Not valid package\\. \\(wrong key\\?\\)$"),
            ("unknown version", lambda: ["--package", old, "--keys", KEYS],
             "cannot open the package .*/old.dat: version 20 is not supported; 21-27 are$"),
            ("script does not load", lambda: ["--resources", self.window_game("function Win_Init( end")],
             "window scripts failed at start-up: Win.lua, Win_Init\\(\\)$"),
            ("_Init fails", lambda: ["--resources", self.window_game("function Win_Init() error('no') end")],
             "window scripts failed at start-up: Win_Init\\(\\)$"),
            ("_Init loops", lambda: ["--resources", self.window_game("function Win_Init() while true do end end"),
                                     *loop],
             "window scripts failed at start-up: Win_Init\\(\\)$"),
            ("account not saved", lambda: ["--resources", self.resources, "--writable", unwritable],
             "the account cannot be saved in the writable folder .*unwritable$"),
            ("exec fails", lambda: ["--resources", self.resources, "--exec",
                                    self.write("bad.lua", "error('broken on purpose')")],
             ".*/bad.lua failed: .*broken on purpose$"),
            ("exec loops", lambda: ["--resources", self.resources, *loop, "--exec",
                                    self.write("loop.lua", "while true do end")],
             ".*/loop.lua failed: .*script ran longer than 0.5 seconds$"),
            ("exec event function loops", lambda: ["--resources", self.resources, *loop, "--exec",
                                                   self.write("spin.lua", "function spin_OnEvent() while true do end end\n"
                                                              "GameState:StateChangeToDownload()")],
             ".*/spin.lua failed in spin_OnEvent: .*script ran longer than 0.5 seconds$"),
        ]
        for name, args, last_line in cases:
            with self.subTest(name):
                result = run("--frames", "200", *args())
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertRegex(lines[-1], "^cardcore-run: " + last_line)
                if "loops" in name:
                    self.assertRegex(result.stderr, r"\[MessageBox\] Lua Error: .*script ran longer than 0.5 seconds")

    def test_a_window_event_function_that_loops_is_stopped_and_the_run_goes_on(self):
        game = self.window_game("function Win_Init() Global:UICommandRegister(Global:GetUIInterface('Win'),"
                                " 'GED_APPLICATION_INITED') end\n"
                                "function Win_OnEvent(name) while true do end end\n")
        result = run("--resources", game, "--frames", "5", "--script-timeout", "0.3")
        self.assertEqual(result.returncode, 0, result.stderr)
        # The error names the place the script was stopped at: the loop in Win.lua's line 2.
        self.assertIn('[MessageBox] Lua Error: [string "Win"]:2: script ran longer than 0.3 seconds', result.stderr)

    def test_exec_event_function_errors_are_shown_once_per_distinct_text(self):
        script = self.write("ev.lua",
                            'local after = { GED_GAME_STATE_DOWNLOAD = "Login", GED_GAME_STATE_LOGIN = "Run" }\n'
                            "function ev_OnEvent(name)\n"
                            '    if after[name] then GameState["StateChangeTo" .. after[name]](GameState) end\n'
                            '    error(name == "GED_GAME_STATE_RUN" and "the last one" or "same every time", 0)\n'
                            "end\n"
                            "GameState:StateChangeToDownload()\n")
        result = run("--resources", self.resources, "--frames", "20", "--exec", script, "--trace-events")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len([l for l in result.stdout.splitlines() if l.startswith("[event] GED_GAME_STATE_")]), 3)
        boxes = [l for l in result.stderr.splitlines() if l.startswith("[MessageBox] Lua Error")]
        self.assertEqual(boxes, ["[MessageBox] Lua Error: same every time", "[MessageBox] Lua Error: the last one"])
        self.assertIn("1 repeated errors", result.stderr.splitlines()[-1])

    def test_first_run_lines_about_the_server(self):
        cases = [([], 0, "no --server given: no game server is set, so the login is skipped"),
                 (["--server", "127.0.0.1:9"], 0, "warning: --server without --realtime: the virtual clock"),
                 (["--server", "::1:7001"], 2, "--server: ::1 is an IPv6 address; the connector speaks IPv4 only"),
                 (["--server", "[::1]:7001"], 2, "--server: [::1] is an IPv6 address; the connector speaks IPv4 only")]
        for args, status, line in cases:
            with self.subTest(args=args):
                result = run("--resources", self.resources, "--frames", "3", *args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn("cardcore-run: " + line, result.stderr)
                self.assertNotIn("can't resolve", result.stderr)
        result = run("--resources", self.resources, "--frames", "3", "--server", "127.0.0.1:9", "--wait-for-server")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("the virtual clock runs ahead", result.stderr, "the frames wait for the server")

    def test_help_describes_every_option_and_the_exit_statuses(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0)
        for option in ["--resources", "--package", "--keys", "--server", "--channel", "--writable",
                       "--keep-writable", "--frames", "--seconds", "--realtime", "--wait-for-server", "--size", "--exec",
                       "--script-timeout", "--trace-events", "exit status:", "default 80", "default 5"]:
            self.assertIn(option, result.stdout)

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
            ["--realtime", "--wait-for-server"],
            ["--window", "--wait-for-server"],
        ]
        for args in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertIn("usage: cardcore-run", result.stderr)

    def tap_window(self):
        """The resources folder with one window, Tap, whose one button lies in the lower left
        corner (200 x 200 points of a 640 x 960 window) and prints when pressed and activated."""
        self.write("res/ui.tab",
                   "#Id\tUIFile\tUIFile169\tScript\tZOrder\tGroup\tExclusiveLevel\tBackgroundMusic\t"
                   "FreeHiddenOnShow\tFreeAllOnExit\n"
                   "INT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tSTRING\tINT\tINT\n"
                   "1\tTap.xml\t\tTap\t10\t-1\t0\t\t0\t0\n")
        self.write("res/Tap.xml",
                   '<?xml version="1.0" encoding="UTF-8"?>\n<UIWindow PlatformSize="w:640.000000 h:960.000000">'
                   '<UINode Type="UISpriteButton" Name="Button">'
                   '<Property Name="AbsoluteSize" Value="w:200.000000 h:200.000000"/></UINode></UIWindow>\n')
        self.write("res/Tap.lua",
                   "function Tap_Init()\n"
                   "    local button = Global:GetUIInterface('Tap'):GetUINodeByName('Button')\n"
                   "    button:SetEvent('Select', 'Tap_Pressed')\n"
                   "    button:SetEvent('Activate', 'Tap_Activated')\n"
                   "end\n"
                   "function Tap_Pressed() print('[Tap] pressed') end\n"
                   "function Tap_Activated() print('[Tap] activated') end\n")
        return self.resources

    def test_touches_from_a_file_reach_the_widgets(self):
        # The window shown by the --exec script once the game has initialised.
        self.tap_window()
        script = self.write("show.lua", "Global:UIShow(Global:GetUIInterface('Tap'))\n")
        # Window pixels, origin top left: (100, 860) lies on the button, (500, 100) does not.
        touches = self.write("taps.touches",
                             "# a tap beside the button, then one on it\n"
                             "5 down 500 100\n6 up 500 100\n\n"
                             "7 down 100 860\n7 move 110 850\n9 up 110 850\n"
                             "30 down 100 860\n")
        result = run("--resources", self.resources, "--frames", "12", "--exec", script, "--touches", touches)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), ["[Tap] pressed", "[Tap] activated"])
        self.assertIn("1 touches come after the last frame and were not played", result.stderr)

    def test_touches_wait_for_a_screen_and_end_the_run(self):
        resources = self.tap_window()
        script = self.write("show.lua", "Global:UIShow(Global:GetUIInterface('Tap'))\n")
        # Relative frames count from the line before; "end" stops a run of a million frames.
        touches = self.write("taps.touches",
                             "wait Tap 60\n+2 down 100 860\n+0 move 110 850\n+3 up 110 850\nend\n")
        result = run("--resources", resources, "--frames", "1000000", "--exec", script, "--touches", touches)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), ["[Tap] pressed", "[Tap] activated"])
        self.assertNotIn("not played", result.stderr)

        # A screen that does not come stops the run after its seconds, the touches after the
        # wait unplayed.
        touches = self.write("taps.touches", "wait Tap+Other 0.5\n+1 down 100 860\n+1 up 100 860\n")
        result = run("--resources", resources, "--realtime", "--frames", "1000000", "--exec", script,
                     "--touches", touches)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("taps.touches:1: the screen Tap+Other did not come within 0.5 seconds (shown: Tap)",
                      result.stderr)
        self.assertEqual(result.stdout, "")

    def test_a_malformed_touch_line_stops_the_run_with_its_number(self):
        cases = [
            ("0 down 1 2\n1 tap 3 4\n", 2),
            ("0 down 1\n", 1),
            ("0 down 1 2 3\n", 1),
            ("-1 down 1 2\n", 1),
            ("x down 1 2\n", 1),
            ("0 down 1 y\n", 1),
            ("# fine\n\n5 down 1 2\n4 up 1 2\n", 4),
            ("0 move 1 2\n", 1),
            ("0 down 1 2\n1 down 1 2\n", 2),
            ("0 down 1 2\n1 up 1 2\n2 up 1 2\n", 3),
            ("+x down 1 2\n", 1),
            ("+-1 down 1 2\n", 1),
            ("wait Main\n", 1),
            ("wait Main 0\n", 1),
            ("wait Main soon\n", 1),
            ("wait Main 5 more\n", 1),
            ("end now\n", 1),
            ("end\n\n# a comment is fine\n0 down 1 2\n", 4),
            ("wait Main 5\n+1 down 1 2\n+1 down 1 2\n", 3),
        ]
        for text, line in cases:
            with self.subTest(text=text):
                touches = self.write("bad.touches", text)
                result = run("--resources", self.resources, "--frames", "3", "--trace-events", "--touches", touches)
                self.assertEqual(result.returncode, 2)
                self.assertIn("bad.touches:%d: " % line, result.stderr)
                self.assertEqual(result.stdout, "", "the run does not start")
        result = run("--resources", self.resources, "--touches", os.path.join(self.tmp.name, "missing.touches"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("--touches: no such file", result.stderr)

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
        # Without a resource server the downloader is done at once.
        self.assertEqual(result.stdout.splitlines(),
                         ["10.0.0.5\t7001\t", "GED_GAME_STATE_DOWNLOAD\tEnter\t0",
                          "GED_DOWNLOADER_STATE_CHANGED\tnil\t0"])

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

    def test_the_temporary_folder_goes_however_the_run_ends(self):
        cases = [("completed", [], 0),
                 ("early error", ["--package", self.write("junk.dat", "junk" * 10), "--keys", KEYS], 1),
                 ("exec fails", ["--exec", self.write("bad.lua", "error('broken')")], 1),
                 ("os.exit", ["--exec", self.write("quit.lua", "os.exit(3)")], 3)]
        for name, args, status in cases:
            with self.subTest(name):
                result = self.run_in_own_temp("--resources", self.resources, "--frames", "5", *args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(os.listdir(self.temp), [])

    def test_a_stop_signal_ends_a_runaway_script_and_removes_the_temporary_folder(self):
        script = self.write("spin.lua", "print('spinning')\nwhile true do end\n")
        for stop in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=stop.name):
                process = self.start_in_own_temp("--resources", self.resources, "--frames", "100",
                                                 "--script-timeout", "0", "--exec", script)
                self.assertEqual(process.stdout.readline(), "spinning\n")
                process.send_signal(stop)
                _, err = process.communicate(timeout=60)
                self.assertEqual(process.returncode, -stop, err)
                self.assertIn("script interrupted", err)
                self.assertRegex(err.splitlines()[-1], r"^cardcore-run: stopped by %s after \d+ frames$" % stop.name)
                self.assertEqual(os.listdir(self.temp), [])

    def test_keep_writable_prints_the_folder_and_keeps_it(self):
        result = self.run_in_own_temp("--resources", self.resources, "--frames", "3", "--keep-writable")
        self.assertEqual(result.returncode, 0, result.stderr)
        kept = os.listdir(self.temp)
        self.assertEqual(len(kept), 1)
        folder = os.path.join(self.temp, kept[0])
        self.assertIn("cardcore-run: the writable folder %s is kept" % folder, result.stderr)
        self.assertTrue(os.path.isfile(os.path.join(folder, "UserDefault.xml")))

    # Runs with a temporary directory of its own (and no key material from the environment),
    # so that what the runner leaves in it can be seen.
    def run_in_own_temp(self, *args):
        process = self.start_in_own_temp(*args)
        out, err = process.communicate(timeout=120)
        return subprocess.CompletedProcess(process.args, process.returncode, out, err)

    def start_in_own_temp(self, *args):
        self.temp = tempfile.mkdtemp(dir=self.tmp.name)
        env = {k: v for k, v in os.environ.items() if k != "CARDCORE_KEYS"}
        env["TMPDIR"] = self.temp
        return subprocess.Popen([RUNNER, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=env)

    def test_writable_folder_is_used(self):
        writable = os.path.join(self.tmp.name, "writable")
        script = self.write("probe.lua", "")
        result = run("--resources", self.resources, "--writable", writable, "--frames", "3", "--exec", script)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isdir(writable))


if __name__ == "__main__":
    unittest.main()
