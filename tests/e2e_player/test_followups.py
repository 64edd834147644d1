"""Answers whose handlers send further requests, each through the socket: the follow-up
requests in their order, all answered in the same exchange, and the handler's prompt."""

import unittest

from base import PlayerCase, card
from peer import Send, message


class FollowUpTest(PlayerCase):
    def setUp(self):
        super().setUp()
        self.log_in(key=7, uoid=9)
        self.load_player([card(1, 11, 5), card(2, 12, 8)])
        for request_id, name, values in [
            (30, "PktSC_AckTeamInfo", {"result": 0, "cards": []}),
            (28, "PktSC_AckEquipmentInfo", {"result": 1}),
            (79, "PktSC_AckChipInfo", {"result": 1}),
            (147, "PktSC_AckAchievementInfo", {"result": 1}),
            (34, "PktSC_AckCombat", {}),
        ]:
            self.answer(request_id, name, values)

    def run_case(self, setup, call, args, request_id, answer, values):
        for name, setup_args in setup:
            self.call(name, *setup_args)
        if answer:
            self.answer(request_id, answer, values)
        mark, sent = self.mark(), len(self.peer.requests)
        self.assertTrue(self.call(call, *args))
        self.exchange()
        requests = self.requests_since(sent)
        for request in requests:
            fields = request.fields()
            self.assertEqual((fields.get("key"), fields.get("uoid")), (7, 9), request.id)
        prompts = [args[0] for name, args in self.events_since(mark) if name == "GED_SHOW_PROMPT"]
        names = [name for name, _ in self.events_since(mark)]
        return [r.id for r in requests], prompts, names

    def test_follow_ups(self):
        cases = [
            ("equipment sold out of date", [("AddSellEquipmentInfo", [5])], "RequestSellEquipment", [], 143,
             "PktSC_AckSaleEquipment", {"result": 3}, [143, 28], []),
            ("card broken into chips", [], "RequestCardDecompose", [1], 139,
             "PktSC_AckChipDeComPose", {"result": 0}, [139, 24, 22, 65], []),
            ("captain skill learned", [], "RequestCaptainLearnSkill", [0, 4], 83,
             "PktSC_AckLearnCaptainSkill", {"result": 0, "card": card(1, 11, 5)[:8], "value_1": 12}, [83, 147], []),
            ("peerage award of cards", [], "RequestPeeragesAward", [], 91,
             "PktSC_AckMilitaryRankPrize", {"result": 3, "golds": 10, "award_data_1": 0}, [91, 24], []),
            ("peerage award taken already", [], "RequestPeeragesAward", [], 91,
             "PktSC_AckMilitaryRankPrize", {"result": 4}, [91, 22, 65], ["AlreadyAward"]),
        ]
        for what, setup, call, args, request_id, answer, values, requests, prompts in cases:
            with self.subTest(what):
                seen, seen_prompts, _ = self.run_case(setup, call, args, request_id, answer, values)
                self.assertEqual(seen, requests)
                self.assertEqual(seen_prompts, prompts)

    def test_operation_result_nine_confirms_the_instance(self):
        # Before the bag answer the server asks for the instance entry to be confirmed.
        self.peer.on(87, [Send(message("PktSC_OpResult", {"result": 9})), Send(message("PktSC_AckBuyBag", {"result": 1}))])
        requests, prompts, names = self.run_case([], "RequestBuyBag", [], 87, None, None)
        self.assertEqual(requests, [87, 34])
        confirm = self.peer.requests[-1].fields()
        self.assertEqual((confirm["uoid"], confirm["key"], confirm["leave"]), (9, 7, b"\1"))
        self.assertEqual(prompts, ["BuyBagCountUsedUp"], "the bag answer still handled")

    def test_operation_result_closes_the_connection(self):
        self.answer(87, "PktSC_OpResult", {"result": 11})
        mark = self.mark()
        self.call("RequestBuyBag")
        self.exchange()
        events = self.events_since(mark)
        self.assertIn(("GED_SHOW_PROMPT", ["LeadershipMoreThanMaxNum"]), events)
        self.assertIn(("GED_CONNECT_CLOSE", []), events)
        self.assertNotIn("GED_CONNECT_SUCCEED", [name for name, _ in events])


if __name__ == "__main__":
    unittest.main()
