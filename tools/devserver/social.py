"""The development server's social game: two resident players who are always there, friends
and friend requests, mail between friends and from the game (with a welcome gift), the
prizes of the quests, and the arena's list of opponents.

Every new player finds a friend request from Mira and a welcome mail with a gift of golds.
The residents accept a friend request at once and answer a mail with one of their own.
"""

import struct

import wire
import world as game

RESIDENTS = (
    # user id, name, level, leading card table id and level
    (9001, b"Mira", 12, 7, 20),
    (9002, b"Tomas", 9, 15, 14),
)
WELCOME_FROM = 9001
WELCOME_TEXT = b"Welcome to the development server\nA gift of golds to start with"
WELCOME_GOLDS = 500
GIFT_GOLDS = 1        # gift kind of a mail: golds
REPLY = b"Thank you for your letter, %s!"
MAIL_KEEP = 30        # mails of each kind the mail list carries

# Quests whose prize a new player can take at once: quest id -> golds.
OPEN_QUEST_PRIZES = {101: 100}
QUEST_PRIZE_GOLDS = 0  # the reward value the prize answer names for golds

FRIEND = 0
SYSTEM = 1

# Results of the friend, mail and quest answers.
FRIEND_ADDED = 0
FRIEND_DELETED = 1
FRIEND_NOT_FOUND = 3
ALREADY_FRIEND = 4
ALREADY_ASKED = 5
NO_SUCH_REQUEST = 2
MAIL_SENT = 0
MAIL_NOT_A_FRIEND = 1
MAIL_DONE = 0
MAIL_UNKNOWN = 1
QUEST_PRIZE_TAKEN = 0
QUEST_NO_PRIZE = 2


class Person:
    """What the lists show of another player: id, name, level and the leading card."""

    def __init__(self, user_id, name, level, card):
        self.user_id = user_id
        self.name = name
        self.level = level
        self.card = card


class SocialState:
    """One player's friends, friend requests, mailbox and taken quest prizes."""

    def __init__(self):
        self.friends = []     # user ids, in the order they became friends
        self.requests = []    # user ids of the players asking to be friends
        self.mails = []       # mail dicts: kind, id, record fields
        self.open_quests = dict(OPEN_QUEST_PRIZES)


def card_record(card_id, table_id, level):
    return wire.catalogue.pack_record("card", {
        "card_id": struct.pack("<Q", card_id), "card_table_id": table_id, "level": level,
        "captain_skill": -1, "learned_skill": -1})


def _social(world):
    social = world.__dict__.get("social")
    if social is None:
        residents = {user_id: Person(user_id, name, level, card_record(user_id * 100, table, card_level))
                     for user_id, name, level, table, card_level in RESIDENTS}
        social = world.__dict__["social"] = {"residents": residents, "states": {}, "next_mail": 1,
                                             "last_mail_time": 0}
    return social


def next_mail_id(world):
    social = _social(world)
    social["next_mail"] += 1
    return social["next_mail"] - 1


def next_mail_time(world):
    """The send time of a new mail, in seconds: the clock, but always after the mail before,
    so the client (which lists mails by send time) shows them in the order they were sent
    even when several come within one second."""
    social = _social(world)
    social["last_mail_time"] = max(game.now(), social["last_mail_time"] + 1)
    return social["last_mail_time"]


def state_of(world, player):
    """The player's social state, made on first use with Mira's request and the welcome."""
    states = _social(world)["states"]
    state = states.get(player.uoid)
    if state is None:
        state = states[player.uoid] = SocialState()
        state.requests.append(WELCOME_FROM)
        state.mails.append(system_mail(world, WELCOME_TEXT, WELCOME_GOLDS))
    return state


def registered(world, user_id):
    """The registered player with that user id, or None (residents are not registered)."""
    return next((p for p in world.players if p.user_id == user_id), None)


def person(world, user_id):
    """The other player as the lists show it, or None."""
    resident = _social(world)["residents"].get(user_id)
    if resident is not None:
        return resident
    player = registered(world, user_id)
    if player is None:
        return None
    leading = player.cards[player.team[0]] if player.team else next(iter(player.cards.values()))
    return Person(player.user_id, player.name, player.level,
                  wire.catalogue.pack_record("card", leading))


def everyone(world):
    """Residents first, then the registered players in their order."""
    return list(_social(world)["residents"]) + [p.user_id for p in world.players]


def friend_card_info(who, sort=0):
    return {"user_id": who.user_id, "value": sort, "name": who.name[:game.NAME_MAX],
            "value_1": min(who.level, 255), "value_2": 0, "card": who.card}


def gift_group(kind, state):
    """A stamina gift group of the friend list: a time, its kind (0 give, 1 receive), a state."""
    return struct.pack("<IBB", 0, kind, state)


# -- friends ------------------------------------------------------------------------------

def changed(world, user_id, list_name):
    """Another player's list changed: their check code for it is stale."""
    other = registered(world, user_id)
    if other is not None:
        other.bump(list_name)


def friend_list(world, player):
    entries = []
    for user_id in state_of(world, player).friends:
        who = person(world, user_id)
        if who is not None:
            entries.append({"friend": friend_card_info(who), "extra_1": gift_group(0, 1),
                            "extra_2": gift_group(1, 0)})
    return entries


def request_list(world, player):
    return [friend_card_info(who, sort) for sort, who in enumerate(
        person(world, user_id) for user_id in state_of(world, player).requests) if who is not None]


def befriend(world, player, user_id):
    for a, b in ((player.user_id, user_id), (user_id, player.user_id)):
        holder = registered(world, a)
        if holder is None:
            continue
        state = state_of(world, holder)
        if b not in state.friends:
            state.friends.append(b)
        if b in state.requests:
            state.requests.remove(b)
            holder.bump("friend_requests")
        holder.bump("friends")


