"""cardcore-run --watch: a window script changed during a run runs again without a restart
(its _OnReload, or _Init), one with a syntax error shows the error and leaves the old one
running, and a changed UI definition rebuilds its shown window. A changed list item
definition makes the items made after it; a changed module runs again through require and
the shown windows' _OnReload run, a broken one leaves the old module."""
import os
import subprocess
import tempfile
import time
import unittest

from fixtures import EMPTY_WINDOW, RUNNER, Lines, definition, make_game, node, placed, window, write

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


# A window that fills its list with one item of Row.xml and says what the item shows and
# which version of the module Rowtext it has; its _OnReload takes the module afresh.
ROWS = """
local Rowtext = require "Rowtext"
function Rows_Init()
    win = Global:GetUIInterface("Rows")
    Global:UICommandRegister(win, "GED_APPLICATION_INITED")
end
function Rows_OnEvent(name) Global:UIShow(win) end
local function fill(why)
    local list = win:GetUINodeByName("List")
    list:RemoveAllItem()
    list:AddListItemWithUIFile("Row.xml")
    local label = list:GetListItem(0):GetUINodeByName("Label"):GetText()
    print(string.format("[Rows] %s: item %s, module %d", why, label, Rowtext.version()))
end
function Rows_OnShow() fill("shown") end
function Rows_OnReload()
    Rowtext = require "Rowtext"
    fill("reloaded")
end
"""

MODULE = "local Rowtext = {}\nfunction Rowtext.version() return %d end\nreturn Rowtext\n"


def row(label):
    return definition(node("UIText", "Label", [("Text", label)] + placed(0, 0, 200, 40)), 200, 40)


class ItemAndModuleReloadTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.game = self.tmp.name
        make_game(self.game, [window("Rows", ROWS, definition=definition(
            node("UIList", "List", [("UIListType", "InColumns")] + placed(0, 0, 640, 400))))])
        self.script = os.path.join(self.game, "Rows.lua")
        self.item = write(self.game, "Row.xml", row("old"))
        self.module = write(self.game, "Rowtext.lua", MODULE % 1)

    def tearDown(self):
        self.tmp.cleanup()

    def test_item_definition_and_module(self):
        process = subprocess.Popen([RUNNER, "--resources", self.game, "--realtime", "--seconds", "60", "--watch"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out, err = Lines(process.stdout), Lines(process.stderr)
        try:
            out.wait_for("[Rows] shown: item old, module 1")

            # The item taken back into the pool was built from the old definition: the one
            # made after the change is built from the new.
            write(self.game, "Row.xml", row("new"))
            out.wait_for("[reload] " + self.item)
            write(self.game, "Rowtext.lua", MODULE % 2)
            lines = out.wait_for("[reload] " + self.module, "[Rows] reloaded: item new, module 2")
            self.assertEqual(lines, ["[Rows] reloaded: item new, module 2", "[reload] " + self.module])

            write(self.game, "Rowtext.lua", "function Rowtext.version( return 3 end\n")
            err.wait_for("cardcore-run: reloading %s failed (the error is shown above)" % self.module)
            self.assertTrue(any(line.startswith("[MessageBox] Lua Error") for line in err.seen), err.seen)
            write(self.game, "Row.xml", "not a definition\n")
            err.wait_for("cardcore-run: %s cannot be read: new list items are built as before" % self.item)

            # The window script runs again and requires the module: the one kept is version
            # 2, and its item is still built from the last definition that was read.
            with open(self.script, "a") as f:
                f.write("-- changed\n")
            lines = out.wait_for("[reload] " + self.script, "[Rows] reloaded: item new, module 2")
            self.assertNotIn("[reload] " + self.module, lines)
            self.assertNotIn("[reload] " + self.item, lines)
        finally:
            process.kill()
            process.wait()


if __name__ == "__main__":
    unittest.main()
