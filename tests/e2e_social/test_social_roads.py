"""The social and progress roads through the socket: a mail received, read, answered and
its gift drawn; a friend added and a friend request accepted; a quest prize taken; a stage
entered after the server asked for confirmation."""

import unittest

from base import card, user_info
from social_base import SocialCase, friend_entry, instance, mail_id, person, quest


class SocialRoadsTest(SocialCase):
    def setUp(self):
        super().setUp()
        self.log_in(key=7, uoid=9)
        self.answer(22, "PktSC_AckUserData", {"result": 0, "user_info": user_info(golds=1000)})
        self.answer(65, "PktSC_AckIncreasePhysical", {"result": 0, "stamina_limit": 50, "stamina": 10,
                                                      "value_1": 100, "value_2": 5, "value_3": 0})
        self.call("RequestUserInfo")
        self.exchange()

    def run_request(self, name, *args):
        """Calls one player operation and runs the exchange; returns the requests and events."""
        mark, sent = self.mark(), len(self.peer.requests)
        self.call(name, *args)
        self.exchange()
        return self.requests_since(sent), [e for e in self.events_since(mark) if e[0] != "GED_CONNECT_SHOW"]

    def test_mail_received_read_sent_and_gift_drawn(self):
        self.answer(111, "PktSC_AckEmailMsgInfo", {"result": 1, "version": 3, "messages": [
            {"mail_id": mail_id(81), "sender_id": 501, "sender_name": b"ann", "text": b"hello", "value_6": 300}],
            "system_mails": [{"mail_id": mail_id(82), "text": b"a gift", "value_1": 1, "value_2": 1,
                              "value_7": 200}]})
        requests, _ = self.run_request("RequestGetFriendMail")
        self.assertEqual(requests[0].fields(), {"key": 7, "uoid": 9, "value": 0})
        social = self.social()
        self.assertEqual([(m["id"], m["text"]) for m in social["mails"]], [(81, "hello"), (82, "a gift")])
        self.assertEqual(social["mail_order"], [1, 0])
        self.call("SaveReadMail", 81)
        self.assertEqual(self.social()["unread"], 1)

        self.answer(113, "PktSC_AckSendEmailMsg", {"result": 0})
        requests, events = self.run_request("SendMailToFriend", "see you", 501)
        message = requests[0].fields()["message"]
        self.assertEqual((message["friend_id"], message["text"]), (501, b"see you"))
        self.assertEqual(events, [("GED_SEND_RESULT", ["0"]), ("GED_CONNECT_SUCCEED", ["Connect"])])

        self.answer(117, "PktSC_AckDrawEmailInfo", {"result": 0, "mail_kind": 1, "mail_id": mail_id(82),
                                                    "gift_kind": 1, "amount": 5000, "extra": 0})
        requests, events = self.run_request("ReceiveMailGiftWidthIndex", 1)
        self.assertEqual((requests[0].fields()["mail_kind"], requests[0].fields()["mail_id"]), (1, mail_id(82)))
        self.assertEqual([name for name, _ in events],
                         ["GED_RECEIVE_MAILGIFT_SUCCESS", "GED_USER_DATA_CHANGED_USER_INFO", "GED_CONNECT_SUCCEED"])
        self.assertEqual(self.model()["user"]["golds"], 5000)
        self.assertEqual(self.social()["mails"][1]["gift"], 0)

        self.answer(115, "PktSC_AckHandlerEmail", {"result": 0, "mail_kind": 0, "mail_id": mail_id(81)})
        requests, events = self.run_request("ReadMailWithIndex", 0)
        self.assertEqual(requests[0].fields()["mail_id"], mail_id(81))
        self.assertEqual(events[0], ("GED_USER_DATA_CHANGED_MAIL", []))
        self.assertEqual([m["id"] for m in self.social()["mails"]], [82])

    def test_friend_added_and_request_accepted(self):
        self.answer(53, "PktSC_AckUpdateFriend", {"result": 0, "friend_id": 777})
        requests, events = self.run_request("RequestAddFriend", 777)
        self.assertEqual(requests[0].fields(), {"operation": 0, "uoid": 9, "key": 7, "friend_id": 777})
        self.assertEqual(events[0], ("GED_ACKADDSTRANGE_SUCCESS", []))

        self.answer(51, "PktSC_AckAddFriendList", {"result": 0, "check_code": 5, "requests": [person(888, b"cy")]})
        self.run_request("RequestGetFriendAskList")
        self.assertEqual([f["id"] for f in self.social()["friend_asks"]], [888])

        # Accepting: the server answers, and the client asks for both lists again.
        self.answer(55, "PktSC_AckIfAgreeFriend", {"result": 0, "requester_id": 888})
        self.answer(51, "PktSC_AckAddFriendList", {"result": 0, "check_code": 6, "requests": []})
        self.answer(32, "PktSC_AckFriendInfo", {"result": 0, "check_code": 7, "friends": [friend_entry(888, b"cy")]})
        requests, _ = self.run_request("RequsetAskForFriend", 1, 0)
        self.assertEqual([r.id for r in requests], [55, 51, 32])
        self.assertEqual(requests[0].fields()["decision"], b"\x01\0\0\0")
        self.assertEqual(requests[0].fields()["requester_id"], 888)
        self.assertEqual(requests[1].fields()["check_code"], 5, "the friend request list's stored code")
        social = self.social()
        self.assertEqual(social["friend_asks"], [])
        self.assertEqual([(f["id"], f["name"]) for f in social["friends"]], [(888, "cy")])

    def test_quest_prize_taken(self):
        self.answer(26, "PktSC_AckQuestInfo", {"result": 0, "check_code": 11, "first_list": [],
                                               "second_list": [quest(5, 3, prize=1), quest(6, 0)]})
        self.answer(147, "PktSC_AckAchievementInfo", {"result": 1})
        requests, events = self.run_request("RequestQuestInfoAsk")
        self.assertEqual([r.id for r in requests], [26, 147])
        self.assertEqual(events[0], ("GED_UPDATE_MISSION", ["-1", "-1", "-1"]))
        self.assertEqual(self.social()["quests"][0], {"id": 5, "reward_type": 3, "prize": 1})

        self.answer(57, "PktSC_AckObtainQuestPrize", {"result": 0, "reward_id": 5, "reward_value": 2,
                                                      "reward_count": 1})
        self.answer(24, "PktSC_AckCardInfo", {"result": 0, "check_code": 240, "cards": [card(1, 11, 5)]})
        self.answer(26, "PktSC_AckQuestInfo", {"result": 0, "check_code": 12, "first_list": [],
                                               "second_list": [quest(6, 0)]})
        requests, events = self.run_request("RequestMsgQuestPrize", 5)
        self.assertEqual(requests[0].fields(), {"uoid": 9, "key": 7, "quest_id": 5})
        self.assertEqual([r.id for r in requests], [57, 24, 26, 147], "a card prize: cards and quests again")
        self.assertIn(("GED_UPDATE_MISSION", ["3", "2", "1"]), events)
        self.assertEqual([q["id"] for q in self.social()["quests"]], [6])
        self.assertEqual(len(self.model()["cards"]), 1)

    def test_stage_entered_after_the_confirmation(self):
        self.answer(37, "PktSC_Ackfbstatus", {"result": 0, "check_code": 370, "instances": [instance(3, 20)]})
        self.run_request("RequestFbInfoAsk")
        for slot in range(6):
            self.call("SetLineupDataItem", slot, 10 + slot, 0)
        self.call("SetFbSelection", 3, 0, 19)

        # The server asks for confirmation, then sends the fight.
        self.peer.on(34, [self.send_message("PktSC_OpResult", {"result": 9})], once=True)
        self.answer(34, "PktSC_AckCombat", {"result": 0, "round_count": 0, "rounds": [], "record_count": 0,
                                            "records": [], "value_C": 4200, "value_D": 77})
        requests, events = self.run_request("RequestMsgFbConfirm", False)
        self.assertEqual([r.id for r in requests], [34, 34])
        enter = requests[0].fields()
        self.assertEqual((enter["leave"], enter["instance"], enter["stage"], enter["difficulty"]),
                         (b"\0", 3, 319, 0))
        self.assertEqual((enter["friend_slot"], enter["friend_id"], enter["friend_value"]), (255, -1, -1))
        self.assertEqual(enter["lineup"][:8], (10).to_bytes(8, "little"))
        self.assertEqual(requests[1].fields(), {"uoid": 9, "key": 7, "leave": b"\x01"})
        names = [name for name, _ in events]
        self.assertEqual(names[-2:], ["GED_COMABT_DATA_INITED", "GED_CONNECT_SUCCEED"])
        model = self.model()
        self.assertEqual(model["game_state"], 3)
        self.assertEqual((model["user"]["golds"], model["user"]["diamonds"]), (4200, 77))

    def send_message(self, name, values):
        from peer import Send, message
        return Send(message(name, values))


if __name__ == "__main__":
    unittest.main()