def add_friend(world, player, user_id):
    """The result of asking user_id to be a friend: a resident accepts at once, a
    registered player finds the request in their list."""
    state = state_of(world, player)
    if user_id == player.user_id or person(world, user_id) is None:
        return FRIEND_NOT_FOUND
    if user_id in state.friends:
        return ALREADY_FRIEND
    other = registered(world, user_id)
    if other is None:
        befriend(world, player, user_id)
        return FRIEND_ADDED
    asked = state_of(world, other).requests
    if player.user_id in asked:
        return ALREADY_ASKED
    asked.append(player.user_id)
    other.bump("friend_requests")
    return FRIEND_ADDED


def delete_friend(world, player, user_id):
    state = state_of(world, player)
    if user_id not in state.friends:
        return FRIEND_NOT_FOUND
    state.friends.remove(user_id)
    player.bump("friends")
    other = registered(world, user_id)
    if other is not None and player.user_id in state_of(world, other).friends:
        state_of(world, other).friends.remove(player.user_id)
        other.bump("friends")
    return FRIEND_DELETED


def answer_request(world, player, user_id, agree):
    """The result of agreeing to (1) or refusing (0) a friend request."""
    state = state_of(world, player)
    if user_id not in state.requests:
        return NO_SUCH_REQUEST
    if agree:
        befriend(world, player, user_id)
    else:
        state.requests.remove(user_id)
        player.bump("friend_requests")
    return 1 if agree else 0


# -- mail -----------------------------------------------------------------------------------

def system_mail(world, text, golds):
    return {"kind": SYSTEM, "id": next_mail_id(world), "fields": {
        "text": text, "value_1": 1, "value_2": GIFT_GOLDS, "value_4": golds, "value_7": next_mail_time(world)}}


def friend_mail(world, sender, text):
    return {"kind": FRIEND, "id": next_mail_id(world), "fields": {
        "sender_id": sender.user_id, "sender_name": sender.name[:game.NAME_MAX], "text": text,
        "value_6": next_mail_time(world)}}


def deliver(world, user_id, mail):
    receiver = registered(world, user_id)
    if receiver is not None:
        state_of(world, receiver).mails.append(mail)
        receiver.mail_version += 1


def mail_lists(world, player):
    """(friend mails, system mails) of the mail list answer, the newest of each kind."""
    lists = {FRIEND: [], SYSTEM: []}
    for mail in state_of(world, player).mails:
        fields = dict(mail["fields"], mail_id=struct.pack("<q", mail["id"]))
        lists[mail["kind"]].append(fields)
    return lists[FRIEND][-MAIL_KEEP:], lists[SYSTEM][-MAIL_KEEP:]


def send_mail(world, player, friend_id, text):
    state = state_of(world, player)
    if friend_id not in state.friends:
        return MAIL_NOT_A_FRIEND
    deliver(world, friend_id, friend_mail(world, person(world, player.user_id), text))
    resident = _social(world)["residents"].get(friend_id)
    if resident is not None:
        state.mails.append(friend_mail(world, resident, REPLY % player.name))
        player.mail_version += 1
    return MAIL_SENT


def find_mail(world, player, kind, raw_id):
    mail_id = struct.unpack("<q", bytes(raw_id))[0]
    return next((m for m in state_of(world, player).mails if m["kind"] == kind and m["id"] == mail_id), None)


def remove_mail(world, player, kind, raw_id):
    mail = find_mail(world, player, kind, raw_id)
    if mail is None:
        return MAIL_UNKNOWN
    state_of(world, player).mails.remove(mail)
    player.mail_version += 1
    return MAIL_DONE


def draw_gift(world, player, kind, raw_id):
    """(result, golds after the gift): the gift of a system mail, once."""
    mail = find_mail(world, player, kind, raw_id)
    if mail is None or kind != SYSTEM or mail["fields"]["value_1"] != 1:
        return MAIL_UNKNOWN, player.golds
    mail["fields"]["value_1"] = 0
    player.golds = min(player.golds + mail["fields"]["value_4"], 0x7FFFFFFF)
    player.mail_version += 1
    return MAIL_DONE, player.golds


# -- quests and the arena ----------------------------------------------------------------------

def quest_list(world, player):
    open_quests = state_of(world, player).open_quests
    return [{"quest_id": quest_id, "texts": list(texts), "value_1": reward_type,
             "value_6": 1 if quest_id in open_quests else 0}
            for quest_id, texts, reward_type in game.QUESTS]


def take_quest_prize(world, player, quest_id):
    """(result, golds of the prize)."""
    golds = state_of(world, player).open_quests.pop(quest_id, None)
    if golds is None:
        return QUEST_NO_PRIZE, 0
    player.golds = min(player.golds + golds, 0x7FFFFFFF)
    player.bump("quests")
    return QUEST_PRIZE_TAKEN, golds


ARENA_OPPONENTS = 5
ARENA_NAME_MAX = 12


def arena_opponents(world, player):
    """Everyone but the player, residents first, at most five."""
    opponents = []
    for user_id in everyone(world):
        who = person(world, user_id)
        if user_id == player.user_id or who is None:
            continue
        opponents.append({"record": {"opponent_id": struct.pack("<q", user_id), "value_1": who.level,
                                     "value_2": bytes(4), "value_3": bytes(4), "value_4": 0, "value_5": 0},
                          "name": who.name[:ARENA_NAME_MAX]})
    return opponents[:ARENA_OPPONENTS]
