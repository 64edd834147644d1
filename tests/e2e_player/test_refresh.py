"""The full refresh of the player data after login: the fourteen requests in their order
with the session and check codes, every answer handled in the exchange, the model filled
from them, and the check codes the next refresh carries."""

import struct
import unittest

from base import PlayerCase, card, card_id, user_info

ORDER = [22, 30, 24, 37, 28, 32, 51, 26, 39, 79, 111, 137, 107, 147]


def chip(chip_id, owned, needed, table_id):
    return struct.pack("<hBHHH6x", chip_id, 0, owned, needed, table_id)


class RefreshTest(PlayerCase):
    def script_answers(self, card_result=0):
        self.answer(22, "PktSC_AckUserData", {"result": 0, "user_info": user_info(golds=777, stamina=60)})
        self.answer(30, "PktSC_AckTeamInfo", {"result": 0, "cards": [card_id(2), card_id(99)]})
        self.answer(24, "PktSC_AckCardInfo", {"result": card_result, "check_code": 240,
                                              "cards": [card(1, 11, 5), card(2, 13, 40), card(3, 12, 1)]
                                              if card_result == 0 else []})
        self.answer(37, "PktSC_Ackfbstatus", {"result": 1, "check_code": 370})
        self.answer(28, "PktSC_AckEquipmentInfo", {"result": 0, "check_code": 280,
                                                   "equipment": [bytes([4]) + bytes(24), bytes([5]) + bytes(24)]})
        self.answer(32, "PktSC_AckFriendInfo", {"result": 1})
        self.answer(51, "PktSC_AckAddFriendList", {"result": 1})
        self.answer(26, "PktSC_AckQuestInfo", {"result": 1})
        self.answer(39, "PktSC_AckEventfbState", {"result": 1})
        self.answer(79, "PktSC_AckChipInfo", {"result": 0, "check_code": 790,
                                              "chips": [chip(1, 9, 9, 11), chip(2, 3, 20, 12)]})
        self.answer(111, "PktSC_AckEmailMsgInfo", {"result": 1})
        self.answer(137, "PktSC_AckArenaCurTeam", {"cards": []})
        self.answer(107, "PktSC_AckInviteFriendInfo", {"result": 1})
        self.answer(147, "PktSC_AckAchievementInfo", {"result": 1})

    def refresh(self):
        mark, sent = self.mark(), len(self.peer.requests)
        self.call("RequestPlayerData")
        self.exchange()
        return self.requests_since(sent), self.events_since(mark)

    def test_full_refresh(self):
        self.log_in(key=7, uoid=9)
        self.script_answers()
        requests, events = self.refresh()
        self.assertEqual([r.id for r in requests], ORDER)
        for request in requests:
            fields = request.fields()
            self.assertEqual((fields["key"], fields["uoid"]), (7, 9), request.id)
            if "check_code" in fields:
                self.assertEqual(fields["check_code"], 0xFFFFFFFF, request.id)
        names = [name for name, _ in events]
        for name in ("GED_USER_DATA_CHANGED_USER_INFO", "GED_USER_DATA_CHANGED_TEAM_INFO",
                     "GED_USER_DATA_CHANGED_CARD", "GED_USER_DATA_CHANGED_EQUIP", "GED_UPDATE_CARDCHIP"):
            self.assertEqual(names.count(name), 1, name)
        self.assertEqual(names.count("GED_CONNECT_SUCCEED"), 1, "one exchange, one connection")
        self.assertEqual(names[-1], "GED_CONNECT_SUCCEED")
        self.assertEqual(self.peer.connections, 2, "the login and the refresh")
        self.assertEqual(self.core.msgs, [], "every answer of the refresh has its handler")

        model = self.model()
        self.assertEqual([(c[0], c[1], c[2], c[3]) for c in model["cards"]],
                         [(1, 11, 5, 2), (2, 13, 40, 5), (3, 12, 1, 3)], "star levels from the card table")
        self.assertEqual(model["team"], [2], "the member without a card is dropped")
        self.assertEqual(model["user"]["golds"], 777)
        self.assertEqual(model["user"]["stamina"], 50, "clamped to the limit")
        self.assertEqual(model["user"]["name"], "hero")
        self.assertEqual(model["equipment"], 2)
        self.assertEqual(model["chips"], 2)
        self.assertEqual(model["check"], {"24": 240, "28": 280, "79": 790})

        # The next refresh carries the stored check codes; an unchanged card list stays.
        self.script_answers(card_result=1)
        requests, _ = self.refresh()
        codes = {r.id: r.fields().get("check_code") for r in requests}
        self.assertEqual((codes[24], codes[28], codes[79]), (240, 280, 790))
        self.assertEqual(codes[37], 0xFFFFFFFF, "an unchanged instance list stores no code")
        self.assertEqual(len(self.model()["cards"]), 3)


if __name__ == "__main__":
    unittest.main()
