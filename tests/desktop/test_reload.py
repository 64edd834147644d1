"""cardcore-run --watch: a window script changed during a run runs again without a restart
(its _OnReload, or _Init), one with a syntax error shows the error and leaves the old one
running, and a changed UI definition rebuilds its shown window."""
import os
import subprocess
import tempfile
import time
import unittest

from fixtures import EMPTY_WINDOW, RUNNER, Lines, make_game, window

# Version 1 shows the window at start-up; later versions say which version they replaced
# (the function of the last one that ran) and how many files have run.
FIRST = """
runs = (runs or 0) + 1
function Hello_Version() return 1 end
function Hello_Init()
    win = Global:GetUIInterface("Hello")
    Global:UICommandRegister(win, "GED_APPLICATION_INITED")
end
function Hello_OnEvent(name) Global:UIShow(win) end
function Hello_OnShow()
    local added = pcall(function() return win:GetUINodeByName("Added") end)
    print(string.format("[Hello] shown: version %d, run %d, added node %s", Hello_Version(), runs, tostring(added)))
end
"""

LATER = """
local replaced = Hello_Version()
runs = runs + 1
function Hello_Version() return %d end
function Hello_OnReload()
    print(string.format("[Hello] reloaded: version %%d after %%d, run %%d", Hello_Version(), replaced, runs))
end
"""

WITH_ADDED_NODE = EMPTY_WINDOW.replace("  </UINode>\n</UIWindow>", """    <UINode Type="UIText" Name="Added">
      <Property Name="Text" Value="added"/>
      <Property Name="AbsoluteSize" Value="w:200.000000 h:40.000000"/>
    </UINode>
  </UINode>
</UIWindow>""")


class ReloadTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.tmp.name, "game")
        make_game(self.game, [window("Hello", FIRST)])
        self.script = os.path.join(self.game, "Hello.lua")
        self.definition = os.path.join(self.game, "Hello.xml")

    def tearDown(self):
        self.tmp.cleanup()

    def change(self, path, text):
        # The watch compares modification times (to the nanosecond) and sizes.
        with open(path, "w") as f:
            f.write(text)

    def test_changed_broken_and_mended_script_and_definition(self):
        process = subprocess.Popen([RUNNER, "--resources", self.game, "--realtime", "--seconds", "60", "--watch"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out, err = Lines(process.stdout), Lines(process.stderr)
        try:
            out.wait_for("[Hello] shown: version 1, run 1, added node false")

            self.change(self.script, LATER % 2)
            out.wait_for("[reload] " + self.script, "[Hello] reloaded: version 2 after 1, run 2")

            self.change(self.script, "function Hello_Version( return 3 end\n")
            err.wait_for("cardcore-run: reloading %s failed (the error is shown above)" % self.script)
            self.assertTrue(any(line.startswith("[MessageBox] Lua Error") for line in err.seen), err.seen)

            # The file that failed never ran: the next one replaces version 2.
            self.change(self.script, LATER % 4)
            lines = out.wait_for("[reload] " + self.script, "[Hello] reloaded: version 4 after 2, run 3")
            self.assertEqual(lines.count("[reload] " + self.script), 1, "none for the broken file")

            # The definition builds the shown window again and runs its script again.
            self.change(self.definition, WITH_ADDED_NODE)
            lines = out.wait_for("[reload] " + self.definition, "[Hello] reloaded: version 4 after 4, run 4",
                                 "[Hello] shown: version 4, run 4, added node true")
            time.sleep(1)
            self.assertEqual(lines, ["[Hello] reloaded: version 4 after 4, run 4",
                                     "[Hello] shown: version 4, run 4, added node true",
                                     "[reload] " + self.definition])
            self.assertTrue(out.queue.empty(), "nothing else is reloaded")
        finally:
            process.kill()
            process.wait()

    def test_watch_needs_the_plain_files(self):
        result = subprocess.run([RUNNER, "--resources", self.game, "--package", self.script, "--watch"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--watch reads the files of --resources", result.stderr)


if __name__ == "__main__":
    unittest.main()
