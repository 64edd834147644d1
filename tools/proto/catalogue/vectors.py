"""Writes the cross-check vectors: random valid instances of every message as JSON lines.

    python3 -m catalogue.vectors OUT.jsonl [--seed N] [--per-class K] [--budget BYTES]

One line per instance, classes in id order, K instances each:

    {"id": 15, "class": "PktSC_AckLogin", "direction": "SC",
     "payload": "<lowercase hex>", "values": [...]}

`values` is the payload's wire walk, defined here for both sides of the cross-check:

The wire walk of a payload lists every element of the payload in wire order. The frame
header is not part of it.

- An integer field of any width: a JSON number; signed kinds keep their sign (int8 0xFF
  is -1, uint8 0xFF is 255).
- A fixed byte field bytes[n]: one lowercase hex string of its n bytes. This includes
  one-byte flags and the fields the tables type as bytes[n] while noting an integer
  meaning (the arena list's "bytes[4] (int32)" state, the stage ids "bytes[2]"), the
  combat members (18 bytes each), the drop notice (57), effects and follow-ups (7 each).
- A packed record carried as its byte image: one lowercase hex string of the whole image.
  These are the seven records UserInfo (164 bytes), the card id (8), the card record (45),
  the equipment record (25), the chip record (15), the team record (43) and the fusion
  result BasicCardInfo (2076).
- A text (str8, str16, str32, and the int32-length token of the platform-info answer):
  first its length prefix as a number, then its body of exactly that many bytes as one
  lowercase hex string ("" when the length is 0). The terminating zero is part of the
  body when it travels.
- An array count: a number, in its own place on the wire, which need not be next to its
  list (the round count of PktSC_AckCombat precedes a 2-byte field; the two mail counts
  precede both mail lists). It is walked as stored: a count above its capacity as the
  capacity, a negative int8 count as 0.
- A list: its elements one after the other; nothing for the list itself.
- A fixed repetition ("4 × uint32", "4 × str8(31)"): its elements one after the other.
- A record the tables give field by field (Combat_Action_t, ComBat_Round_t,
  PvPCombatInfo, ClientQuestData, ClientAchievementData, FbInfo and its stages,
  EventFbInfo and its stages, friend_card_info, sendMsgInfo, SystemEmailData,
  ClientSendMsg, ArenaRecordBase, LootStatement, LootTeamInfo) and the field groups that
  form list elements (a quest with its extra uint32, a friend with its two bytes[6]):
  their fields in order; nothing for the record itself.
- A field of a branch not taken: nothing.

The generated instances are valid (see generator.py); PktSC_AckEventfbComState is
generated with result 0 only, its one form that encodes and decodes alike.
"""

import argparse
import json
import sys

from .codec import encode_walk
from .generator import DEFAULT_BUDGET, instances
from .messages import MESSAGES


def vector_lines(seed, per_class, budget=DEFAULT_BUDGET):
    for m in MESSAGES:
        for values in instances(m.name, seed, per_class, budget):
            payload, walk, _ = encode_walk(m.name, values)
            yield json.dumps({"id": m.id, "class": m.name, "direction": m.direction,
                              "payload": payload.hex(), "values": walk},
                             separators=(",", ":"))


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m catalogue.vectors",
                                     description="Write cross-check vectors as JSON lines.")
    parser.add_argument("out", help="output file, - for standard output")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--per-class", type=int, default=20, metavar="K")
    parser.add_argument("--budget", type=int, default=DEFAULT_BUDGET, metavar="BYTES",
                        help="largest payload generated (default %(default)s)")
    args = parser.parse_args(argv)
    if args.per_class < 1 or args.budget < 1:
        parser.error("--per-class and --budget must be positive")
    try:
        stream = sys.stdout if args.out == "-" else open(args.out, "w", encoding="ascii")
    except OSError as error:
        print("cannot write %s: %s" % (args.out, error.strerror), file=sys.stderr)
        return 2
    count = 0
    try:
        for line in vector_lines(args.seed, args.per_class, args.budget):
            stream.write(line + "\n")
            count += 1
    except RuntimeError as error:
        print(error, file=sys.stderr)
        return 2
    finally:
        if stream is not sys.stdout:
            stream.close()
    print("%d vectors of %d classes" % (count, len(MESSAGES)), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
