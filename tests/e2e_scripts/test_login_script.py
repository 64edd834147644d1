"""A Lua script run by cardcore-run logs in to the test peer and refreshes the player data:
it takes the server that --server gave, sets the login info, enters the Login state, sends
the login, and on GED_LOGIN_SCCEED requests the player data; the answers' events reach its
event function, where it reads the player data back through Global."""

import glob
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

import catalogue
from peer import Send, TestPeer, message

RUNNER = os.environ.get("CARDCORE_RUN", "cardcore-run")
SOURCE = os.environ.get("CARDCORE_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

# The fourteen requests of the refresh, in their order.
REFRESH = [22, 30, 24, 37, 28, 32, 51, 26, 39, 79, 111, 137, 107, 147]

SCRIPT = r"""
local address, port = Global:GetConnectData()
print("server", address, port)
Global:SetLoginInfo(address, port, "e2e")
GameState:StateChangeToLogin()
Global:SendLoginData()

function login_OnEvent(name)
    if name == "GED_LOGIN_SCCEED" then
        print("logged in", Global:GetEventParam(0), Global:GetPlayerLoginTime(), select(3, Global:GetConnectData()))
        GameState:StateChangeToRun()
        Global:RequestPlayerData()
    elseif name == "GED_USER_DATA_CHANGED_USER_INFO" then
        print("user", Global:GetUserBaseInfo())
        print("golds and diamonds", Global:GetGoldsAndDiamonds())
    elseif name == "GED_USER_DATA_CHANGED_CARD" then
        print("cards", Global:GetCardCount(), Global:GetCardInfo(0))
    elseif name == "GED_GAME_STATE_RUN" then
        print("state", GameState:GetGameState(), Global:GetEventParam(0))
    end
end
"""


def card(cid, table_id, level):
    return catalogue.pack_record("card", {"card_id": struct.pack("<Q", cid), "card_table_id": table_id,
                                          "level": level, "captain_skill": -1, "learned_skill": -1})


class LoginScriptTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="e2e-scripts-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.resources = os.path.join(self.tmp, "resources")
        os.makedirs(self.resources)
        for table in glob.glob(os.path.join(SOURCE, "sample", "*.tab")):
            shutil.copy(table, self.resources)
        # No windows: the script under test is the only one that talks to the server.
        with open(os.path.join(SOURCE, "sample", "ui.tab")) as sample_ui, \
                open(os.path.join(self.resources, "ui.tab"), "w") as ui:
            ui.writelines(sample_ui.readlines()[:2])
        self.peer = TestPeer()
        self.addCleanup(self.peer.close)

    def answer(self, request_id, name, values):
        self.peer.on(request_id, [Send(message(name, values))])

    def test_script_logs_in_and_refreshes_the_player_data(self):
        self.answer(14, "PktSC_AckLogin", {"result": 0, "key": 7, "uoid": 9, "login_time": 1234})
        user_info = catalogue.pack_record("UserInfo", {"user_id": 31337, "level": 9, "player_name": b"hero",
                                                       "golds": 1000, "diamonds": 50})
        self.answer(22, "PktSC_AckUserData", {"result": 0, "user_info": user_info})
        self.answer(24, "PktSC_AckCardInfo", {"result": 0, "check_code": 240, "cards": [card(5, 11, 3)]})
        for request_id, name in [(30, "PktSC_AckTeamInfo"), (37, "PktSC_Ackfbstatus"),
                                 (28, "PktSC_AckEquipmentInfo"), (32, "PktSC_AckFriendInfo"),
                                 (51, "PktSC_AckAddFriendList"), (26, "PktSC_AckQuestInfo"),
                                 (39, "PktSC_AckEventfbState"), (79, "PktSC_AckChipInfo"),
                                 (111, "PktSC_AckEmailMsgInfo"), (107, "PktSC_AckInviteFriendInfo"),
                                 (147, "PktSC_AckAchievementInfo")]:
            self.answer(request_id, name, {"result": 1})
        self.answer(137, "PktSC_AckArenaCurTeam", {"cards": []})
        script = os.path.join(self.tmp, "login.lua")
        with open(script, "w") as f:
            f.write(SCRIPT)

        result = subprocess.run(
            [RUNNER, "--resources", self.resources, "--server", "127.0.0.1:%d" % self.peer.port,
             "--exec", script, "--realtime", "--seconds", "4"],
            capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Lua Error", result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "server\t127.0.0.1\t%d" % self.peer.port)
        self.assertIn("logged in\tEnterGame\t1234\te2e", lines)
        self.assertIn("user\thero\t9\t0\t31337\t0", lines)
        self.assertIn("golds and diamonds\t1000\t50", lines)
        self.assertIn("cards\t1\t11\t3\t0\t0\t0\t0\t5\t0\t0\t0\t-1\t-1\t0", lines)
        self.assertIn("state\t2\tEnter", lines)

        requests = [(r.id, r.fields()) for r in self.peer.requests]
        self.assertEqual([msg_id for msg_id, _ in requests], [14] + REFRESH)
        for msg_id, fields in requests[1:]:
            self.assertEqual((fields["key"], fields["uoid"]), (7, 9), msg_id)
        self.assertEqual(self.peer.errors, [])


if __name__ == "__main__":
    unittest.main()
