"""The development server's fights: a small seeded simulator with its own simple rules.

The real game server decides every fight; this one only makes fights that look like its
answers so that the client's combat playback can be run locally. Rules:
- A side has up to six members; the player's are the line-up's cards (life and attack from
  the card record), the opponents are drawn from the seed for the stage and its wave.
- Each round every living member acts in position order (the player's side 0-5, then the
  opponents 6-11). Skill 1 strikes the weakest living opponent for its attack (+-20%,
  seeded); skill 2, every second action of a member, sweeps all living opponents for half
  of that. A hit that leaves its target at 0 kills it.
- The fight ends when a side has nobody left standing, or after MAX_ROUNDS rounds. Every
  wave starts with the player's cards at full life.
- A won wave drops golds, sometimes a card, an equipment item or chips; the statement
  sums the golds of the fight's waves and lists what was dropped.

A hit target on the wire is (position, kind 1 damage, change, flag 1 while the target
still stands after the hit); a member record is (position, card id, life maximum, life,
an 8-bit value 0); the drop notice is (the golds total, the card, equipment and chip
counts, six drops of (type, item id, golds, count), four unused bytes).
"""

import random
import struct

MAX_ROUNDS = 8
STRIKE = 1
SWEEP = 2
HIT_DAMAGE = 1
SIDE = 6

DROP_CARD = 1
DROP_EQUIPMENT = 2
DROP_CHIP = 3

STATEMENT_CARD = 1
STATEMENT_EQUIPMENT = 2
STATEMENT_CHIP = 3


class Member:
    def __init__(self, position, card_id, life, attack):
        self.position = position
        self.card_id = card_id      # 8 bytes
        self.maximum = life
        self.life = life
        self.attack = attack
        self.actions = 0

    def record(self):
        return (struct.pack("<B", self.position) + self.card_id
                + struct.pack("<iiB", self.maximum, self.maximum, 0))


def hit_target(position, change, standing):
    return struct.pack("<BBiB", position, HIT_DAMAGE, change, 1 if standing else 0)


def line_up(cards, lineup_ids):
    """The player's members: the line-up's cards the player owns, in their slots."""
    members = []
    for slot, card_id in enumerate(lineup_ids[:SIDE]):
        card = cards.get(card_id)
        if card is not None:
            members.append(Member(slot, card_id, card["combat_value_1"], card["combat_value_2"]))
    return members


def opponents(rng, stage, wave, count):
    members = []
    for index in range(count):
        table_id = rng.randint(1, 40)
        life = 500 + 120 * wave + rng.randint(0, 250)
        attack = 60 + 10 * stage % 50 + rng.randint(0, 40)
        members.append(Member(SIDE + index, struct.pack("<Q", table_id), life, attack))
    return members


