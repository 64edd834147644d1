"""The whole refresh after login with every list seeded: each of the fourteen answers (and
the achievement list the quest answer asks for again, already awaited) is handled, the model holds every
list, and the connection closes in the frame of the last answer."""

import struct
import unittest

from base import card, card_id, user_info
from social_base import SocialCase, friend_entry, instance, mail_id, person, quest

ORDER = [22, 30, 24, 37, 28, 32, 51, 26, 39, 79, 111, 137, 107, 147]


class RefreshCompleteTest(SocialCase):
    def script_answers(self):
        self.answer(22, "PktSC_AckUserData", {"result": 0, "user_info": user_info()})
        self.answer(30, "PktSC_AckTeamInfo", {"result": 0, "cards": [card_id(2)]})
        self.answer(24, "PktSC_AckCardInfo", {"result": 0, "check_code": 240,
                                              "cards": [card(1, 11, 5), card(2, 13, 40)]})
        self.answer(37, "PktSC_Ackfbstatus", {"result": 0, "check_code": 370, "instances": [instance(3, 20)]})
        self.answer(28, "PktSC_AckEquipmentInfo", {"result": 0, "check_code": 280, "equipment": []})
        self.answer(32, "PktSC_AckFriendInfo", {"result": 0, "check_code": 320, "friends": [
            friend_entry(501, b"ann"), friend_entry(502, b"", status=1)]})
        self.answer(51, "PktSC_AckAddFriendList", {"result": 0, "check_code": 510,
                                                   "requests": [person(601, b"bo", sort=3)]})
        self.answer(26, "PktSC_AckQuestInfo", {"result": 0, "check_code": 260, "first_list": [],
                                               "second_list": [quest(1, 0, prize=1), quest(2, 3)]})
        self.answer(39, "PktSC_AckEventfbState", {"result": 0, "check_code": 390, "instances": [
            {"instance_id": 8, "name": b"feast", "value_1": 1, "value_2": 4, "stages": []}]})
        self.answer(79, "PktSC_AckChipInfo", {"result": 0, "check_code": 790, "chips": []})
        self.answer(111, "PktSC_AckEmailMsgInfo", {"result": 1, "version": 6, "messages": [
            {"mail_id": mail_id(71), "sender_id": 501, "sender_name": b"ann", "text": b"hi", "value_6": 200}],
            "system_mails": [{"mail_id": mail_id(72), "text": b"prize", "value_1": 1, "value_7": 100}]})
        self.answer(137, "PktSC_AckArenaCurTeam", {"cards": [card_id(2)]})
        self.answer(107, "PktSC_AckInviteFriendInfo", {"result": 0, "flag": b"\0",
                                                       "block_1": struct.pack("<6I", 1, 2, 0, 0, 0, 4),
                                                       "prize_states": b"\x01" + bytes(12), "value": 7})
        self.answer(147, "PktSC_AckAchievementInfo", {"result": 0, "check_code": 1470, "value": 0,
                                                      "achievements": [{"achievement_id": 31},
                                                                       {"achievement_id": 32}]})

    def test_every_answer_of_the_refresh_is_handled(self):
        self.log_in(key=7, uoid=9)
        self.script_answers()
        mark, sent, closed = self.mark(), len(self.peer.requests), self.peer.closed_by_client
        self.call("RequestPlayerData")
        self.exchange()

        requests = self.requests_since(sent)
        # The quest answer asks for the achievement list again while its answer is still
        # awaited: that answer serves both. The repeated request reaches the wire only when
        # the achievement answer arrives in a later frame than the quest answer; otherwise
        # the connection closes with it still queued.
        ids = [r.id for r in requests]
        self.assertIn(ids, (ORDER, ORDER + [147]))
        self.assertEqual(self.core.msgs, [], "no answer without its handler")
        events = self.events_since(mark)
        names = [name for name, _ in events]
        for name in ("GED_USER_DATA_CHANGED_FB", "GED_USER_DATA_CHANGED_QUEST",
                     "GED_ACTIVITYFB_STATUS_UPDATE_SUCCESS", "GED_SHOW_INVITESUBVIEW"):
            self.assertEqual(names.count(name), 1, name)
        self.assertIn("GED_USER_DATA_CHANGED_FRIEND", names)  # raised by both friend lists, queued once
        self.assertEqual(names.count("GED_UPDATE_ACHIVEVEMENT"), 1)
        self.assertEqual(names[-1], "GED_CONNECT_SUCCEED")
        self.assertEqual(names.count("GED_CONNECT_SUCCEED"), 1, "one connection for the whole refresh")

        last_answer = [f for f, name, _ in self.core.events[mark:] if name == "GED_UPDATE_ACHIVEVEMENT"][-1]
        succeed = [f for f, name, _ in self.core.events[mark:] if name == "GED_CONNECT_SUCCEED"][0]
        self.assertEqual(succeed, last_answer)
        self.assertEqual(self.core.frame, last_answer, "closed in the frame of the last answer")
        self.assertTrue(self.peer.wait_for(lambda: self.peer.closed_by_client == closed + 1))

        social = self.social()
        self.assertEqual([f["id"] for f in social["friends"]], [501, 502])
        self.assertEqual(social["friends"][0]["card_name"], "knight")
        self.assertEqual(social["friends"][1]["table_id"], -1, "status 1 left the card out")
        self.assertEqual(social["friend_order"], [1, 0])
        self.assertEqual([f["id"] for f in social["friend_asks"]], [601])
        self.assertEqual(sorted(f["id"] for f in social["friend_cache"]), [501, 502])
        self.assertEqual([q["id"] for q in social["quests"]], [1, 2])
        self.assertEqual(social["fbs"], [3])
        self.assertEqual(social["activity_order"], [8])
        self.assertEqual([(m["type"], m["id"]) for m in social["mails"]], [(0, 71), (1, 72)])
        self.assertEqual(social["mail_order"], [1, 0], "the older system mail first")
        self.assertEqual(social["mail_version"], 6)
        self.assertEqual(social["unread"], 2)
        self.assertEqual(social["arena_locks"], [2])
        self.assertEqual(social["invite_nums"], [1, 2, 0, 0, 0, 4])
        self.assertEqual(social["invite_total"], 7)
        self.assertEqual(social["invite_prizes_done"], [0])
        self.assertEqual(social["achievements"], [31, 32])
        self.assertEqual(social["check"], {"26": 260, "32": 320, "37": 370, "39": 390, "51": 510,
                                           "119": -1, "125": -1, "147": 1470})

        # The next refresh carries the stored codes.
        self.script_answers()
        sent = len(self.peer.requests)
        self.call("RequestPlayerData")
        self.exchange()
        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], ORDER, "nothing left over from the first refresh")
        codes = {r.id: r.fields().get("check_code") for r in requests}
        self.assertEqual((codes[26], codes[32], codes[37], codes[39], codes[51]), (260, 320, 370, 390, 510))
        self.assertEqual(self.core.msgs, [])


if __name__ == "__main__":
    unittest.main()
