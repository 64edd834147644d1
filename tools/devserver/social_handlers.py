"""What the development server answers to the social requests: the friend and friend
request lists, adding, deleting and accepting friends, the mailbox (list, send, read or
delete, draw a gift), the quest list and its prizes, and the arena list. The game itself
is in social.py.
"""

import struct

import social


def checked(player, values, list_name, answer, contents):
    """A list answered against the client's check code: result 1 when it holds the current
    one, else the whole list."""
    code = player.revisions[list_name]
    if values["check_code"] == code:
        return [(answer, {"result": 1, "check_code": code})]
    fields = {"result": 0, "check_code": code}
    fields.update(contents)
    return [(answer, fields)]


def answer_friend_list(world, values, player):
    return checked(player, values, "friends", "PktSC_AckFriendInfo",
                   {"friends": social.friend_list(world, player)})


def answer_request_list(world, values, player):
    return checked(player, values, "friend_requests", "PktSC_AckAddFriendList",
                   {"requests": social.request_list(world, player)})


def answer_update_friend(world, values, player):
    friend_id = values["friend_id"]
    if values["operation"] == 0:
        result = social.add_friend(world, player, friend_id)
    elif values["operation"] == 1:
        result = social.delete_friend(world, player, friend_id)
    else:
        result = social.FRIEND_NOT_FOUND
    fields = {"result": result}
    if result in (social.FRIEND_ADDED, social.FRIEND_DELETED):
        fields["friend_id"] = friend_id
    return [("PktSC_AckUpdateFriend", fields)]


def answer_agree_friend(world, values, player):
    agree = struct.unpack("<i", bytes(values["decision"]))[0] == 1
    requester = values["requester_id"]
    result = social.answer_request(world, player, requester, agree)
    fields = {"result": result}
    if result in (0, 1):
        fields["requester_id"] = requester
    return [("PktSC_AckIfAgreeFriend", fields)]


def answer_mail(world, values, player):
    # The request carries the mail version the client holds: result 1 sends the lists,
    # any other result tells it nothing changed.
    if values["value"] == player.mail_version:
        return [("PktSC_AckEmailMsgInfo", {"result": 0, "version": player.mail_version})]
    messages, system_mails = social.mail_lists(world, player)
    return [("PktSC_AckEmailMsgInfo", {"result": 1, "messages": messages, "system_mails": system_mails,
                                       "version": player.mail_version})]


def answer_send_mail(world, values, player):
    message = values["message"]
    result = social.send_mail(world, player, message["friend_id"], bytes(message["text"]))
    return [("PktSC_AckSendEmailMsg", {"result": result})]


def answer_handle_mail(world, values, player):
    result = social.remove_mail(world, player, values["mail_kind"], values["mail_id"])
    if result != social.MAIL_DONE:
        return [("PktSC_AckHandlerEmail", {"result": result})]
    return [("PktSC_AckHandlerEmail", {"result": result, "mail_kind": values["mail_kind"],
                                       "mail_id": values["mail_id"]})]


def answer_draw_mail(world, values, player):
    result, golds = social.draw_gift(world, player, values["mail_kind"], values["mail_id"])
    if result != social.MAIL_DONE:
        return [("PktSC_AckDrawEmailInfo", {"result": result})]
    # The client takes the amount as the player's golds after the gift.
    return [("PktSC_AckDrawEmailInfo", {"result": result, "mail_kind": values["mail_kind"],
                                        "mail_id": values["mail_id"], "gift_kind": social.GIFT_GOLDS,
                                        "amount": golds, "extra": 0})]


def answer_quest_list(world, values, player):
    return checked(player, values, "quests", "PktSC_AckQuestInfo",
                   {"first_list": [], "second_list": social.quest_list(world, player)})


def answer_quest_prize(world, values, player):
    result, golds = social.take_quest_prize(world, player, values["quest_id"])
    if result != social.QUEST_PRIZE_TAKEN:
        return [("PktSC_AckObtainQuestPrize", {"result": result})]
    return [("PktSC_AckObtainQuestPrize", {"result": result, "reward_id": values["quest_id"],
                                           "reward_value": social.QUEST_PRIZE_GOLDS, "reward_count": golds})]


ARENA_LISTED = 1
ARENA_UNCHANGED = 3
# The one battlefield: arena type 0, idle (state 1), its three further values 0.
BATTLEFIELD = bytes([0, 1]) + bytes(10)


def answer_arena_list(world, values, player):
    # The opponents change only when somebody registers.
    code = len(world.players) + 1
    if values["check_code"] == code:
        return [("PktSC_AckArenaGetList", {"state": struct.pack("<i", ARENA_UNCHANGED), "check_code": code})]
    opponents = social.arena_opponents(world, player)
    return [("PktSC_AckArenaGetList", {
        "state": struct.pack("<i", ARENA_LISTED), "first_list": [BATTLEFIELD], "opponents": opponents,
        "values_3": [0, 0], "values_4": [0, 0, 0], "check_code": code})]


# request class: handler (every one needs a live session)
SERVED = {
    "PktCS_ReqFriendInfo": answer_friend_list,
    "PktCS_ReqAddFriendList": answer_request_list,
    "PktCS_ReqUpdateFriend": answer_update_friend,
    "PktCS_ReqIfAgreeFriend": answer_agree_friend,
    "PktCS_ReqEmailMsgInfo": answer_mail,
    "PktCS_ReqSendEmailMsg": answer_send_mail,
    "PktCS_ReqHandlerEmail": answer_handle_mail,
    "PktCS_ReqDrawEmailInfo": answer_draw_mail,
    "PktCS_ReqQuestInfo": answer_quest_list,
    "PktCS_ReqObtainQuestPrize": answer_quest_prize,
    "PktCS_ReqArenaGetList": answer_arena_list,
}
