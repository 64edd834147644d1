"""Failures against the peer: a refused connect, the answer time-out in real seconds, a
frame above its maximum, a close inside a frame, a reset, going to the background."""

import unittest

from base import NetCase
from harness import answer
from peer import Close, Reset, Send, TestPeer, frame


class Failures(NetCase):
    def test_connect_failure(self):
        closed = TestPeer()
        port = closed.port
        closed.close()
        self.core.server(port)
        self.assertTrue(self.core.send(43))
        self.assertTrue(self.core.pump_until(lambda: self.core.events))
        self.core.pump(1)
        self.assertEqual(self.names(), [("GED_CONNECT_CLOSE", []),
                                        ("GED_SHOW_PROMPT", ["ConnectingFailed"])])
        self.assertTrue(any("Connection refused" in line for line in self.core.logs))
        self.assertEqual(self.core.state()["waiting"], [])

    def test_the_answer_time_out_is_ten_real_seconds_at_time_scale_2(self):
        self.peer.on(43, [])
        self.core.command("timescale", scale=2)
        self.core.send(43)
        sent_frame = self.core.frame
        self.assertTrue(self.core.pump_until(lambda: self.peer.request_ids() == [43]))
        # The time-out ends in frame sent_frame + 320 (10 s in steps of 1/32 s).
        self.core.pump(319 - (self.core.frame - sent_frame))
        self.assertEqual(self.names(), [])
        self.core.pump(1)
        self.assertEqual(self.names(), [("GED_CONNECT_CLOSE", []),
                                        ("GED_SHOW_PROMPT", ["ConnectTimeOut"])])
        self.assertEqual(self.core.state()["network"], -1)
        self.assertTrue(self.peer.wait_for(lambda: self.peer.closed_by_client == 1))

    def test_a_frame_above_its_maximum_is_reported_and_never_handled(self):
        self.peer.on(43, [Send(frame(44, bytes([64]) + b"y" * 65))])  # 66 > 65
        self.core.send(43)
        self.assertTrue(self.core.pump_until(lambda: self.core.boxes))
        self.core.pump(5)
        self.assertEqual([(b[1], b[2]) for b in self.core.boxes], [(
            "Network RecvMessage Failed!",
            "Msg MaxSize Error!, RecvMsgID = 44, Size = 66, MaxSize = 65,  "
            "Last MsgID = -1, -1, -1, -1, -1")])
        self.assertEqual(self.core.msgs, [])
        self.assertEqual(self.names(), [("GED_CONNECT_CLOSE", [])])
        self.assertEqual(self.core.state()["network"], -1)

    def test_an_unregistered_answer_id_is_reported_once(self):
        self.peer.on(43, [Send(answer(104))])
        self.core.send(43)
        self.assertTrue(self.core.pump_until(lambda: self.core.boxes))
        self.core.pump(20)
        self.assertEqual(len(self.core.boxes), 1)
        self.assertTrue(self.core.boxes[0][2].startswith("Msg NoRegister!, RecvMsgID = 104"))

    def test_a_close_in_the_middle_of_a_frame(self):
        self.peer.on(43, [Send(answer(44, b"cut here")[:15]), Close()])
        self.core.send(43)
        self.assertTrue(self.core.pump_until(lambda: self.core.events))
        self.core.pump(1)
        self.assertEqual(self.names(), [("GED_CONNECT_CLOSE", []),
                                        ("GED_SHOW_PROMPT", ["ConnectFailed"])])
        self.assertEqual(self.core.msgs, [])
        self.assertEqual(self.core.state()["network"], -1)

    def test_a_reset_after_one_of_two_answers(self):
        self.peer.on(43, [Send(answer(44))])
        self.peer.on(45, [Reset()])
        self.core.send(43)
        self.core.send(45)
        self.assertTrue(self.core.pump_until(lambda: self.core.events))
        self.core.pump(1)
        self.assertEqual(self.names(), [("GED_CONNECT_CLOSE", []),
                                        ("GED_SHOW_PROMPT", ["ConnectFailed"])])

    def test_going_to_the_background_closes_the_connection(self):
        self.peer.on(43, [])
        self.core.send(43)
        self.assertTrue(self.core.pump_until(lambda: self.peer.request_ids() == [43]))
        self.assertEqual(self.core.state()["network"], 1)
        self.core.command("background")
        self.core.pump(1)
        self.assertEqual(self.names(), [("GED_CONNECT_CLOSE", ["Disconnect"])])
        state = self.core.state()
        self.assertEqual((state["network"], state["waiting"], state["answer_timer"]), (-1, [], 0.0))
        self.assertTrue(self.peer.wait_for(lambda: self.peer.closed_by_client == 1))


if __name__ == "__main__":
    unittest.main()
