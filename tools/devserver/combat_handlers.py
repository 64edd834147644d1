"""The development server's fights: the story instances a player can enter, the instance
fight of a stage wave by wave, its statement, the arena fight and the recorded arena fights.
The fights themselves come from fights.py (its own simple rules, not the real server's).
"""

import struct

import fights

NO_CARD = b"\xff" * 8

# The story instances every player sees: (instance id, name, stage ids of difficulty 0).
INSTANCES = ((1, b"Forest", (101, 102, 103)),)

RECORD_LIMIT = 20   # recorded arena fights kept per player


class CombatState:
    """A player's fights: the instance fight being played, the arena records."""

    def __init__(self):
        self.fights = 0
        self.fight = None
        self.last_stage = None
        self.records = {}   # record id -> PvPCombatInfo fields
        self.arena_fights = 0


def state_of(world, player):
    states = world.__dict__.setdefault("combat_states", {})
    return states.setdefault(player.uoid, CombatState())


def instances(player):
    return {"instances": [
        {"instance_id": instance_id, "name": name, "state": 1,
         "stages_0": [{"stage_id": struct.pack("<h", stage), "name": b"Stage %d" % stage} for stage in stages],
         "stages_1": [], "stages_2": []}
        for instance_id, name, stages in INSTANCES]}


def lineup_ids(raw):
    return [bytes(raw[i:i + 8]) for i in range(0, 48, 8)]


def start_fight(world, player, stage, lineup):
    state = state_of(world, player)
    if not any(card_id in player.cards for card_id in lineup):
        # An empty line-up (a new player) fights with the team.
        lineup = (list(player.team) + [NO_CARD] * 6)[:6]
    state.fights += 1
    state.fight = fights.InstanceFight(world.seed, player, stage, lineup, state.fights)
    state.last_stage = (stage, lineup)
    return [("PktSC_AckCombat", state.fight.next_wave())]


def answer_enter_scene(world, values, player):
    state = state_of(world, player)
    if values["leave"] != b"\0":
        # Leaving the unfinished fight: the last stage is fought again from its start.
        if state.last_stage is None:
            return [("PktSC_OpResult", {"result": 0})]
        return start_fight(world, player, *state.last_stage)
    stage = values["stage"]
    known = any(stage in stages and instance_id == values["instance"]
                for instance_id, _, stages in INSTANCES)
    if not known:
        return [("PktSC_OpResult", {"result": 0})]
    return start_fight(world, player, stage, lineup_ids(values["lineup"]))


def answer_next_round(world, values, player):
    state = state_of(world, player)
    if state.fight is None or state.fight.finished:
        return [("PktSC_OpResult", {"result": 0})]
    return [("PktSC_AckCombat", state.fight.next_wave())]


def answer_statement(world, values, player):
    state = state_of(world, player)
    fight, state.fight = state.fight, None
    if fight is None:
        return [("PktSC_CombatStatement", {"value_1": 0, "value_2": 0, "count": 0, "items": []})]
    for kind, table_id, level, _ in fight.rewards:
        if kind == fights.STATEMENT_CARD:
            serial = len(player.cards) + 1000 * state.fights
            card_id = struct.pack("<Q", player.uoid * 1000000 + serial)
            player.cards[card_id] = {
                "card_id": card_id, "card_table_id": table_id, "level": level, "card_value_1": 0,
                "card_value_2": 0, "combat_value_1": 300 + 40 * level, "combat_value_2": 100 + 15 * level,
                "captain_skill": -1, "learned_skill": -1, "combat_value_3": 300 + 40 * level,
                "combat_value_4": 100 + 15 * level, "value": 0, "final_value": 0}
            player.bump("cards")
    return [("PktSC_CombatStatement", fight.statement())]


def answer_arena_enter(world, values, player):
    state = state_of(world, player)
    state.arena_fights += 1
    combat, mine, theirs = fights.arena_fight(world.seed, player, state.arena_fights)
    record_id = player.uoid * 1000 + state.arena_fights
    state.records[record_id] = combat
    for old in sorted(state.records)[:-RECORD_LIMIT]:
        del state.records[old]
    return [("PktSC_AckArenaEnter", {
        "value_1": struct.pack("<i", 6), "value_2": struct.pack("<i", record_id & 0x7FFFFFFF),
        "value_3": struct.pack("<i", state.arena_fights), "combat": combat,
        "values_1": [0, 0, 0], "values_2": [1, 1, 1 if combat["value_2"] else 0], "value_4": 0,
        "block_1": mine, "values_3": [0, 0], "value_5": 0, "block_2": theirs})]


def answer_arena_record(world, values, player):
    record_id = struct.unpack("<q", bytes(values["record_id"]))[0]
    combat = state_of(world, player).records.get(record_id)
    if combat is None:
        return [("PktSC_AckArenaGetRecords", {
            "result": 1, "record_id": values["record_id"],
            "combat": {"opponent_name": b"", "round_count": 0, "rounds": [], "record_count": 0, "records": []}})]
    return [("PktSC_AckArenaGetRecords", {"result": 0, "record_id": values["record_id"], "combat": combat})]


# request class: handler (every one needs a live session)
SERVED = {
    "PktCS_EnterScene": answer_enter_scene,
    "PktCS_ReqCombat": answer_next_round,
    "PktCS_ReqCombatStatement": answer_statement,
    "PktCS_ReqArenaEnter": answer_arena_enter,
    "PktCS_ReqArenaGetRecords": answer_arena_record,
}
