"""The id table and the registry, against lists typed separately from the layouts."""

import unittest

import catalogue

# The 65 receivable messages: id, class, maximum payload.
RECEIVABLE = """
1 PktSC_AckCheckVersion 8
2 PktSC_AckNotice 1080
3 PktSC_OpResult 4
11 PktSC_AckGetAccount 20
13 PktSC_AckRegister 16
15 PktSC_AckLogin 84
19 PktSC_AckPlatformInfo 92
23 PktSC_AckUserData 168
25 PktSC_AckCardInfo 11484
27 PktSC_AckQuestInfo 118824
29 PktSC_AckEquipmentInfo 2484
31 PktSC_AckTeamInfo 44
33 PktSC_AckFriendInfo 10744
36 PktSC_AckCombat 40652
38 PktSC_Ackfbstatus 385712
40 PktSC_AckEventfbState 85768
42 PktSC_AckEventfbComState 2052
44 PktSC_AckCardSale 2048
46 PktSC_AckEatCard 2080
48 PktSC_AckTeamCard 44
50 PktSC_CombatStatement 492
52 PktSC_AckAddFriendList 2736
54 PktSC_AckUpdateFriend 12
56 PktSC_AckIfAgreeFriend 12
58 PktSC_AckObtainQuestPrize 12
60 PktSC_AckCombatInvite 21480
62 PktSC_AckCardEvolution 56
64 PktSC_AckGetAward 192
66 PktSC_AckIncreasePhysical 20
68 PktSC_AckBuyPhyStr 4
80 PktSC_AckChipInfo 15008
82 PktSC_AckChipComPose 4
84 PktSC_AckLearnCaptainSkill 20
86 PktSC_AckReSetCaptainSkill 16
88 PktSC_AckBuyBag 4
90 PktSC_AckUpMilitaryRank 4
92 PktSC_AckMilitaryRankPrize 20
94 PktSC_AckLootCount 8
96 PktSC_AckBuyLootCount 4
98 PktSC_AckSelectLootAim 504
100 PktSC_AckLoot 40624
102 PktSC_AckCompareLootTeam 120
106 PktSC_AckEachOtherPhy 20
108 PktSC_AckInviteFriendInfo 56
110 PktSC_AckInvitePrize 60
112 PktSC_AckEmailMsgInfo 26588
114 PktSC_AckSendEmailMsg 4
116 PktSC_AckHandlerEmail 12
118 PktSC_AckDrawEmailInfo 20
120 PktSC_AckArenaGetList 552
122 PktSC_AckArenaGetRecords 40604
124 PktSC_AckArenaGetTimeReward 8
126 PktSC_AckArenaGetMarkRewardList 4488
128 PktSC_AckArenaGetMarkReward 28
130 PktSC_AckArenaEnter 40788
132 PktSC_AckArenaEncouragement 20
134 PktSC_AckArenaBuySeizeCount 16
136 PktSC_AckArenaCurStatus 4
138 PktSC_AckArenaCurTeam 52
140 PktSC_AckChipDeComPose 4
142 PktSC_AckBuyFriendUplimit 12
144 PktSC_AckSaleEquipment 2488
146 PktSC_AckBindPlatAccount 8
148 PktSC_AckAchievementInfo 72016
150 PktSC_AckAchievementPrize 16
"""

