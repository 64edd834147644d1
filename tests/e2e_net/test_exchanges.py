"""Request/answer exchanges against the peer: one connection per exchange, answers however
they are cut or joined on the stream, server pushes, and the ack-finish event."""

import unittest

from base import NetCase
from harness import answer
from peer import Delay, Send, frame


class Exchanges(NetCase):
    def test_two_requests_in_one_frame_share_one_connection(self):
        self.peer.on(43, [Send(answer(44, b"sold"))])
        self.peer.on(45, [Delay(30), Send(answer(46, b"eaten"))])
        self.assertTrue(self.core.send(43, b"\x01\x02"))
        self.assertTrue(self.core.send(45))
        self.assertEqual(self.core.state()["waiting"], [44, 46])
        self.assertTrue(self.core.pump_until(lambda: len(self.core.msgs) == 2))

        self.assertEqual([(m[1], m[2]) for m in self.core.msgs],
                         [(44, b"sold".hex()), (46, b"eaten".hex())])
        self.assertEqual(self.peer.connections, 1)
        self.assertEqual([(r.conn, r.id, r.payload) for r in self.peer.requests],
                         [(1, 43, b"\x01\x02"), (1, 45, b"")])
        # The connection closes in the frame that handled the second answer.
        last_answer_frame = self.core.msgs[-1][0]
        state = self.core.state()
        self.assertEqual(state["network"], -1)
        self.assertEqual(state["frame"], last_answer_frame)
        self.assertEqual(self.names(), [("GED_CONNECT_SUCCEED", ["Connect"])])
        self.assertTrue(self.peer.wait_for(lambda: self.peer.closed_by_client == 1))

    def test_an_unawaited_server_push_is_handled_and_changes_nothing(self):
        self.peer.on(43, [Send(answer(2, b"notice")), Delay(50), Send(answer(44))])
        self.core.send(43)
        self.assertTrue(self.core.pump_until(lambda: len(self.core.msgs) == 1))
        self.assertEqual(self.core.msgs[0][1], 2)
        self.assertEqual(self.core.state()["waiting"], [44])
        self.assertEqual(self.names(), [])
        self.assertTrue(self.core.pump_until(lambda: len(self.core.msgs) == 2))
        self.assertEqual(self.names(), [("GED_CONNECT_SUCCEED", ["Connect"])])

    def test_ack_finish_fires_once_after_the_last_answer(self):
        self.peer.on(43, [Send(answer(44))])
        self.peer.on(147, [Delay(40), Send(answer(148))])
        self.core.ack_finish("GED_SHOW_PROMPT", ["TooEarly"])  # nothing awaited: ignored
        self.core.send(43)
        self.core.send(147)
        self.core.ack_finish("GED_SHOW_PROMPT", ["AllLoaded", "2"])
        self.assertTrue(self.wait_disconnected())
        self.assertEqual(self.names(), [("GED_SHOW_PROMPT", ["AllLoaded", "2"]),
                                        ("GED_CONNECT_SUCCEED", ["Connect"])])
        self.assertEqual(self.core.state()["ack_finish"], -1)

    def test_an_answer_delivered_byte_by_byte(self):
        self.peer.on(43, [Send(answer(44, b"slowly"), chunk=1, gap_ms=3)])
        self.core.send(43)
        self.assertTrue(self.wait_disconnected())
        self.assertEqual([(m[1], m[2]) for m in self.core.msgs], [(44, b"slowly".hex())])
        self.assertEqual(self.core.boxes, [])

    def test_an_answer_split_into_chunks(self):
        self.peer.on(43, [Send(answer(44, b"x" * 40), chunk=5, gap_ms=10)])
        self.core.send(43)
        self.assertTrue(self.wait_disconnected())
        self.assertEqual([m[1] for m in self.core.msgs], [44])

    def test_two_answers_coalesced_in_one_segment(self):
        self.peer.on(43, [])
        self.peer.on(45, [Send(answer(44, b"a") + answer(46, b"b"))])
        self.core.send(43)
        self.core.send(45)
        self.assertTrue(self.wait_disconnected())
        self.assertEqual([(m[1], m[2]) for m in self.core.msgs], [(44, "61"), (46, "62")])
        self.assertEqual(self.core.msgs[0][0], self.core.msgs[1][0], "handled in one frame")
        self.assertEqual(self.names(), [("GED_CONNECT_SUCCEED", ["Connect"])])

    def test_a_quick_exchange_never_shows_the_connecting_indicator(self):
        self.peer.on(43, [Send(answer(44))])
        self.core.send(43, show=True)
        self.assertTrue(self.wait_disconnected())
        self.core.pump(40)  # 1.25 s more
        self.assertNotIn("GED_CONNECT_SHOW", [name for name, _ in self.names()])

    def test_a_slow_exchange_shows_it_after_the_delay(self):
        self.peer.on(43, [])
        self.core.send(43, show=True)
        self.core.pump(25)  # 0.78125 s
        self.assertEqual(self.names(), [])
        self.core.pump(1)
        self.assertEqual(self.names(), [("GED_CONNECT_SHOW", ["Connect"])])

    def test_a_request_without_a_table_row_is_sent_and_awaits_nothing(self):
        self.assertTrue(self.core.send(0, b"\x00\x01\x05\x02"))
        self.assertEqual([b[1] for b in self.core.boxes], ["AddWaitAckMsg Error"])
        self.assertTrue(self.core.pump_until(lambda: self.peer.request_ids() == [0]))
        self.assertTrue(self.wait_disconnected())


if __name__ == "__main__":
    unittest.main()
