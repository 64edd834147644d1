"""Checks vectors written by the other side of the cross-check.

    python3 -m catalogue.check IN.jsonl

Each line is {"id", "class", "direction", "payload", "values"} as described in
vectors.py, which also defines the wire walk. The payload is decoded with this
catalogue; the line agrees when the payload decodes whole and its wire walk equals
`values` element for element (numbers and strings are not interchangeable). The class
and direction, when given, must be those of the id. One line is printed per
disagreement; the exit status is 1 if there was any, 2 when the file cannot be read.
"""

import argparse
import json
import sys

from .codec import DecodeError, decode_walk
from .messages import BY_ID


def _same(a, b):
    return type(a) is type(b) and a == b


def _show(value):
    return json.dumps(value)


def check_line(text):
    """The disagreements of one vector line, as texts (empty when it agrees)."""
    try:
        vector = json.loads(text)
    except ValueError as error:
        return ["not a JSON object: %s" % error]
    if not isinstance(vector, dict):
        return ["not a JSON object"]
    msg_id = vector.get("id")
    if type(msg_id) is not int or msg_id not in BY_ID:
        return ["unknown message id %s" % _show(msg_id)]
    m = BY_ID[msg_id]
    label = "%s (%d)" % (m.name, m.id)
    problems = []
    if "class" in vector and vector["class"] != m.name:
        problems.append("%s: class %s does not match the id" % (label, _show(vector["class"])))
    if "direction" in vector and vector["direction"] != m.direction:
        problems.append("%s: direction %s, expected %s"
                        % (label, _show(vector["direction"]), _show(m.direction)))
    payload = vector.get("payload")
    try:
        if not isinstance(payload, str):
            raise ValueError
        data = bytes.fromhex(payload)
    except ValueError:
        return problems + ["%s: payload is not a hex string" % label]
    expected = vector.get("values")
    if not isinstance(expected, list):
        return problems + ["%s: values is not a list" % label]
    try:
        _, walk, _ = decode_walk(m.id, data)
    except DecodeError as error:
        return problems + ["%s: payload of %d bytes does not decode: %s"
                           % (label, len(data), error)]
    for index, (mine, theirs) in enumerate(zip(walk, expected)):
        if not _same(mine, theirs):
            problems.append("%s: element %d is %s, decoded %s"
                            % (label, index, _show(theirs), _show(mine)))
            break
    else:
        if len(walk) != len(expected):
            problems.append("%s: %d elements, decoded %d" % (label, len(expected), len(walk)))
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m catalogue.check",
                                     description="Decode vectors and compare their wire walks.")
    parser.add_argument("vectors", help="JSON-lines file, - for standard input")
    args = parser.parse_args(argv)
    try:
        stream = sys.stdin if args.vectors == "-" else open(args.vectors, encoding="utf-8")
        with stream:
            lines = stream.read().splitlines()
    except (OSError, UnicodeDecodeError) as error:
        print("cannot read %s: %s" % (args.vectors, error), file=sys.stderr)
        return 2
    checked = disagreements = 0
    for number, line in enumerate(lines, 1):
        if not line.strip():
            continue
        checked += 1
        for problem in check_line(line):
            print("line %d: %s" % (number, problem))
            disagreements += 1
    print("%d vectors checked, %d disagreements" % (checked, disagreements), file=sys.stderr)
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
