"""The development server's game, held in memory for the life of the process: accounts,
sessions and each player's record and collection. Nothing is persisted.

A player's starting collection comes from a generator seeded with the server seed and
the player's registration number, so the same seed and the same order of registrations
give the same collections.
"""

import hashlib
import hmac
import random
import secrets
import struct
import time

import wire

NO_SESSION = 0xFFFFFFFF

# Results and error details of the registration and login answers.
REGISTERED = 2                 # the value the client's register handler takes as success
REGISTER_NAME_REJECTED = 4
REGISTER_ACCOUNT_REJECTED = 5  # details: ACCOUNT_EXISTS, ACCOUNT_EMPTY
REGISTER_ERROR = 6             # details: BAD_VOCATION
LOGGED_IN = 0
LOGIN_ERROR = 9                # details: UNKNOWN_ACCOUNT, WRONG_PASSWORD

ACCOUNT_EXISTS = 1
ACCOUNT_EMPTY = 2
BAD_VOCATION = 3
UNKNOWN_ACCOUNT = 4
WRONG_PASSWORD = 5

# Bytes a player name may not contain (control characters, quotes, comma, backslash).
NAME_FORBIDDEN = set(range(7, 14)) | set(b"\"',\\") | {0}
NAME_MAX = 16

# What a new player starts with.
START = {
    "cards": 12, "team": 5, "equipment": 3, "chips": 4,
    "golds": 5000, "diamonds": 50, "level": 1, "next_level_exp": 100,
    "stamina": 50, "leadership": 30,
    "card_table_ids": (1, 40), "card_levels": (1, 10),
}
STAMINA_MINUTES_PER_POINT = 5

# Values the login answer hands the client (raffle prices, captain-skill resets, …).
LOGIN_TERMS = {
    "raffle_friend_count": 200, "raffle_diamonds": 280, "ten-raffle_diamonds": 2520,
    "captain-skill_reset_diamonds": 50, "invite_level": 10, "gift_stamina": 5,
    "free_captain-skill_resets": 3,
}

# Quests and achievements every player sees: (id, four texts, reward type).
QUESTS = (
    (101, ("First Steps", "Win your first battle", "Battle", "100 golds"), 0),
    (102, ("Collector", "Own fifteen cards", "Cards", "10 diamonds"), 1),
    (103, ("Trader", "Sell a card", "Cards", "50 golds"), 0),
)
ACHIEVEMENTS = (
    (201, ("Newcomer", "Register an account", "Account", "5 diamonds")),
    (202, ("Veteran", "Reach level 10", "Level", "500 golds")),
)

# The lists the client asks for with a check code; each has a revision per player that
# serves as the code.
LIST_NAMES = ("cards", "quests", "equipment", "friends", "instances", "event_instances",
              "friend_requests", "chips", "achievements")

PASSWORD_ROUNDS = 20000


# Every card of the sample's card table has this base price.
CARD_BASE_PRICE = 100


def card_price(card):
    """Golds a card sells for, as the client prices its sale selection: the base price and a
    tenth of it per level."""
    return CARD_BASE_PRICE + CARD_BASE_PRICE * card["level"] // 10


def check_name(name):
    """A player name as the client checks it: 1 to 16 bytes, none forbidden, not blank."""
    return (0 < len(name) <= NAME_MAX and not NAME_FORBIDDEN.intersection(name)
            and name.strip(b" ") != b"")


def text_body(raw):
    """A received text without its terminating zero(s)."""
    return bytes(raw).rstrip(b"\0")


