"""The cross-check tools: `catalogue.vectors` writes vectors that `catalogue.check`
accepts, and the checker reports every kind of disagreement."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

import catalogue

HERE = os.path.dirname(os.path.abspath(__file__))


def run(*args):
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, "-m", *args], cwd=HERE, env=env,
                          capture_output=True, text=True, timeout=120)


class VectorsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write_vectors(self, name, *options):
        done = run("catalogue.vectors", self.path(name), *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.path(name)) as stream:
            return stream.read().splitlines()

    def test_vectors_cover_every_class_and_check_clean(self):
        lines = self.write_vectors("v.jsonl", "--seed", "7", "--per-class", "3")
        vectors = [json.loads(line) for line in lines]
        self.assertEqual(len(vectors), 3 * 131)
        by_class = {}
        for v in vectors:
            self.assertEqual(sorted(v), ["class", "direction", "id", "payload", "values"])
            m = catalogue.BY_ID[v["id"]]
            self.assertEqual((v["class"], v["direction"]), (m.name, m.direction))
            self.assertEqual(v["payload"], v["payload"].lower())
            by_class[v["class"]] = by_class.get(v["class"], 0) + 1
        self.assertEqual(set(by_class.values()), {3})
        done = run("catalogue.check", self.path("v.jsonl"))
        self.assertEqual((done.returncode, done.stdout), (0, ""))
        self.assertIn("393 vectors checked, 0 disagreements", done.stderr)

    def test_seed_decides_the_vectors(self):
        first = self.write_vectors("a.jsonl", "--seed", "3", "--per-class", "2")
        again = self.write_vectors("b.jsonl", "--seed", "3", "--per-class", "2")
        other = self.write_vectors("c.jsonl", "--seed", "4", "--per-class", "2")
        self.assertEqual(first, again)
        self.assertNotEqual(first, other)

    def test_every_disagreement_is_reported_once_with_its_line(self):
        good = {"id": 13, "class": "PktSC_AckRegister", "direction": "SC",
                "payload": "02" "01000000" "02000000" "fdffffff", "values": [2, 1, 2, -3]}

        def variant(**changes):
            return json.dumps(dict(good, **changes))

        lines = [
            variant(),
            variant(values=[2, 1, 2, 4294967293]),                  # sign lost
            variant(payload=good["payload"] + "00"),                 # longer than its fields
            variant(payload=good["payload"][:-2]),                   # cut short
            variant(**{"class": "PktSC_AckLogin"}),
            variant(direction="CS"),
            variant(values=[2, 1, 2]),                               # element missing
            json.dumps({"id": 23, "payload": "00" + "AB" * 164, "values": [0, "AB" * 164]}),
            json.dumps({"id": 11, "payload": "00", "values": [False]}),
            "not json",
            variant(id=151),
        ]
        with open(self.path("bad.jsonl"), "w") as stream:
            stream.write("\n".join(lines) + "\n")
        done = run("catalogue.check", self.path("bad.jsonl"))
        self.assertEqual(done.returncode, 1)
        report = done.stdout.splitlines()
        self.assertEqual([r.split(":")[0] for r in report],
                         ["line %d" % n for n in range(2, 12)])
        self.assertIn("element 3 is 4294967293, decoded -3", report[0])
        self.assertIn("1 bytes after the last field", report[1])
        self.assertIn("needs 4 bytes, 3 left", report[2])
        self.assertIn("does not match the id", report[3])
        self.assertIn('direction "CS", expected "SC"', report[4])
        self.assertIn("3 elements, decoded 4", report[5])
        self.assertIn('element 1 is "ABAB', report[6])
        self.assertIn("element 0 is false, decoded 0", report[7])
        self.assertIn("not a JSON object", report[8])
        self.assertIn("unknown message id 151", report[9])

    def test_bad_arguments(self):
        self.assertEqual(run("catalogue.check", self.path("missing.jsonl")).returncode, 2)
        self.assertEqual(run("catalogue.check").returncode, 2)
        self.assertEqual(run("catalogue.vectors", self.path("v"), "--per-class", "0").returncode, 2)
        self.assertEqual(run("catalogue.vectors", self.path("v"), "--budget", "4").returncode, 2)
        self.assertEqual(run("catalogue.vectors", self.path("no/such/dir/v")).returncode, 2)


if __name__ == "__main__":
    unittest.main()
