"""The stamina tick of the Run state against answers from the peer: the clock derived from
the stamina answer, a point regained per period, the clamp at the limit, and the
foreground rule that asks for a fresh value or sends the game back to Login."""

import unittest

from base import PlayerCase, card

SECOND = 32  # frames of 1/32 s


class StaminaTest(PlayerCase):
    def setUp(self):
        super().setUp()
        self.log_in(key=7, uoid=9)

    def stamina_events(self, mark):
        return [args for name, args in self.events_since(mark) if name == "GED_USER_DATA_CHANGED_STAMINA"]

    def test_tick(self):
        self.load_player([card(1, 11, 5)])  # stamina 10 of 50, next point in 100 s, 5 minutes a point
        model = self.model()
        self.assertEqual(model["stamina_recover_time"], 300)
        base = model["stamina_time"]

        mark = self.mark()
        self.core.command("game_state", type=2)
        self.core.command("walltime", seconds=base + 1000)
        self.core.pump(SECOND - 1)
        self.assertEqual(self.stamina_events(mark), [], "once a second of game time")
        self.core.pump(1)
        # 1001 s since the answer plus the 200 s already earned: 4 points, 1 s into the next.
        self.assertEqual(self.stamina_events(mark), [["299.000000", "14", "50"]])
        self.assertEqual(self.model()["stamina_count"], 14)

        mark = self.mark()
        self.core.command("walltime", seconds=base + 100000)
        self.core.pump(SECOND)
        self.assertEqual(self.stamina_events(mark)[-1][1:], ["50", "50"], "clamped to the limit")
        ticks = [name for name in self.core.events[mark:] if name[1] == "GED_LOCAL_TIME_UPDATE"]
        self.assertEqual(len(ticks), 1)

    def test_foreground_within_a_day_asks_for_the_stamina(self):
        mark = self.mark()
        self.core.command("game_state", type=2)
        self.core.pump(2 * SECOND)
        self.assertEqual(self.stamina_events(mark), [], "no player record yet")
        self.load_player([card(1, 11, 5)])
        self.answer(65, "PktSC_AckIncreasePhysical",
                    {"result": 0, "stamina_limit": 60, "stamina": 70, "value_1": 30, "value_2": 1, "value_3": 0})
        mark, sent = self.mark(), len(self.peer.requests)
        self.core.command("app_foreground")
        self.exchange()
        self.assertEqual([r.id for r in self.requests_since(sent)], [65])
        self.assertEqual(self.stamina_events(mark)[0], ["30", "60", "60"], "the answer's values, clamped")
        self.assertEqual(self.model()["game_state"], 2)

    def test_foreground_after_a_day_returns_to_login(self):
        self.core.command("game_state", type=2)
        self.core.command("walltime", seconds=1577836800 + 86400 + 5)
        mark = self.mark()
        self.core.command("app_foreground")
        self.core.pump(1)
        self.assertIn(("GED_GAME_STATE_LOGIN", ["Enter"]), self.events_since(mark))
        model = self.model()
        self.assertEqual(model["game_state"], 1)
        self.assertEqual(model["session"], [-1, -1])


if __name__ == "__main__":
    unittest.main()
