"""Fights on the development server: the story instance the client can enter, an instance
fight wave by wave with its statement and the golds it brings, the arena fight and its
record, and the same fights again from the same seed."""

import struct
import unittest

from devclient import DevServer, catalogue, register_and_login, session
from test_player_data import refresh

NO_CARD = b"\xff" * 8


def hits(action):
    return [struct.unpack("<BBiB", bytes(effect)) for effect in action["effects"]]


def members(fields):
    return [struct.unpack("<B8siiB", bytes(record)) for record in fields["records"]]


def statement_entries(fields):
    return [struct.unpack("<BIHB", bytes(item)) for item in fields["items"]]


class FightCase(unittest.TestCase):
    def start(self, seed=7):
        server = DevServer(seed)
        self.addCleanup(server.stop)
        client = server.connect()
        self.addCleanup(client.close)
        login = register_and_login(client, 1)
        answers = refresh(client, login)
        return client, login, answers

    def enter(self, client, login, stage=101, lineup=NO_CARD * 6):
        values = session(login)
        values.update({"leave": b"\0", "instance": 1, "stage": stage, "difficulty": 0, "friend_slot": 255,
                       "friend_id": -1, "friend_value": -1, "lineup": lineup})
        return client.request("PktCS_EnterScene", values)

    def next_wave(self, client, login):
        values = session(login)
        values.update({"has_choice": b"\x01", "choice_kind": 0, "target_count": 0, "targets": [],
                       "has_team": b"\0"})
        return client.request("PktCS_ReqCombat", values, "PktSC_AckCombat")

    def play_stage(self, client, login):
        waves = [self.enter(client, login)]
        while waves[-1]["values"][0] == 1 and waves[-1]["values"][1] < waves[-1]["values"][2]:
            waves.append(self.next_wave(client, login))
        values = session(login)
        values["flag"] = b"\x01"
        return waves, client.request("PktCS_ReqCombatStatement", values, "PktSC_CombatStatement")


class InstanceFightTest(FightCase):
    def test_the_story_instance_is_listed(self):
        _, _, answers = self.start()
        instances = answers["PktCS_Reqfbstatus"]["instances"]
        self.assertEqual([i["instance_id"] for i in instances], [1])
        self.assertEqual([struct.unpack("<h", bytes(s["stage_id"]))[0] for s in instances[0]["stages_0"]],
                         [101, 102, 103])

    def test_a_stage_fight_with_its_waves_and_statement(self):
        client, login, answers = self.start()
        team = answers["PktCS_ReqTeamInfo"]["cards"]
        golds_before = 5000
        waves, statement = self.play_stage(client, login)

        first = waves[0]
        self.assertEqual(first["values"][1:3], [1, 2], "scene round 1 of 2")
        self.assertEqual(first["value_B"], 255, "no ally")
        self.assertEqual(first["round_count"], len(first["rounds"]))
        mine = [m for m in members(first) if m[0] < 6]
        self.assertEqual([m[1] for m in mine], [bytes(c) for c in team], "an empty line-up fights with the team")
        self.assertTrue(all(m[2] == m[3] > 0 for m in members(first)), "everyone starts at full life")

        actions = [a for wave in waves for r in wave["rounds"] for a in r["actions"]]
        self.assertTrue(any(len(hits(a)) > 1 for a in actions), "a sweep hits several targets")
        self.assertTrue(any(flag == 0 for a in actions for (_, _, _, flag) in hits(a)), "somebody dies")
        for wave in waves:
            # Life never goes below 0 in the simulator's own book-keeping.
            life = {m[0]: m[3] for m in members(wave)}
            for r in wave["rounds"]:
                for a in r["actions"]:
                    self.assertGreater(life[a["actor"]], 0, "the dead do not act")
                    for position, kind, change, flag in hits(a):
                        self.assertEqual(kind, 1)
                        life[position] += change
                        self.assertGreaterEqual(life[position], 0)
                        self.assertEqual(flag, 1 if life[position] > 0 else 0)

        # The drop notice: totals include the drops; the statement sums the fight's golds.
        earned = 0
        for wave in waves:
            notice = bytes(wave["trailer"])
            total, = struct.unpack_from("<I", notice)
            drops = [struct.unpack_from("<bHHH", notice, 11 + 7 * i) for i in range(6)]
            self.assertGreaterEqual(total, sum(d[2] for d in drops if d[0] != -1))
            earned += total
        self.assertEqual(statement["value_1"], earned)
        self.assertEqual(waves[-1]["value_C"], golds_before + earned)
        kinds = {entry[0] for entry in statement_entries(statement)}
        if waves[-1]["values"][0] == 1:
            self.assertTrue({2, 3} <= kinds, "equipment and chips are rewarded")
        record = catalogue.unpack_record(
            "UserInfo", client.request("PktCS_ReqUserData", session(login), "PktSC_AckUserData")["user_info"])
        self.assertEqual(record["golds"], golds_before + earned)

    def test_the_same_seed_fights_the_same_fight(self):
        def fight(seed):
            client, login, _ = self.start(seed)
            waves, statement = self.play_stage(client, login)
            return [w["rounds"] for w in waves], statement["items"]

        self.assertEqual(fight(3), fight(3))
        self.assertNotEqual(fight(3), fight(4))

    def test_unknown_stages_and_fights_get_an_operation_result(self):
        client, login, _ = self.start()
        self.assertEqual(client.request("PktCS_EnterScene", dict(session(login), leave=b"\0", instance=1, stage=999,
                                                                 difficulty=0, friend_slot=255, friend_id=-1,
                                                                 friend_value=-1, lineup=NO_CARD * 6),
                                        "PktSC_OpResult")["result"], 0)
        values = session(login)
        values.update({"has_choice": b"\x01", "choice_kind": 1, "has_team": b"\0"})
        self.assertEqual(client.request("PktCS_ReqCombat", values, "PktSC_OpResult")["result"], 0)


class ArenaFightTest(FightCase):
    def test_an_arena_fight_and_its_record(self):
        client, login, _ = self.start()
        values = session(login)
        values.update({"arena_type": struct.pack("<i", 1), "value": 0, "lineup": NO_CARD * 6, "captain": 0})
        arena = client.request("PktCS_ReqArenaEnter", values, "PktSC_AckArenaEnter")
        self.assertEqual(struct.unpack("<i", bytes(arena["value_1"]))[0], 6, "a fight follows")
        combat = arena["combat"]
        self.assertGreater(combat["round_count"], 0)
        self.assertEqual(len(arena["block_1"]), 78)
        self.assertEqual(struct.unpack_from("<i", bytes(arena["block_2"]), 13 * 3)[0], -1, "three opponents")

        record_id = struct.unpack("<i", bytes(arena["value_2"]))[0]
        values = session(login)
        values["record_id"] = struct.pack("<q", record_id)
        replay = client.request("PktCS_ReqArenaGetRecords", values, "PktSC_AckArenaGetRecords")
        self.assertEqual(replay["result"], 0)
        self.assertEqual(replay["combat"]["rounds"], combat["rounds"])
        values["record_id"] = struct.pack("<q", record_id + 1)
        self.assertEqual(client.request("PktCS_ReqArenaGetRecords", values, "PktSC_AckArenaGetRecords")["result"], 1)


if __name__ == "__main__":
    unittest.main()