# The 65 requests.
REQUESTS = """
0 PktCS_ReqCheckVersion      10 PktCS_ReqGetAccount        12 PktCS_ReqRegister
14 PktCS_ReqLogin            18 PktCS_ReqPlatformInfo      22 PktCS_ReqUserData
24 PktCS_ReqCardInfo         26 PktCS_ReqQuestInfo         28 PktCS_ReqEquipmentInfo
30 PktCS_ReqTeamInfo         32 PktCS_ReqFriendInfo        34 PktCS_EnterScene
35 PktCS_ReqCombat           37 PktCS_Reqfbstatus          39 PktCS_ReqEventfbstate
41 PktCS_ReqEventfbcomstate  43 PktCS_ReqCardSale          45 PktCS_ReqEatCard
47 PktCS_ReqTeamCard         49 PktCS_ReqCombatStatement   51 PktCS_ReqAddFriendList
53 PktCS_ReqUpdateFriend     55 PktCS_ReqIfAgreeFriend     57 PktCS_ReqObtainQuestPrize
59 PktCS_ReqCombatInvite     61 PktCS_ReqCardEvolution     63 PktCS_ReqGetAward
65 PktCS_ReqIncreasePhysical 67 PktCS_ReqBuyPhyStr         79 PktCS_ReqChipInfo
81 PktCS_ReqChipComPose      83 PktCS_ReqLearnCaptainSkill 85 PktCS_ReqReSetCaptainSkill
87 PktCS_ReqBuyBag           89 PktCS_ReqUpMilitaryRank    91 PktCS_ReqMilitaryRankPrize
93 PktCS_ReqLootCount        95 PktCS_ReqBuyLootCount      97 PktCS_ReqSelectLootAim
99 PktCS_ReqLoot             101 PktCS_ReqCompareLootTeam  103 PktCS_ReqLootLineUp
105 PktCS_ReqEachOtherPhysical 107 PktCS_ReqInviteFriendInfo 109 PktCS_ReqInvitePrize
111 PktCS_ReqEmailMsgInfo    113 PktCS_ReqSendEmailMsg     115 PktCS_ReqHandlerEmail
117 PktCS_ReqDrawEmailInfo   119 PktCS_ReqArenaGetList     121 PktCS_ReqArenaGetRecords
123 PktCS_ReqArenaGetTimeReward 125 PktCS_ReqArenaGetMarkRewardList
127 PktCS_ReqArenaGetMarkReward 129 PktCS_ReqArenaEnter   131 PktCS_ReqArenaEncouragement
133 PktCS_ReqArenaBuySeizeCount 135 PktCS_ReqArenaCurStatus 137 PktCS_ReqArenaCurTeam
139 PktCS_ReqChipDeComPose   141 PktCS_ReqBuyFriendUplimit 143 PktCS_ReqSaleEquipment
145 PktCS_ReqBindPlatAccount 147 PktCS_ReqAchievementInfo 149 PktCS_ReqAchievementPrize
"""


class RegistryTest(unittest.TestCase):
    def test_registry_holds_exactly_the_receivable_ids_with_their_maxima(self):
        words = RECEIVABLE.split()
        typed = {int(words[i]): (words[i + 1], int(words[i + 2])) for i in range(0, len(words), 3)}
        self.assertEqual(len(typed), 65)
        registry = catalogue.registry()
        self.assertEqual(registry, {i: size for i, (_, size) in typed.items()})
        for msg_id, (name, _) in typed.items():
            self.assertEqual(catalogue.BY_ID[msg_id].name, name)
            self.assertEqual(catalogue.BY_ID[msg_id].direction, "SC")

    def test_every_request_has_its_id_and_direction(self):
        words = REQUESTS.split()
        typed = {int(words[i]): words[i + 1] for i in range(0, len(words), 2)}
        self.assertEqual(len(typed), 65)
        requests = {m.id: m.name for m in catalogue.MESSAGES if m.direction == "CS"}
        self.assertEqual(requests, typed)

    def test_capacities_fit_the_maxima(self):
        # Lists and texts at full capacity fit every maximum but one: 64 entries of up
        # to 38 bytes need 2434 bytes where the event-instance state answer allows 2052.
        over = {m.id: catalogue.largest_payload(m.name) for m in catalogue.MESSAGES
                if m.registered and catalogue.largest_payload(m.name) > m.max_size}
        self.assertEqual(over, {42: 2434})
        self.assertEqual(catalogue.largest_payload("PktSC_AckCombat"), 40643)
        self.assertEqual(catalogue.largest_payload("PktSC_AckCompareLootTeam"), 120)

    def test_the_one_unregistered_answer(self):
        self.assertEqual(len(catalogue.MESSAGES), 131)
        unregistered = [m for m in catalogue.MESSAGES if m.direction == "SC" and not m.registered]
        self.assertEqual([(m.id, m.name) for m in unregistered], [(104, "PktSC_AckLootLineUp")])
        self.assertNotIn(104, catalogue.registry())
        self.assertEqual(catalogue.decode(104, b"\5"), {"result": 5})


if __name__ == "__main__":
    unittest.main()
