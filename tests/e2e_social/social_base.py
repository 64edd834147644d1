"""Records of the social suites (people of the friend lists, mails, quests, instances)
and a logged-in player with a line-up, on the player suites' fixture."""

import struct

from base import PlayerCase, card


def person(user_id, name, table_id=11, status=0, sort=0):
    """A friend_card_info: the other player with a leading card."""
    return {"user_id": user_id, "value": sort, "name": name, "value_1": 7, "value_2": status,
            "card": card(user_id * 100, table_id, 9)}


def gift_group(time, kind, state):
    return struct.pack("<IBB", time, kind, state)


def friend_entry(user_id, name, **values):
    return {"friend": person(user_id, name, **values), "extra_1": gift_group(0, 0, 1),
            "extra_2": gift_group(0, 1, 1)}


def mail_id(value):
    return struct.pack("<q", value)


def quest(quest_id, reward_type, prize=0):
    return {"quest_id": quest_id, "texts": [b"slay", b"the", b"dragon", b""], "value_1": reward_type,
            "value_6": prize}


def instance(instance_id, nodes):
    stages = [{"stage_id": struct.pack("<h", instance_id * 100 + n), "name": b"stage"} for n in range(nodes)]
    return {"instance_id": instance_id, "name": b"cave", "state": 1, "stages_0": stages, "stages_1": [],
            "stages_2": []}


class SocialCase(PlayerCase):
    def social(self):
        return self.core.command("social")
