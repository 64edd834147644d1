"""The social game of the development server over real sockets: the resident's friend
request and the welcome mail a new player finds, friends added, accepted and deleted
between two registered players and with a resident, mail sent, answered, read and its gift
drawn once, a quest prize taken once, and the arena's opponents."""

import struct
import unittest

from devclient import NO_SESSION, DevServer, register_and_login, session, user_info

MIRA, TOMAS = 9001, 9002


class SocialTest(unittest.TestCase):
    def setUp(self):
        self.server = DevServer()
        self.addCleanup(self.server.stop)

    def player(self, number):
        client = self.server.connect()
        self.addCleanup(client.close)
        login = register_and_login(client, number)
        return client, login

    def call(self, client, login, request, answer, **values):
        return client.request(request, dict(session(login), **values), answer)

    def friends(self, client, login):
        answer = self.call(client, login, "PktCS_ReqFriendInfo", "PktSC_AckFriendInfo",
                           check_code=NO_SESSION)
        return [entry["friend"]["user_id"] for entry in answer["friends"]]

    def requests(self, client, login):
        answer = self.call(client, login, "PktCS_ReqAddFriendList", "PktSC_AckAddFriendList", check_code=NO_SESSION)
        return [(person["user_id"], bytes(person["name"])) for person in answer["requests"]]

    def mails(self, client, login):
        return self.call(client, login, "PktCS_ReqEmailMsgInfo", "PktSC_AckEmailMsgInfo", value=0)

    def agree(self, client, login, requester, decision=1):
        return self.call(client, login, "PktCS_ReqIfAgreeFriend", "PktSC_AckIfAgreeFriend",
                         decision=struct.pack("<i", decision), requester_id=requester)

    def update(self, client, login, operation, friend_id):
        return self.call(client, login, "PktCS_ReqUpdateFriend", "PktSC_AckUpdateFriend",
                         operation=operation, friend_id=friend_id)

    def test_a_new_player_finds_a_request_and_a_welcome_gift(self):
        client, login = self.player(1)
        self.assertEqual(self.friends(client, login), [])
        self.assertEqual(self.requests(client, login), [(MIRA, b"Mira")])
        mail = self.mails(client, login)
        self.assertEqual(mail["result"], 1)
        self.assertEqual(mail["messages"], [])
        welcome = mail["system_mails"][0]
        self.assertEqual((welcome["value_1"], welcome["value_2"], welcome["value_4"]), (1, 1, 500))
        # The version the client now holds: nothing changed.
        again = self.call(client, login, "PktCS_ReqEmailMsgInfo", "PktSC_AckEmailMsgInfo", value=mail["version"])
        self.assertEqual(again["result"], 0)

        drawn = self.call(client, login, "PktCS_ReqDrawEmailInfo", "PktSC_AckDrawEmailInfo", mail_kind=1,
                          mail_id=welcome["mail_id"])
        self.assertEqual((drawn["result"], drawn["gift_kind"], drawn["amount"]), (0, 1, 5500))
        self.assertEqual(user_info(client, login)["golds"], 5500)
        twice = self.call(client, login, "PktCS_ReqDrawEmailInfo", "PktSC_AckDrawEmailInfo", mail_kind=1,
                          mail_id=welcome["mail_id"])
        self.assertEqual(twice["result"], 1)
        self.assertEqual(self.mails(client, login)["system_mails"][0]["value_1"], 0)

    def test_friends_between_players_and_with_the_residents(self):
        ann, ann_login = self.player(1)
        bob, bob_login = self.player(2)
        ann_id, bob_id = ann_login["uoid"], bob_login["uoid"]
        self.assertEqual(self.update(ann, ann_login, 0, bob_id), {"result": 0, "friend_id": bob_id})
        self.assertEqual(self.update(ann, ann_login, 0, bob_id)["result"], 5)   # asked already
        self.assertEqual(self.requests(bob, bob_login), [(MIRA, b"Mira"), (ann_id, b"player1")])
        self.assertEqual(self.agree(bob, bob_login, ann_id), {"result": 1, "requester_id": ann_id})
        self.assertEqual(self.friends(ann, ann_login), [bob_id])
        self.assertEqual(self.friends(bob, bob_login), [ann_id])
        self.assertEqual(self.agree(bob, bob_login, MIRA, 0), {"result": 0, "requester_id": MIRA})
        self.assertEqual(self.requests(bob, bob_login), [])
        self.assertEqual(self.agree(bob, bob_login, MIRA)["result"], 2)   # no such request any more

        # A resident accepts at once; an unknown id, oneself and a friend are refused.
        self.assertEqual(self.update(ann, ann_login, 0, TOMAS)["result"], 0)
        self.assertEqual(self.friends(ann, ann_login), [bob_id, TOMAS])
        self.assertEqual(self.update(ann, ann_login, 0, 4242), {"result": 3})
        self.assertEqual(self.update(ann, ann_login, 0, ann_id), {"result": 3})
        self.assertEqual(self.update(ann, ann_login, 0, TOMAS), {"result": 4})

        self.assertEqual(self.update(ann, ann_login, 1, bob_id), {"result": 1, "friend_id": bob_id})
        self.assertEqual(self.friends(bob, bob_login), [])
        self.assertEqual(self.update(ann, ann_login, 1, bob_id), {"result": 3})

    def test_mail_between_friends_and_the_residents_answer(self):
        ann, ann_login = self.player(1)
        bob, bob_login = self.player(2)
        self.update(ann, ann_login, 0, bob_login["uoid"])
        self.agree(bob, bob_login, ann_login["uoid"])
        self.agree(ann, ann_login, MIRA)
        letter = {"friend_id": bob_login["uoid"], "text": b"hello bob"}
        self.assertEqual(self.call(ann, ann_login, "PktCS_ReqSendEmailMsg", "PktSC_AckSendEmailMsg",
                                   message=letter), {"result": 0})
        stranger = {"friend_id": TOMAS, "text": b"hi"}
        self.assertEqual(self.call(ann, ann_login, "PktCS_ReqSendEmailMsg", "PktSC_AckSendEmailMsg",
                                   message=stranger), {"result": 1})
        received = self.mails(bob, bob_login)["messages"]
        self.assertEqual([(m["sender_id"], bytes(m["sender_name"]), bytes(m["text"])) for m in received],
                         [(ann_login["uoid"], b"player1", b"hello bob")])

        self.call(ann, ann_login, "PktCS_ReqSendEmailMsg", "PktSC_AckSendEmailMsg",
                  message={"friend_id": MIRA, "text": b"hello mira"})
        ann_mails = self.mails(ann, ann_login)
        reply = ann_mails["messages"]
        self.assertEqual([(m["sender_id"], bytes(m["text"])) for m in reply],
                         [(MIRA, b"Thank you for your letter, player1!")])
        # The welcome came first: its send time is earlier, even within the same second.
        self.assertLess(ann_mails["system_mails"][0]["value_7"], reply[0]["value_6"])

        handled = self.call(bob, bob_login, "PktCS_ReqHandlerEmail", "PktSC_AckHandlerEmail", mail_kind=0,
                            mail_id=received[0]["mail_id"])
        self.assertEqual((handled["result"], handled["mail_id"]), (0, received[0]["mail_id"]))
        self.assertEqual(self.mails(bob, bob_login)["messages"], [])
        again = self.call(bob, bob_login, "PktCS_ReqHandlerEmail", "PktSC_AckHandlerEmail", mail_kind=0,
                          mail_id=received[0]["mail_id"])
        self.assertEqual(again, {"result": 1})

    def test_a_quest_prize_is_taken_once(self):
        client, login = self.player(1)
        quests = self.call(client, login, "PktCS_ReqQuestInfo", "PktSC_AckQuestInfo", check_code=NO_SESSION)
        flags = {q["quest_id"]: q["value_6"] for q in quests["second_list"]}
        self.assertEqual(flags, {101: 1, 102: 0, 103: 0})
        taken = self.call(client, login, "PktCS_ReqObtainQuestPrize", "PktSC_AckObtainQuestPrize", quest_id=101)
        self.assertEqual(taken, {"result": 0, "reward_id": 101, "reward_value": 0, "reward_count": 100})
        self.assertEqual(user_info(client, login)["golds"], 5100)
        self.assertEqual(self.call(client, login, "PktCS_ReqObtainQuestPrize", "PktSC_AckObtainQuestPrize",
                                   quest_id=101), {"result": 2})
        after = self.call(client, login, "PktCS_ReqQuestInfo", "PktSC_AckQuestInfo",
                          check_code=quests["check_code"])
        self.assertEqual(after["result"], 0)   # the list changed
        self.assertEqual({q["quest_id"]: q["value_6"] for q in after["second_list"]}, {101: 0, 102: 0, 103: 0})

    def test_the_arena_lists_the_other_players(self):
        ann, ann_login = self.player(1)
        self.player(2)
        arena = self.call(ann, ann_login, "PktCS_ReqArenaGetList", "PktSC_AckArenaGetList", check_code=NO_SESSION)
        self.assertEqual(struct.unpack("<i", bytes(arena["state"]))[0], 1)
        self.assertEqual([bytes(o["name"]) for o in arena["opponents"]], [b"Mira", b"Tomas", b"player2"])
        unchanged = self.call(ann, ann_login, "PktCS_ReqArenaGetList", "PktSC_AckArenaGetList",
                              check_code=arena["check_code"])
        self.assertEqual(struct.unpack("<i", bytes(unchanged["state"]))[0], 3)


if __name__ == "__main__":
    unittest.main()