def simulate(rng, mine, theirs):
    """(rounds for the wire, whether the opponents were all beaten)."""
    rounds = []
    for _ in range(MAX_ROUNDS):
        actions = []
        for actor in sorted(mine + theirs, key=lambda m: m.position):
            if actor.life <= 0:
                continue
            targets = [m for m in (theirs if actor in mine else mine) if m.life > 0]
            if not targets:
                break
            actor.actions += 1
            skill = SWEEP if actor.actions % 2 == 0 else STRIKE
            damage = max(1, int(actor.attack * rng.uniform(0.8, 1.2)))
            if skill == SWEEP:
                damage = max(1, damage // 2)
            else:
                targets = [min(targets, key=lambda m: (m.life, m.position))]
            effects = []
            for target in targets:
                change = -min(damage, target.life)
                target.life += change
                effects.append(hit_target(target.position, change, target.life > 0))
            actions.append({"actor": actor.position, "kind": skill, "effect_count": len(effects),
                            "effects": effects, "follow-up_flag": 0})
        if actions:
            rounds.append({"action_count": len(actions), "actions": actions})
        if not any(m.life > 0 for m in theirs) or not any(m.life > 0 for m in mine):
            break
    return rounds, not any(m.life > 0 for m in theirs)


def drop_notice(drops, golds):
    """The 57-byte drop notice: the totals include the drops, as the client expects."""
    counts = {DROP_CARD: 0, DROP_EQUIPMENT: 0, DROP_CHIP: 0}
    total = golds
    for kind, _, value, count in drops:
        counts[kind] += count
        total += value
    notice = struct.pack("<IBIH", total, counts[DROP_CARD], counts[DROP_EQUIPMENT], counts[DROP_CHIP])
    for slot in range(6):
        if slot < len(drops):
            notice += struct.pack("<bHHH", *drops[slot])
        else:
            notice += struct.pack("<bHHH", -1, 0, 0, 0)
    return notice + bytes(4)


class InstanceFight:
    """One stage's fight of several waves (scene rounds), fought one wave per answer."""

    WAVES = 2

    def __init__(self, seed, player, stage, lineup_ids, number):
        self.rng = random.Random("%d/fight/%d/%d/%d" % (seed, player.number, stage, number))
        self.player = player
        self.stage = stage
        self.lineup_ids = lineup_ids
        self.wave = 0
        self.golds = 0
        self.rewards = []   # (statement kind, value32, value16, value8)
        self.finished = False

    def next_wave(self):
        """The fields of the combat answer of the next wave."""
        self.wave += 1
        mine = line_up(self.player.cards, self.lineup_ids)
        theirs = opponents(self.rng, self.stage, self.wave, self.rng.randint(2, 4))
        rounds, won = simulate(self.rng, mine, theirs)
        drops, golds = [], 0
        if won:
            golds = 100 + 25 * self.wave + self.rng.randint(0, 50)
            drops.append((DROP_EQUIPMENT, self.rng.randint(1, 30), 10, 1))
            self.rewards.append((STATEMENT_EQUIPMENT, drops[-1][1], 0, 0))
            if self.rng.random() < 0.6:
                table_id = self.rng.randint(1, 40)
                drops.append((DROP_CARD, table_id, 20, 1))
                self.rewards.append((STATEMENT_CARD, table_id, self.rng.randint(1, 5), 0))
            chip_id, chips = self.rng.randint(1, 199), self.rng.randint(1, 3)
            drops.append((DROP_CHIP, chip_id, 5, chips))
            self.rewards.append((STATEMENT_CHIP, chip_id, chips, 0))
        earned = golds + sum(drop[2] for drop in drops)
        self.golds += earned
        self.player.golds = min(self.player.golds + earned, 0x7FFFFFFF)
        self.finished = not won or self.wave >= self.WAVES
        members = mine + theirs
        return {
            "result": 1,                                   # the scene id
            "values": [1 if won else 0, self.wave, self.WAVES, 3, 0],
            "round_count": len(rounds), "rounds": rounds,
            "value": struct.pack("<H", 0),                 # no ally: its table id 0
            "record_count": len(members), "records": [m.record() for m in members],
            "trailer": drop_notice(drops, golds),
            "value_A": 0, "value_B": 255,                  # relive count, no ally position
            "value_C": self.player.golds, "value_D": self.player.diamonds,
        }

    def statement(self):
        entries = [struct.pack("<BIHB", *reward) for reward in self.rewards[:60]]
        return {"value_1": self.golds, "value_2": 10 * self.wave, "count": len(entries), "items": entries}


def arena_fight(seed, player, number):
    """A PvP fight against a seeded opponent: the combat record and the arena answer's
    card blocks (six 13-byte slots: id, an 8-bit value, two 32-bit values; -1 empty)."""
    rng = random.Random("%d/arena/%d/%d" % (seed, player.number, number))
    mine = line_up(player.cards, player.team)
    theirs = opponents(rng, 50, 1, 3)
    rounds, won = simulate(rng, mine, theirs)
    members = mine + theirs

    def block(side):
        slots = [struct.pack("<iBii", struct.unpack("<q", m.card_id)[0] & 0x7FFFFFFF, 0, m.maximum, m.attack)
                 for m in side[:SIDE]]
        return b"".join(slots) + struct.pack("<iBii", -1, 0, 0, 0) * (SIDE - len(slots))

    combat = {"opponent_name": b"Rival%d" % number, "value_1": 2, "value_2": 1 if won else 0,
              "round_count": len(rounds), "rounds": rounds,
              "record_count": len(members), "records": [m.record() for m in members]}
    return combat, block(mine), block(theirs)
