"""Spending diamonds against the peer: bag space, stamina, friend slots, the raffle, the
peerage rank-up and a chip exchange, each with its follow-up requests and prompts."""

import struct
import unittest

from base import PlayerCase, card, user_info


def award(table_id, value=3):
    return struct.pack("<BHHHiii", 9, table_id, value, 4, 5, 6, 7)


class DiamondsTest(PlayerCase):
    def setUp(self):
        super().setUp()
        self.log_in(key=7, uoid=9)
        counters = struct.pack("<4H", 1, 2, 3, 7)
        self.load_player([card(1, 11, 5)], golds=1000, diamonds=50, **{"friend-limit_purchase_counters": counters})

    def spend(self, call, *args):
        mark, sent = self.mark(), len(self.peer.requests)
        self.assertTrue(self.call(call, *args))
        self.exchange()
        requests = [r.id for r in self.requests_since(sent)]
        events = [e for e in self.events_since(mark) if e[0] not in ("GED_CONNECT_SUCCEED", "GED_CONNECT_SHOW")]
        return requests, events

    def test_bag(self):
        self.answer(87, "PktSC_AckBuyBag", {"result": 0})
        self.answer(22, "PktSC_AckUserData", {"result": 0, "user_info": user_info(diamonds=30)})
        requests, events = self.spend("RequestBuyBag")
        self.assertEqual(requests, [87, 22, 65])
        self.assertIn(("GED_SHOW_PROMPT", ["PP_Buy_Success"]), events)
        self.assertEqual(self.model()["user"]["diamonds"], 30, "the record as the server now reports it")
        self.answer(87, "PktSC_AckBuyBag", {"result": 2})
        requests, events = self.spend("RequestBuyBag")
        self.assertEqual((requests, events), ([87], [("GED_SHOW_PROMPT", ["DiamondsNotEnough"])]))

    def test_stamina(self):
        self.answer(67, "PktSC_AckBuyPhyStr", {"result": -1})
        requests, events = self.spend("RequestBuyStamina")
        self.assertEqual(requests, [67, 22, 65])
        self.assertIn(("GED_SHOW_PROMPT", ["DiamondsNotEnough"]), events)

    def test_friend_limit(self):
        self.answer(141, "PktSC_AckBuyFriendUplimit", {"result": 0, "values": [2, 3, 4, 9], "value": 1})
        requests, events = self.spend("RequestBuyFriendLimit")
        self.assertEqual(requests, [141])
        self.assertEqual(events, [("GED_SHOW_PROMPT", ["PP_Buy_Success"]), ("GED_USER_DATA_CHANGED_USER_INFO", [])])
        self.assertEqual(self.model()["user"]["diamonds"], 43, "the price counter 7 of the old record")

    def test_raffle(self):
        self.answer(63, "PktSC_AckGetAward", {"result": 0, "awards": [award(13), award(12)]})
        self.answer(79, "PktSC_AckChipInfo", {"result": 1})
        self.core.command("user", set="maxNewcomer", value=0)
        requests, events = self.spend("RequestRaffleMessage", 3)
        self.assertEqual(requests, [63, 22, 65, 24, 79])
        raffle = self.peer.requests[-5].fields()
        self.assertEqual((raffle["raffle_kind"], raffle["value"]), (1, 1))
        self.assertEqual([n for n, _ in events].count("GED_SHOW_RAFFLESUCCESS"), 1)
        self.assertEqual(self.model()["raffle_count"], 2)

    def test_peerage_rank_up(self):
        self.answer(89, "PktSC_AckUpMilitaryRank", {"result": 3})
        mark = self.mark()
        requests, events = self.spend("RequestPeeragesUp")
        self.assertEqual(requests, [89, 22, 65, 24])
        self.assertIn(("GED_SHOW_PROMPT", ["UpSuccess"]), events)
        frames = {name: frame for frame, name, _ in self.core.events[mark:]}
        self.assertEqual(frames["GED_UPDATE_PEERAGES"], frames["GED_CONNECT_SUCCEED"],
                         "raised when the last answer of the refresh arrived")
        self.answer(89, "PktSC_AckUpMilitaryRank", {"result": 7})
        requests, events = self.spend("RequestPeeragesUp")
        self.assertEqual(requests, [89, 22, 65])
        self.assertEqual(events[:2], [("GED_UPDATE_PEERAGES", []), ("GED_SHOW_PROMPT", ["PeeragesLvMax"])])

    def test_chip_exchange_without_diamonds(self):
        chip = struct.pack("<hBHHH6x", 5, 0, 9, 9, 11)
        self.answer(79, "PktSC_AckChipInfo", {"result": 0, "chips": [chip], "check_code": 1})
        self.spend("RequestCardChipInfo")
        self.answer(81, "PktSC_AckChipComPose", {"result": 3})
        requests, events = self.spend("RequestChipExchange", 0)
        self.assertEqual(requests, [81, 22, 65])
        self.assertEqual(self.peer.requests[-3].fields()["chip"], 5)
        self.assertIn(("GED_SHOW_PROMPT", ["DiamondsNotEnough"]), events)

if __name__ == "__main__":
    unittest.main()
