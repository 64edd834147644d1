// The catalogue as a whole: every class with its id and name, the registry holding exactly
// the receivable answers with their maxima, and no answer able to outgrow its maximum.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "Support.h"
#include "net/PktFactoryManager.h"
#include "net/messages/Catalogue.h"

namespace {

using cc::msg::Direction;
using cc::msg::MessageType;

// The id table, typed again here: id, class, and the maximum of the receivable answers
// (0 for requests and for the unregistered 104).
struct Row {
    int id;
    const char* className;
    int maxSize;
};

// There are 131 rows, 65 requests and 66 answers. Ids 4 to 9, 16, 17, 20, 21 and 69 to 78 are
// unused. Up to 33 a request has the even id and its answer the odd one after it; 34 has no answer
// of its own, so from 35 on the requests are odd and the answers even.
const Row kIdTable[] = {
    {0, "PktCS_ReqCheckVersion", 0},          {1, "PktSC_AckCheckVersion", 8},
    {2, "PktSC_AckNotice", 1080},             {3, "PktSC_OpResult", 4},
    {10, "PktCS_ReqGetAccount", 0},           {11, "PktSC_AckGetAccount", 20},
    {12, "PktCS_ReqRegister", 0},             {13, "PktSC_AckRegister", 16},
    {14, "PktCS_ReqLogin", 0},                {15, "PktSC_AckLogin", 84},
    {18, "PktCS_ReqPlatformInfo", 0},         {19, "PktSC_AckPlatformInfo", 92},
    {22, "PktCS_ReqUserData", 0},             {23, "PktSC_AckUserData", 168},
    {24, "PktCS_ReqCardInfo", 0},             {25, "PktSC_AckCardInfo", 11484},
    {26, "PktCS_ReqQuestInfo", 0},            {27, "PktSC_AckQuestInfo", 118824},
    {28, "PktCS_ReqEquipmentInfo", 0},        {29, "PktSC_AckEquipmentInfo", 2484},
    {30, "PktCS_ReqTeamInfo", 0},             {31, "PktSC_AckTeamInfo", 44},
    {32, "PktCS_ReqFriendInfo", 0},           {33, "PktSC_AckFriendInfo", 10744},
    {34, "PktCS_EnterScene", 0},              {35, "PktCS_ReqCombat", 0},
    {36, "PktSC_AckCombat", 40652},           {37, "PktCS_Reqfbstatus", 0},
    {38, "PktSC_Ackfbstatus", 385712},        {39, "PktCS_ReqEventfbstate", 0},
    {40, "PktSC_AckEventfbState", 85768},     {41, "PktCS_ReqEventfbcomstate", 0},
    {42, "PktSC_AckEventfbComState", 2052},   {43, "PktCS_ReqCardSale", 0},
    {44, "PktSC_AckCardSale", 2048},          {45, "PktCS_ReqEatCard", 0},
    {46, "PktSC_AckEatCard", 2080},           {47, "PktCS_ReqTeamCard", 0},
    {48, "PktSC_AckTeamCard", 44},            {49, "PktCS_ReqCombatStatement", 0},
    {50, "PktSC_CombatStatement", 492},       {51, "PktCS_ReqAddFriendList", 0},
    {52, "PktSC_AckAddFriendList", 2736},     {53, "PktCS_ReqUpdateFriend", 0},
    {54, "PktSC_AckUpdateFriend", 12},        {55, "PktCS_ReqIfAgreeFriend", 0},
    {56, "PktSC_AckIfAgreeFriend", 12},       {57, "PktCS_ReqObtainQuestPrize", 0},
    {58, "PktSC_AckObtainQuestPrize", 12},    {59, "PktCS_ReqCombatInvite", 0},
    {60, "PktSC_AckCombatInvite", 21480},     {61, "PktCS_ReqCardEvolution", 0},
    {62, "PktSC_AckCardEvolution", 56},       {63, "PktCS_ReqGetAward", 0},
    {64, "PktSC_AckGetAward", 192},           {65, "PktCS_ReqIncreasePhysical", 0},
    {66, "PktSC_AckIncreasePhysical", 20},    {67, "PktCS_ReqBuyPhyStr", 0},
    {68, "PktSC_AckBuyPhyStr", 4},            {79, "PktCS_ReqChipInfo", 0},
    {80, "PktSC_AckChipInfo", 15008},         {81, "PktCS_ReqChipComPose", 0},
    {82, "PktSC_AckChipComPose", 4},          {83, "PktCS_ReqLearnCaptainSkill", 0},
    {84, "PktSC_AckLearnCaptainSkill", 20},   {85, "PktCS_ReqReSetCaptainSkill", 0},
    {86, "PktSC_AckReSetCaptainSkill", 16},   {87, "PktCS_ReqBuyBag", 0},
    {88, "PktSC_AckBuyBag", 4},               {89, "PktCS_ReqUpMilitaryRank", 0},
    {90, "PktSC_AckUpMilitaryRank", 4},       {91, "PktCS_ReqMilitaryRankPrize", 0},
    {92, "PktSC_AckMilitaryRankPrize", 20},   {93, "PktCS_ReqLootCount", 0},
    {94, "PktSC_AckLootCount", 8},            {95, "PktCS_ReqBuyLootCount", 0},
    {96, "PktSC_AckBuyLootCount", 4},         {97, "PktCS_ReqSelectLootAim", 0},
    {98, "PktSC_AckSelectLootAim", 504},      {99, "PktCS_ReqLoot", 0},
    {100, "PktSC_AckLoot", 40624},            {101, "PktCS_ReqCompareLootTeam", 0},
    {102, "PktSC_AckCompareLootTeam", 120},   {103, "PktCS_ReqLootLineUp", 0},
    {104, "PktSC_AckLootLineUp", 0},          {105, "PktCS_ReqEachOtherPhysical", 0},
    {106, "PktSC_AckEachOtherPhy", 20},       {107, "PktCS_ReqInviteFriendInfo", 0},
    {108, "PktSC_AckInviteFriendInfo", 56},   {109, "PktCS_ReqInvitePrize", 0},
    {110, "PktSC_AckInvitePrize", 60},        {111, "PktCS_ReqEmailMsgInfo", 0},
    {112, "PktSC_AckEmailMsgInfo", 26588},    {113, "PktCS_ReqSendEmailMsg", 0},
    {114, "PktSC_AckSendEmailMsg", 4},        {115, "PktCS_ReqHandlerEmail", 0},
    {116, "PktSC_AckHandlerEmail", 12},       {117, "PktCS_ReqDrawEmailInfo", 0},
    {118, "PktSC_AckDrawEmailInfo", 20},      {119, "PktCS_ReqArenaGetList", 0},
    {120, "PktSC_AckArenaGetList", 552},      {121, "PktCS_ReqArenaGetRecords", 0},
    {122, "PktSC_AckArenaGetRecords", 40604}, {123, "PktCS_ReqArenaGetTimeReward", 0},
    {124, "PktSC_AckArenaGetTimeReward", 8},  {125, "PktCS_ReqArenaGetMarkRewardList", 0},
    {126, "PktSC_AckArenaGetMarkRewardList", 4488},
    {127, "PktCS_ReqArenaGetMarkReward", 0},  {128, "PktSC_AckArenaGetMarkReward", 28},
    {129, "PktCS_ReqArenaEnter", 0},          {130, "PktSC_AckArenaEnter", 40788},
    {131, "PktCS_ReqArenaEncouragement", 0},  {132, "PktSC_AckArenaEncouragement", 20},
    {133, "PktCS_ReqArenaBuySeizeCount", 0},  {134, "PktSC_AckArenaBuySeizeCount", 16},
    {135, "PktCS_ReqArenaCurStatus", 0},      {136, "PktSC_AckArenaCurStatus", 4},
    {137, "PktCS_ReqArenaCurTeam", 0},        {138, "PktSC_AckArenaCurTeam", 52},
    {139, "PktCS_ReqChipDeComPose", 0},       {140, "PktSC_AckChipDeComPose", 4},
    {141, "PktCS_ReqBuyFriendUplimit", 0},    {142, "PktSC_AckBuyFriendUplimit", 12},
    {143, "PktCS_ReqSaleEquipment", 0},       {144, "PktSC_AckSaleEquipment", 2488},
    {145, "PktCS_ReqBindPlatAccount", 0},     {146, "PktSC_AckBindPlatAccount", 8},
    {147, "PktCS_ReqAchievementInfo", 0},     {148, "PktSC_AckAchievementInfo", 72016},
    {149, "PktCS_ReqAchievementPrize", 0},    {150, "PktSC_AckAchievementPrize", 16},
};

TEST(Catalogue, HoldsEveryClassOfTheIdTableUnderItsIdAndName) {
    // The two sizes make the test work both ways. The loop finds each of the 131 different ids in
    // the catalogue, so with equal sizes no further type can be hiding there that the table does
    // not know.
    ASSERT_EQ(std::size(kIdTable), 131u);
    ASSERT_EQ(cc::msg::messageTypes().size(), 131u);
    int requests = 0;
    for (const Row& row : kIdTable) {
        const MessageType* type = cc::msg::findMessageType(row.id);
        // Stops the test here, because the lines below read through the pointer.
        ASSERT_NE(type, nullptr) << row.className;
        EXPECT_STREQ(type->className, row.className);
        // The direction is worked out from the name prefix, not from the catalogue, so a type
        // entered with the wrong direction is caught.
        const bool request = std::string(row.className).starts_with("PktCS_");
        EXPECT_EQ(type->direction, request ? Direction::kRequest : Direction::kAnswer)
            << row.className;
        // Adds 1 for a request and 0 for an answer.
        requests += request;
        std::unique_ptr<PacketInterface> message = type->create();
        // Asks the created object for its id, which catches an entry whose create function makes a
        // different class than its id and name say.
        EXPECT_EQ(message->get_id(), row.id);
    }
    EXPECT_EQ(requests, 65);
    // 151 is one past the last id, and 4 lies in the gap between 3 and 10, so the lookup has to
    // refuse both the end and a hole.
    EXPECT_EQ(cc::msg::findMessageType(151), nullptr);
    EXPECT_EQ(cc::msg::findMessageType(4), nullptr);
}

TEST(Catalogue, RegistryHoldsExactlyTheReceivableAnswersWithTheirMaxima) {
    PktFactoryManager* registry = PktFactoryManager::Instance();
    ASSERT_EQ(registry->base_id(), 0);
    // Slots start at id 0 and run to 150, so the count is 151 although only 65 of them are filled.
    ASSERT_EQ(registry->slot_count(), 151);
    std::map<int, int> expected;
    for (const Row& row : kIdTable) {
        // Requests and 104 are left out, so they are expected to look exactly like unused ids to
        // the registry. That leaves 66 - 1 = 65 answers.
        if (row.maxSize > 0) expected[row.id] = row.maxSize;
    }
    ASSERT_EQ(expected.size(), 65u);
    // Starts one below the first slot and ends two past the last, so that the range check of the
    // lookups is tested on both sides as well as the holes between.
    for (int id = -1; id <= 152; ++id) {
        const auto found = expected.find(id);
        const bool receivable = found != expected.end();
        EXPECT_EQ(registry->Chk(id), receivable) << "id " << id;
        // An id that cannot be received must report 0, which no receivable answer has as its
        // maximum.
        EXPECT_EQ(registry->GetPktMaxSize(id), receivable ? found->second : 0) << "id " << id;
        PacketInterface* message = registry->BuildPacket(id);
        EXPECT_EQ(message != nullptr, receivable) << "id " << id;
        if (message) {
            EXPECT_EQ(message->get_id(), id);
            // The maximum is kept in the catalogue too. This ties it to the table, as the line
            // above ties the registry to it.
            EXPECT_EQ(cc::msg::findMessageType(id)->maxSize, found->second);
            // A packet built by the registry is handed back to it instead of being deleted here.
            registry->DestroyPkt(message);
        }
    }
}

TEST(Catalogue, AnAnswerWithoutAHandlerAsksToDropTheConnection) {
    PktSC_AckLoot loot;  // the loot answers never get a handler
    // Capturing has to begin before the handler runs, or the warning would go to the real error
    // stream and the comparison below would see nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(loot.handler(nullptr), PKT_HANDLER_DISCONNECT);
    // Taking the text also ends the capture. The comparison is exact, line break included.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "NETWORK WARNING: PktSC_AckLoot message no process!\n");

    // The handler is a static member, so it serves every login answer in the process. It returns
    // the result field, which shows that handler() passes on both the message and the return
    // value: result 1 must come back as 1.
    PktSC_AckLogin::s_OpHandler = [](PktSC_AckLogin* m, Connector*) { return int(m->result); };
    PktSC_AckLogin login;
    login.result = 1;
    EXPECT_EQ(login.handler(nullptr), 1);
    // Without this the handler would stay in place for tests that run later in the same process.
    PktSC_AckLogin::s_OpHandler = nullptr;
}

// Every answer filled to the capacity of every text and list encodes within its maximum, so
// the capacities and the maxima agree. One answer's stated maximum is smaller than its
// stated capacities allow: 64 completion entries with 31-byte texts take 2434 bytes, above
// its maximum of 2052, so the receive loop rejects such a frame as too large.
TEST(Catalogue, NoReceivableAnswerOutgrowsItsMaximum) {
    const int kOutgrows = PktSC_AckEventfbComState::kId;
    // A fixed seed gives the same instances on each run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    for (const MessageType& type : cc::msg::messageTypes()) {
        // Zero means that no maximum is stated, so there is nothing to compare with.
        if (type.maxSize == 0) continue;
        int largest = 0;
        // One full instance is not enough, since the size can also depend on random values: a
        // result or state may select a shorter layout, as the arena list does in state 3. The
        // largest of 200 draws stands for the class.
        for (int i = 0; i < 200; ++i) {
            auto message = wiretest::randomInstance(type, rng, cc::msg::RandomFill::Extent::kFull);
            largest = std::max(largest, message->get_size());
        }
        if (type.id == kOutgrows) {
            // 2 bytes before the list and 64 entries of 7 bytes plus a 31-byte text give 2 + 64 *
            // 38 = 2434. The exact value is required, so a change to this layout or its capacities
            // shows up here.
            EXPECT_EQ(largest, 2 + 64 * (7 + 31)) << type.className;
            // Holds the exception to its reason: should the maximum become 2434 or more, this
            // fails and the special case can go.
            EXPECT_GT(largest, type.maxSize) << type.className;
            continue;
        }
        EXPECT_LE(largest, type.maxSize) << type.className;
        // An answer that never encoded a byte would pass the check above for any maximum.
        EXPECT_GT(largest, 0) << type.className;
    }
}

}  // namespace
