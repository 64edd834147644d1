"""The development server's resource server (--resources DIR): "version.txt" and
"ResConfig.tab" worked out from the folder at each request, the listed files served at
their server directory, nothing else; a changed file changes its row and the version."""

import hashlib
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

from devclient import DEVSERVER

RESOURCES = re.compile(r"^devserver resources on (http://127\.0\.0\.1:\d+/)$")
HEADER = ["#Id\tFileName\tTextStamp\tNumberStamp\tServerDirectory", "INT\tSTRING\tSTRING\tINT\tSTRING"]


def md5(data):
    return hashlib.md5(data).hexdigest().upper()


class ResourceServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="devserver-resources-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.put("bg.png", b"background")
        self.put("ui/Main.lua", b"print('main')")
        self.put(".hidden", b"secret")
        self.put("version.txt", b"999")  # the generated one takes its place
        self.process = subprocess.Popen(
            [sys.executable, str(DEVSERVER), "--port", "0", "--resources", self.folder,
             "--log", os.path.join(self.folder, ".log")],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop)
        ready, _, _ = select.select([self.process.stdout], [], [], 5)
        match = RESOURCES.match(self.process.stdout.readline().strip() if ready else "")
        self.assertIsNotNone(match, "no resource server line")
        self.base = match.group(1)
        self.assertTrue(self.process.stdout.readline().startswith("devserver listening on 127.0.0.1:"))

    def stop(self):
        self.process.terminate()
        self.process.communicate(timeout=10)

    def put(self, path, data):
        os.makedirs(os.path.dirname(os.path.join(self.folder, path)), exist_ok=True)
        with open(os.path.join(self.folder, path), "wb") as out:
            out.write(data)

    def get(self, path):
        try:
            with urllib.request.urlopen(self.base + path, timeout=5) as answer:
                return answer.status, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, b""

    def manifest(self):
        status, body = self.get("ResConfig.tab")
        self.assertEqual(status, 200)
        return body.decode().splitlines()

    def test_the_manifest_lists_the_folders_files_and_they_are_served(self):
        self.assertEqual(self.manifest(), HEADER + [
            "1\tbg.png\t%s\t10\t" % md5(b"background"),
            "2\tMain.lua\t%s\t13\tui/" % md5(b"print('main')"),
        ])
        self.assertEqual(self.get("bg.png"), (200, b"background"))
        self.assertEqual(self.get("ui/Main.lua"), (200, b"print('main')"))
        for path in ["Main.lua", ".hidden", "ui/", "ui/../bg.png", "%2e%2e/devserver.py", ".log", "rules"]:
            self.assertEqual(self.get(path)[0], 404, path)
        status, version = self.get("version.txt")
        self.assertEqual(status, 200)
        self.assertRegex(version.decode(), r"^[1-9][0-9]*\n$")
        self.assertNotEqual(version, b"999")

    def test_a_changed_file_changes_its_row_and_the_version(self):
        _, before = self.get("version.txt")
        self.assertEqual(self.get("version.txt")[1], before)  # stable while nothing changes
        self.put("bg.png", b"a new background")
        _, after = self.get("version.txt")
        self.assertNotEqual(after, before)
        self.assertIn("1\tbg.png\t%s\t16\t" % md5(b"a new background"), self.manifest())
        self.assertEqual(self.get("bg.png"), (200, b"a new background"))

    def test_a_resources_folder_that_is_not_one_is_refused(self):
        result = subprocess.run([sys.executable, str(DEVSERVER), "--resources", os.path.join(self.folder, "none")],
                                capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