class Player:
    def __init__(self, number, uuid, name, vocation, password, rng):
        self.number = number
        self.uoid = 10000 + number
        self.user_id = self.uoid
        self.uuid = uuid
        self.name = name
        self.vocation = vocation
        self._salt = secrets.token_bytes(16)
        self._password = self._hash(password)
        self.level = START["level"]
        self.golds = START["golds"]
        self.diamonds = START["diamonds"]
        self.stamina = START["stamina"]
        self.cards = {}   # card id (8 bytes) -> card record fields, in the order dealt
        self.team = []
        self.equipment = []
        self.chips = []
        self.revisions = {list_name: 1 for list_name in LIST_NAMES}
        self.mail_version = 1
        self._deal(rng)

    def _hash(self, password):
        return hashlib.pbkdf2_hmac("sha256", password, self._salt, PASSWORD_ROUNDS)

    def password_matches(self, password):
        return hmac.compare_digest(self._hash(password), self._password)

    def _deal(self, rng):
        low_id, high_id = START["card_table_ids"]
        low_level, high_level = START["card_levels"]
        for serial in range(1, START["cards"] + 1):
            card_id = struct.pack("<Q", self.uoid * 1000000 + serial)
            level = rng.randint(low_level, high_level)
            life = 300 + 40 * level + rng.randint(0, 99)
            attack = 100 + 15 * level + rng.randint(0, 49)
            self.cards[card_id] = {
                "card_id": card_id, "card_table_id": rng.randint(low_id, high_id),
                "level": level, "card_value_1": 0, "card_value_2": 0,
                "combat_value_1": life, "combat_value_2": attack,
                "captain_skill": -1, "learned_skill": -1,
                "combat_value_3": life, "combat_value_4": attack,
                "value": 0, "final_value": 0,
            }
        self.team = list(self.cards)[:START["team"]]
        equipment_ids = rng.sample(range(1, 31), START["equipment"])
        self.equipment = [bytes([equipment_id]) + struct.pack("<I", 1) + bytes(20)
                          for equipment_id in equipment_ids]
        for chip_id in rng.sample(range(1, 200), START["chips"]):
            needed = rng.choice((10, 20, 30))
            owned = rng.randint(0, needed)
            table_id = rng.randint(low_id, high_id)
            self.chips.append(struct.pack("<hBHHH", chip_id, 0, owned, needed, table_id)
                              + bytes(6))

    def bump(self, list_name):
        """A list changed: the check code the client holds for it is stale."""
        self.revisions[list_name] += 1

    def user_info(self):
        """The 164-byte player record of the user-data answer."""
        return wire.catalogue.pack_record("UserInfo", {
            "user_id": self.user_id, "level": self.level,
            "player_name": self.name[:NAME_MAX],
            "experience": 0, "experience_figure": START["next_level_exp"],
            "golds": self.golds, "diamonds": self.diamonds,
            "stamina": self.stamina, "stamina_limit": START["stamina"],
            "leadership_limit": START["leadership"], "leadership": START["leadership"],
            "further_values_2": b"\xff" * 5,
        })


class World:
    def __init__(self, seed):
        self.seed = seed
        self.players = []
        self._by_uuid = {}
        self._by_uoid = {}
        self._accounts = {}   # account identity -> uuid
        self._names = set()
        self._sessions = {}   # uoid -> key of the newest login

    # -- accounts ---------------------------------------------------------------------
    @staticmethod
    def device_identity(platform_type, mac):
        return ("device", platform_type, text_body(mac))

    @staticmethod
    def user_identity(platform_type, uin):
        return ("user", platform_type, uin)

    def find_account(self, identity):
        return self._accounts.get(identity)

    def register(self, values):
        """(result, error detail, player or None) for a registration request."""
        uuid = bytes(values["uuid"])
        name = text_body(values["userName"])
        if uuid == bytes(16):
            return REGISTER_ACCOUNT_REJECTED, ACCOUNT_EMPTY, None
        if uuid in self._by_uuid:
            return REGISTER_ACCOUNT_REJECTED, ACCOUNT_EXISTS, None
        if not check_name(name) or name in self._names:
            return REGISTER_NAME_REJECTED, 0, None
        if not 0 <= values["vocation"] <= 4:
            return REGISTER_ERROR, BAD_VOCATION, None
        number = len(self.players) + 1
        rng = random.Random("%d/%d" % (self.seed, number))
        player = Player(number, uuid, name, values["vocation"],
                        text_body(values["passWord"]), rng)
        self.players.append(player)
        self._by_uuid[uuid] = player
        self._by_uoid[player.uoid] = player
        self._names.add(name)
        platform_type = values["platform_type"]
        mac = text_body(values["mac"])
        if mac:
            self._accounts[self.device_identity(platform_type, mac)] = uuid
        if values["uin"]:
            self._accounts[self.user_identity(platform_type, values["uin"])] = uuid
        return REGISTERED, 0, player

    # -- sessions ---------------------------------------------------------------------
    def login(self, uuid, password):
        """(result, error detail, player, key); a new login replaces the player's session."""
        player = self._by_uuid.get(bytes(uuid))
        if player is None:
            return LOGIN_ERROR, UNKNOWN_ACCOUNT, None, None
        if not player.password_matches(text_body(password)):
            return LOGIN_ERROR, WRONG_PASSWORD, player, None
        key = NO_SESSION
        while key == NO_SESSION:
            key = secrets.randbits(32)
        self._sessions[player.uoid] = key
        return LOGGED_IN, 0, player, key

    def session_player(self, key, uoid):
        """The player whose current session the pair names, or None."""
        if key == NO_SESSION or self._sessions.get(uoid) != key:
            return None
        return self._by_uoid.get(uoid)

    # -- trade --------------------------------------------------------------------------
    def sell_cards(self, player, card_ids):
        """(result, ids removed, new golds). Nothing is sold unless every card can be:
        1 = a card the player does not own (the client refreshes its list), 2 = a card
        of the player's team."""
        wanted = list(dict.fromkeys(bytes(card_id) for card_id in card_ids))
        if any(card_id not in player.cards for card_id in wanted):
            return 1, [], player.golds
        if any(card_id in player.team for card_id in wanted):
            return 2, [], player.golds
        earned = sum(card_price(player.cards.pop(card_id)) for card_id in wanted)
        player.golds = min(player.golds + earned, 0x7FFFFFFF)
        if wanted:
            player.bump("cards")
        return 0, wanted, player.golds


def now():
    return int(time.time())
