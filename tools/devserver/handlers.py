"""What the development server answers to each request it serves: one table from request
class to handler, and the dispatch that checks the session pair first.

A handler takes (world, request values, player) and returns the answers as a list of
(answer class, field values). Requests not in the table get no answer.
"""

import combat_handlers
import social_handlers
import wire
import world as game
from world import NO_SESSION

NEED_LOGIN = 1   # operation result: the client drops the connection and asks for a login


def answer_check_version(world, values, player):
    # A client older than the server is told to update; newer or equal ones go on.
    state = -1 if values["version"] < wire.VERSION else 0
    return [("PktSC_AckCheckVersion", {"value": wire.VERSION, "state": state})]


def answer_get_account(world, values, player):
    kind = values["account_type"]
    if kind == 0 and game.text_body(values["name"]):
        identity = world.device_identity(values["platform_type"], values["name"])
    elif kind in (1, 2) and values["uin"]:
        identity = world.user_identity(values["platform_type"], values["uin"])
    else:
        return [("PktSC_AckGetAccount", {"result": -1})]
    uuid = world.find_account(identity)
    if uuid is None:
        return [("PktSC_AckGetAccount", {"result": 0})]
    return [("PktSC_AckGetAccount", {"result": 1, "uuid": uuid})]


def answer_register(world, values, player):
    result, detail, player = world.register(values)
    return [("PktSC_AckRegister", {
        "result": result, "key": NO_SESSION,
        "uoid": player.uoid if player else NO_SESSION, "error": detail})]


def answer_login(world, values, player):
    result, detail, player, key = world.login(values["uuid"], values["passWord"])
    if result != game.LOGGED_IN:
        return [("PktSC_AckLogin", {"result": result, "error_detail": detail})]
    fields = {"result": result, "key": key, "uoid": player.uoid, "login_time": game.now(),
              "in_combat": b"\0"}
    fields.update(game.LOGIN_TERMS)
    return [("PktSC_AckLogin", fields)]


def answer_user_data(world, values, player):
    return [("PktSC_AckUserData", {"result": 0, "user_info": player.user_info()})]


def answer_stamina(world, values, player):
    # Nothing spends stamina here, so it is always full and the next point a whole
    # recovery period away.
    minutes = game.STAMINA_MINUTES_PER_POINT
    return [("PktSC_AckIncreasePhysical", {
        "result": 0, "stamina_limit": game.START["stamina"], "stamina": player.stamina,
        "value_1": minutes * 60, "value_2": minutes, "value_3": 0})]


def answer_team(world, values, player):
    return [("PktSC_AckTeamInfo", {"result": 0, "cards": list(player.team)})]


def answer_card_sale(world, values, player):
    result, sold, golds = world.sell_cards(player, values["cards"])
    if result != 0:
        return [("PktSC_AckCardSale", {"result": result})]
    return [("PktSC_AckCardSale", {"result": 0, "cards": sold, "golds": golds})]


def answer_arena_locked_cards(world, values, player):
    return [("PktSC_AckArenaCurTeam", {"cards": []})]


def answer_invite_info(world, values, player):
    # Nobody invited yet: all counts zero, every invitation prize still open.
    return [("PktSC_AckInviteFriendInfo", {"result": 0, "flag": b"\0"})]


# -- lists answered against the client's check code ------------------------------------

def achievement_entry(achievement):
    achievement_id, texts = achievement
    return {"achievement_id": achievement_id, "texts": list(texts)}


LISTS = {
    # request: (list, answer, fields of the list when it is sent whole)
    "PktCS_ReqCardInfo": ("cards", "PktSC_AckCardInfo",
                          lambda p: {"cards": list(p.cards.values())}),
    "PktCS_ReqEquipmentInfo": ("equipment", "PktSC_AckEquipmentInfo",
                               lambda p: {"equipment": list(p.equipment)}),
    "PktCS_ReqChipInfo": ("chips", "PktSC_AckChipInfo", lambda p: {"chips": list(p.chips)}),
    "PktCS_ReqAchievementInfo": ("achievements", "PktSC_AckAchievementInfo", lambda p: {
        "achievements": [achievement_entry(a) for a in game.ACHIEVEMENTS]}),
    "PktCS_Reqfbstatus": ("instances", "PktSC_Ackfbstatus", combat_handlers.instances),
    "PktCS_ReqEventfbstate": ("event_instances", "PktSC_AckEventfbState",
                              lambda p: {"instances": []}),
}


def list_handler(list_name, answer, contents):
    def handle(world, values, player):
        code = player.revisions[list_name]
        if values["check_code"] == code:
            return [(answer, {"result": 1, "check_code": code})]   # unchanged
        fields = {"result": 0, "check_code": code}
        fields.update(contents(player))
        return [(answer, fields)]
    return handle


# -- the table ---------------------------------------------------------------------------

# request class: (handler, whether the request must carry a live session pair)
SERVED = {
    "PktCS_ReqCheckVersion": (answer_check_version, False),
    "PktCS_ReqGetAccount": (answer_get_account, False),
    "PktCS_ReqRegister": (answer_register, False),
    "PktCS_ReqLogin": (answer_login, False),
    "PktCS_ReqUserData": (answer_user_data, True),
    "PktCS_ReqIncreasePhysical": (answer_stamina, True),
    "PktCS_ReqTeamInfo": (answer_team, True),
    "PktCS_ReqCardSale": (answer_card_sale, True),
    "PktCS_ReqArenaCurTeam": (answer_arena_locked_cards, True),
    "PktCS_ReqInviteFriendInfo": (answer_invite_info, True),
}
SERVED.update({request: (list_handler(*entry), True) for request, entry in LISTS.items()})
SERVED.update({request: (handler, True) for request, handler in combat_handlers.SERVED.items()})
SERVED.update({request: (handler, True) for request, handler in social_handlers.SERVED.items()})


class Outcome:
    """The answers to one request and a line saying what happened, for the log."""

    def __init__(self, answers, note):
        self.answers = answers
        self.note = note


def dispatch(world, request):
    entry = SERVED.get(request.name)
    if entry is None:
        return Outcome([], "not served by the development server; no answer")
    handler, needs_session = entry
    player = None
    if needs_session:
        key, uoid = request.values["key"], request.values["uoid"]
        player = world.session_player(key, uoid)
        if player is None:
            return Outcome([("PktSC_OpResult", {"result": NEED_LOGIN})],
                           "key 0x%08x uoid %d is no live session; answered log in again"
                           % (key, uoid))
    answers = handler(world, request.values, player)
    return Outcome(answers, ", ".join(
        name + (" result %d" % fields["result"] if "result" in fields else "")
        for name, fields in answers))
