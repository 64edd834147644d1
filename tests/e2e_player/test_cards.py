"""The card roads against the peer: selling (the events in their order and the connection
closed in the frame the last answer is handled), fusion, evolution and a team change."""

import struct
import unittest

from base import PlayerCase, card, card_id, user_info

NONE = b"\xff" * 8


def fusion_result(main, consumed, golds, table_id, level, value32, value16, combat1, combat2):
    state = struct.pack("<HHiHii", table_id, level, value32, value16, combat1, combat2) + b"\0"
    ids = b"".join(card_id(c) for c in consumed) + NONE * (255 - len(consumed))
    return card_id(main) + state + ids + struct.pack("<i", golds) + bytes(5)


def team_record(members):
    return bytes([len(members)]) + b"".join(card_id(m) for m in members).ljust(40, b"\0") + bytes(2)


class CardsTest(PlayerCase):
    def setUp(self):
        super().setUp()
        self.log_in(key=7, uoid=9)
        self.load_player([card(1, 11, 5), card(2, 12, 8), card(3, 13, 40)], golds=1000)

    def test_card_sale_road(self):
        self.call("AddSaleCard", 0)
        self.call("AddSaleCard", 2)
        self.answer(43, "PktSC_AckCardSale", {"result": 0, "cards": [card_id(1), card_id(3)], "golds": 1450})
        self.answer(147, "PktSC_AckAchievementInfo", {"result": 0, "achievements": [], "check_code": 1})
        mark, sent, closed = self.mark(), len(self.peer.requests), self.peer.closed_by_client
        self.assertTrue(self.call("RequestSoldCard"))
        self.exchange()

        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], [43, 147], "the achievement list is asked for again")
        self.assertEqual(requests[0].fields(), {"uoid": 9, "key": 7, "count": 2, "cards": [card_id(1), card_id(3)]})
        events = [e for e in self.events_since(mark) if e[0] != "GED_CONNECT_SHOW"]
        self.assertEqual(events, [
            ("GED_UPDATE_CARDSALE_BOTTOM", []),
            ("GED_USER_DATA_CHANGED_CARD", []),
            ("GED_CARDSALE_SUCCESS", []),
            ("GED_USER_DATA_CHANGED_USER_INFO", []),
            ("GED_SHOW_PROMPT", ["CardSellSuccess"]),
            ("GED_UPDATE_ACHIVEVEMENT", ["-1"]),
            ("GED_CONNECT_SUCCEED", ["Connect"]),
        ])
        last_answer = [frame for frame, name, _ in self.core.events[mark:] if name == "GED_UPDATE_ACHIVEVEMENT"][-1]
        succeed = [frame for frame, name, _ in self.core.events[mark:] if name == "GED_CONNECT_SUCCEED"][0]
        self.assertEqual(succeed, last_answer)
        self.assertEqual(self.core.frame, last_answer, "closed in the frame the last answer was handled")
        self.assertTrue(self.peer.wait_for(lambda: self.peer.closed_by_client == closed + 1))

        model = self.model()
        self.assertEqual([c[0] for c in model["cards"]], [2])
        self.assertEqual(model["user"]["golds"], 1450)
        self.assertEqual(model["sale"], 0)

    def test_a_failed_sale_asks_for_the_cards_again(self):
        self.call("AddSaleCard", 1)
        self.answer(43, "PktSC_AckCardSale", {"result": 2})
        self.answer(24, "PktSC_AckCardInfo", {"result": 0, "cards": [card(1, 11, 5)], "check_code": 241})
        sent = len(self.peer.requests)
        self.call("RequestSoldCard")
        self.exchange()
        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], [43, 24])
        self.assertEqual(requests[1].fields()["check_code"], 240)
        self.assertEqual(self.model()["check"]["24"], 241)

    def test_fusion(self):
        self.call("SetFusionMainCardByIndex", 2)
        self.call("AddMaterialCard", 1)
        self.call("AddMaterialCard", 0)
        self.answer(45, "PktSC_AckEatCard", {"result": 0, "fusion_result": fusion_result(
            3, [1, 2], golds=400, table_id=99, level=41, value32=5000, value16=7, combat1=120, combat2=130)})
        self.answer(22, "PktSC_AckUserData", {"result": 0, "user_info": user_info(golds=400, player_name=b"hero")})
        mark, sent = self.mark(), len(self.peer.requests)
        self.assertTrue(self.call("RequestCardFusion"))
        self.exchange()
        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], [45, 22, 65])
        self.assertEqual(requests[0].fields()["base_card"], card_id(3))
        self.assertEqual(requests[0].fields()["materials"], [card_id(1), card_id(2)])
        names = [n for n, _ in self.events_since(mark)]
        self.assertLess(names.index("GED_FINISH_FUSION"), names.index("GED_USER_DATA_CHANGED_CARD"))
        model = self.model()
        self.assertEqual(len(model["cards"]), 1)
        cid, table_id, level, star, value32, value16, combat1, combat2, captain, learned, final = model["cards"][0]
        self.assertEqual((cid, table_id, star), (3, 13, 5), "the card keeps its table id and star level")
        self.assertEqual((level, value32, value16, combat1, combat2, final), (41, 5000, 7, 120, 130, 0))
        self.assertEqual(model["user"]["golds"], 400)

    def test_fusion_failure(self):
        self.call("SetFusionMainCardByIndex", 0)
        self.call("AddMaterialCard", 1)
        self.answer(45, "PktSC_AckEatCard", {"result": 7})
        mark = self.mark()
        self.call("RequestCardFusion")
        self.exchange()
        self.assertIn(("GED_SHOW_PROMPT", ["GoldsNotEnough"]), self.events_since(mark))
        self.assertEqual(len(self.model()["cards"]), 3)

    def test_evolution(self):
        self.call("SetCardLock", 3, True)
        self.call("AddEvolveMaterial", 0, 0)
        self.call("AddEvolveMaterial", 1, 1)
        self.answer(61, "PktSC_AckCardEvolution", {"result": 3, "old_card": card_id(3), "new_card": card(6, 13, 1)})
        self.answer(30, "PktSC_AckTeamInfo", {"result": 0, "cards": [card_id(6)]})
        self.answer(24, "PktSC_AckCardInfo", {"result": 0, "cards": [card(6, 13, 1)], "check_code": 250})
        self.answer(28, "PktSC_AckEquipmentInfo", {"result": 1, "check_code": 0})
        mark, sent = self.mark(), len(self.peer.requests)
        self.assertTrue(self.call("RequestMsgEvolvedCard", 2, 1))
        self.exchange()
        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], [61, 22, 65, 30, 24, 28])
        self.assertEqual(requests[0].fields(), {"uoid": 9, "key": 7, "card": card_id(3), "mode": 1, "count": 2,
                                                "materials": [card_id(1), card_id(2)]})
        events = self.events_since(mark)
        self.assertIn(("GED_CARDEVOLVE_SUCCEEDED", []), events)
        self.assertIn(("GED_TEAMCHANGE_SUCCESS", []), events)
        model = self.model()
        self.assertEqual(model["locks"], [6], "the lock moved to the evolved card")
        self.assertEqual(model["team"], [6])

    def test_evolution_failures(self):
        self.answer(61, "PktSC_AckCardEvolution", {"result": 5})
        mark = self.mark()
        self.call("RequestMsgEvolvedCard", 0, 0)
        self.exchange()
        self.assertIn(("GED_CARDEVOLVE_SUITINFOERROR", []), self.events_since(mark))
        # Result 1 refreshes and raises GED_UPDATE_EVOLVE with the last of those answers.
        self.answer(61, "PktSC_AckCardEvolution", {"result": 1})
        self.answer(30, "PktSC_AckTeamInfo", {"result": 0, "cards": []})
        self.answer(28, "PktSC_AckEquipmentInfo", {"result": 1, "check_code": 0})
        mark = self.mark()
        self.call("RequestMsgEvolvedCard", 0, 0)
        self.exchange()
        frames = {name: frame for frame, name, _ in self.core.events[mark:]}
        self.assertIn("GED_UPDATE_EVOLVE", frames)
        self.assertEqual(frames["GED_UPDATE_EVOLVE"], frames["GED_CONNECT_SUCCEED"])

    def test_team_change(self):
        self.answer(47, "PktSC_AckTeamCard", {"result": 0, "team": team_record([3, 1])})
        mark, sent = self.mark(), len(self.peer.requests)
        self.assertFalse(self.call("RequestMsgTeamCard", 1, 2, 3, 4, 5, 6), "six cards are refused")
        self.assertTrue(self.call("RequestMsgTeamCard", 3, 1))
        self.exchange()
        requests = self.requests_since(sent)
        self.assertEqual([r.id for r in requests], [47, 22, 65])
        self.assertEqual(requests[0].fields()["cards"], [card_id(3), card_id(1)])
        events = [e for e in self.events_since(mark) if e[0].startswith("GED_USER") or e[0] == "GED_TEAMCHANGE_SUCCESS"]
        self.assertEqual(events[:3], [("GED_USER_DATA_CHANGED_TEAM_INFO", []), ("GED_TEAMCHANGE_SUCCESS", []),
                                      ("GED_USER_DATA_CHANGED_CARD", [])])
        self.assertEqual(self.model()["team"], [3, 1])


if __name__ == "__main__":
    unittest.main()
