"""scripts/check-layers on small trees: includes down the order, along a line and through an
exception pass; an include against the order fails with its file and line; a README
without a usable order section is an error of its own."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECK = os.path.join(SOURCE, "scripts", "check-layers")

ORDER = """\
    # tree

    ## Folder order

    ```
    tools
    app platform
    ui
    engine
    ```

    ```
    ui/bindings -> app
    ```

    ## Next section
    """


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as stream:
            stream.write(textwrap.dedent(text))

    def check(self):
        return subprocess.run([sys.executable, CHECK, "--root", self.root], capture_output=True, text=True,
                              timeout=60)

    def write_clean_tree(self):
        self.write("README.md", ORDER)
        self.write("engine/Base.h", '#pragma once\n#include <string>\n#include "engine/Other.h"\n')
        self.write("ui/Window.h", '#include "engine/Base.h"\n#include "Local.h"\n')
        self.write("app/Start.cpp", '#include "ui/Window.h"\n#include "platform/Bridge.h"\n')
        self.write("platform/Bridge.cpp", '#include "app/Start.h"\n')  # same line
        self.write("ui/bindings/Tables.cpp", '#include "app/Start.h"\n')  # the exception
        self.write("tools/Tool.cpp", '#include "app/Start.h"\n#include "tests/Helper.h"\n')  # not in the order

    def test_a_tree_that_keeps_the_order_passes(self):
        self.write_clean_tree()
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_every_include_against_the_order_is_reported_with_its_file_and_line(self):
        self.write_clean_tree()
        self.write("engine/Bad.cpp", '#include "engine/Base.h"\n  #  include "ui/Window.h"\n')
        self.write("ui/Other.cpp", '// the exception covers ui/bindings only\n#include "app/Start.h"\n')
        self.write("ui/bindingsX/Near.cpp", '#include "platform/Bridge.h"\n')
        result = self.check()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), [
            "engine/Bad.cpp:2: engine -> ui/Window.h (against the folder order)",
            "ui/Other.cpp:2: ui -> app/Start.h (against the folder order)",
            "ui/bindingsX/Near.cpp:1: ui -> platform/Bridge.h (against the folder order)",
        ])
        self.assertIn("3 include(s) against the folder order", result.stderr)

    def test_an_exception_reaches_only_the_folders_it_names(self):
        self.write_clean_tree()
        self.write("ui/bindings/Tools.cpp", '#include "tools/Tool.h"\n')
        result = self.check()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "ui/bindings/Tools.cpp:1: ui -> tools/Tool.h (against the folder order)\n")

    def test_a_readme_without_a_usable_order_is_an_error(self):
        cases = {
            "no section": "# tree\n",
            "no block": "## Folder order\n\nwords only\n",
            "folder twice": "## Folder order\n\n```\nui\nui\n```\n",
            "unknown exception folder": "## Folder order\n\n```\nui\n```\n\n```\nui -> app\n```\n",
            "malformed exception": "## Folder order\n\n```\nui\n```\n\n```\nui app\n```\n",
        }
        for name, readme in cases.items():
            with self.subTest(name):
                self.write("README.md", readme)
                result = self.check()
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertTrue(result.stderr.startswith("check-layers: "), result.stderr)

    def test_the_project_order_refuses_an_upward_include(self):
        # The README's own order: the network layer may not include the window manager.
        shutil.copy(os.path.join(SOURCE, "README.md"), self.root)
        self.write("net/Good.cpp", '#include "common/BuildConstants.h"\n#include "events/GameEventSystem.h"\n')
        self.assertEqual(self.check().returncode, 0)
        self.write("net/Bad.cpp", '#include "ui/UIWindowManager.h"\n')
        result = self.check()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "net/Bad.cpp:1: net -> ui/UIWindowManager.h (against the folder order)\n")


if __name__ == "__main__":
    unittest.main()
