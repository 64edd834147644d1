"""cardcore-run downloading the sample's resources from a loopback resource server: killed
half-way, the old version is kept and every file there is whole; started again, it ends
with every file whole and the new version. Its progress lines go to standard error, and
--resource-server takes only a base address."""

import hashlib
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "sample")
RUNNER = os.environ.get("CARDCORE_RUN", "cardcore-run")
HEADER = "#Id\tFileName\tTextStamp\tNumberStamp\tServerDirectory\nINT\tSTRING\tSTRING\tINT\tSTRING\n"
FILES = {"file%d.png" % i: (b"picture %d " % i) * (2000 + 500 * i) for i in range(7)}


class InterruptedDownloadTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="download-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.root = os.path.join(self.tmp, "server")
        self.writable = os.path.join(self.tmp, "writable")
        os.makedirs(self.root)
        os.makedirs(self.writable)
        rows = []
        for number, (name, data) in enumerate(sorted(FILES.items()), 1):
            self.write(self.root, name, data)
            rows.append("%d\t%s\t%s\t%d\t\n" % (number, name, hashlib.md5(data).hexdigest(), len(data)))
        self.manifest = (HEADER + "".join(rows)).encode()
        self.write(self.root, "ResConfig.tab", self.manifest)
        self.write(self.root, "version.txt", b"7\n")
        # The version already downloaded, which must stay until the new one is whole.
        self.write(self.writable, "version.txt", b"5\n")
        self.server = subprocess.Popen([sys.executable, os.path.join(HERE, "resource_server.py"), self.root],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.stop_server)
        self.base = "http://127.0.0.1:%s/" % self.server.stdout.readline().strip()

    def stop_server(self):
        self.server.stdin.close()
        self.server.wait(timeout=30)
        self.server.stdout.close()

    @staticmethod
    def write(folder, name, data):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)

    def read(self, name):
        with open(os.path.join(self.writable, name), "rb") as source:
            return source.read()

    def runner(self, seconds):
        return subprocess.Popen(
            [RUNNER, "--resources", SAMPLE, "--writable", self.writable, "--resource-server", self.base,
             "--realtime", "--seconds", str(seconds)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def wait_for_line(self, process, stream, wanted, seconds):
        """The lines of the stream up to the wanted one (None when it never came)."""
        lines, deadline = [], time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([stream], [], [], 0.2)
            if not ready:
                continue
            line = stream.readline()
            if not line:
                return None
            lines.append(line.rstrip("\n"))
            if lines[-1] == wanted:
                return lines
        return None

    def test_a_download_killed_half_way_keeps_the_old_version_and_completes_when_started_again(self):
        # Each answer is slower than the one before, so the files finish one by one.
        self.write(self.root, "rules",
                   "".join("%s slow %.1f\n" % (name, 0.5 + 0.5 * i) for i, name in enumerate(sorted(FILES))).encode())
        first = self.runner(30)
        progress = self.wait_for_line(first, first.stderr, "[download] 3/7 files", 60)
        first.kill()
        first.communicate()
        self.assertIsNotNone(progress, "no progress line 3/7")
        self.assertEqual(progress[progress.index("[download] 0/7 files"):],
                         ["[download] %d/7 files" % n for n in range(4)])

        self.assertEqual(self.read("version.txt"), b"5\n")
        self.assertFalse(os.path.exists(os.path.join(self.writable, "ResConfig.tab")))
        self.assertTrue(os.path.exists(os.path.join(self.writable, "ndrcf.txt")))
        present = [name for name in FILES if os.path.exists(os.path.join(self.writable, name))]
        self.assertGreaterEqual(len(present), 3)
        self.assertLess(len(present), 7)
        for name in present:
            self.assertEqual(self.read(name), FILES[name], name)

        os.remove(os.path.join(self.root, "rules"))
        second = self.runner(8)
        out, err = second.communicate(timeout=120)
        self.assertEqual(second.returncode, 0, err)
        self.assertIn("[download] 7/7 files", err.splitlines())
        self.assertIn("[Login]\tresources brought up to date, files downloaded: 7", out.splitlines())
        for name, data in FILES.items():
            self.assertEqual(self.read(name), data, name)
        self.assertEqual(self.read("version.txt"), b"7\n")
        self.assertEqual(self.read("ResConfig.tab"), self.manifest)
        self.assertFalse(os.path.exists(os.path.join(self.writable, "ndrcf.txt")))
        self.assertEqual([name for name in os.listdir(self.writable) if ".tmp" in name], [])


class ResourceServerOptionTest(unittest.TestCase):
    def test_only_a_base_address_and_an_existing_ca_file_are_taken(self):
        cases = [
            (["--resource-server", "ftp://127.0.0.1/"], "does not begin with http:// or https://"),
            (["--resource-server", "http://127.0.0.1:8000"], 'does not end with "/"'),
            (["--resource-server", "https:///"], "names no host"),
            (["--resource-server", "http://127.0.0.1/a b/"], "a space or a control character"),
            (["--resource-server"], "needs a value"),
            (["--ca-file", os.path.join(SAMPLE, "missing.pem")], "--ca-file: no such file"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                result = subprocess.run([RUNNER, "--resources", SAMPLE, "--frames", "1"] + args,
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 2)
                self.assertIn(reason, result.stderr)
        result = subprocess.run([RUNNER, "--help"], capture_output=True, text=True, timeout=60)
        self.assertIn("--resource-server URL", result.stdout)
        self.assertIn("--ca-file FILE", result.stdout)


if __name__ == "__main__":
    unittest.main()
