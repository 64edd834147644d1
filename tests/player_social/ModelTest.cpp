// The social and progress model: its display orders as case tables, the friend cache
// merge, candidate allies, invitation states, mail, quests, achievements, instances and
// the arena's PvP teams and mark exchange.
#include <gtest/gtest.h>

#include "engine/base/ByteOrder.h"
#include "SocialFixture.h"

namespace {

using namespace socialtest;

// Each test gets its own fixture object, and within a test the steps share one player(), so lists
// and states carry over from step to step unless a Clear call or ResetData comes between. The
// order tests fill a list, have it sorted, and read back which entry stands at each place, leaving
// the list itself in insertion order. Other tests feed in raw records, save files or ids that
// match nothing, and check both the change and what stays untouched.
class SocialModelTest : public PlayerFixture {};

TEST_F(SocialModelTest, FriendOrderPutsFriendsWithoutDetailsFirstAndReceivableLast) {
    struct Case {
        const char* what;
        std::vector<sFriendData> friends;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"status then receive state then position",
         {person(1, 0, 0), person(2, 1, 0), person(3, 0, 1), person(4, 1, 1), person(5, 0, 0)},
         {1, 3, 0, 4, 2}},
        {"receive state 2 is not 1", {person(1, 0, 2), person(2, 0, 0)}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse one player, so the list must be emptied first or the friends of the case
        // before would be sorted in too.
        player()->ClearFriendInfo();
        for (const sFriendData& f : c.friends) player()->AddFriendInfo(f);
        player()->FriendOrder();
        EXPECT_EQ(orderOf(int(c.order.size()), [&](int i) { return player()->GetFriendIndexByOrder(i); }), c.order);
        // The place just past the end and a negative place both answer -1, which for the empty
        // case means that place 0 has no friend either.
        EXPECT_EQ(player()->GetFriendIndexByOrder(int(c.order.size())), -1);
        EXPECT_EQ(player()->GetFriendIndexByOrder(-1), -1);
    }
    // The last case leaves friends 1 and 2 in the list. Removing an unknown id changes nothing,
    // while removing id 1 shifts friend 2 from index 1 to 0.
    player()->RemoveFriendItem(99);
    EXPECT_EQ(player()->GetFriendCount(), 2);
    player()->RemoveFriendItem(1);
    EXPECT_EQ(player()->GetFriendCount(), 1);
    EXPECT_EQ(player()->GetFriendIndexById(2), 0);
    EXPECT_EQ(player()->GetFriendIndexByOrder(0), 0) << "sorted again after the removal";
    EXPECT_EQ(player()->GetFriendIndexById(99), -1);
}

TEST_F(SocialModelTest, FriendRequestsByTheirSortValue) {
    // The ids come out as 15, 12, 15, 10, so the list holds a duplicate id on purpose. Sorted by
    // value, 0 is at index 3, 2 at index 1, and the two 5s follow in list order as 0 and 2.
    for (int sort : {5, 2, 5, 0}) player()->AddFriendAskListItem(person(10 + sort, 0, 0, sort));
    player()->FriendAskItemOrder();
    EXPECT_EQ(orderOf(4, [&](int i) { return player()->GetFriendAskIndexByOrder(i); }), (std::vector<int>{3, 1, 0, 2}));
    player()->RemoveFriendAskItem(15);  // the first of the two 5s
    EXPECT_EQ(player()->GetFriendAskCount(), 3);
    EXPECT_EQ(player()->GetFriendAskListItem(1)->userId, 15) << "the second 15 stays";
    // After the removal the list is 12, 15, 10, so the indices have shifted and the order must be
    // built anew: 10 at index 2, 12 at index 0, 15 at index 1. No explicit call to sort is made
    // here.
    EXPECT_EQ(orderOf(3, [&](int i) { return player()->GetFriendAskIndexByOrder(i); }), (std::vector<int>{2, 0, 1}));
}

TEST_F(SocialModelTest, MailOrderIsOldestFirstForRealSendTimes) {
    // 1717986880 * 100 lies just below a multiple of 2^32 and 100 seconds later just past
    // it: a key kept in 32 bits would put the younger mail first.
    struct Case {
        const char* what;
        std::vector<uint32_t> times;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"across a 32-bit wrap of the key", {1717986980, 1717986880}, {1, 0}},
        {"equal send times keep list order", {1700000300, 1700000100, 1700000300, 1700000200}, {1, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player()->ClearAllMail();
        for (size_t i = 0; i < c.times.size(); ++i) {
            // Friend and system mails alternate by index, so the send time has to be read
            // correctly from both body types and compared across them. The index also serves as
            // the mail id.
            player()->AddMail(i % 2 ? sFriendAndSystemMailData::System(systemMailBody(static_cast<long long>(i), c.times[i]))
                                    : sFriendAndSystemMailData::Friend(friendMailBody(static_cast<long long>(i), c.times[i])));
        }
        player()->MailOrder();
        EXPECT_EQ(orderOf(int(c.order.size()), [&](int i) { return player()->GetMailIndexByOrder(i); }), c.order);
    }
}

TEST_F(SocialModelTest, EventInstancesOpenFirstThenBySortValue) {
    player()->AddActivityFbInfoItem(eventFb(1, 0, 1, 0));
    player()->AddActivityFbInfoItem(eventFb(2, 1, 5, 0));
    player()->AddActivityFbInfoItem(eventFb(3, 1, 2, 0));
    player()->AddActivityFbInfoItem(eventFb(4, 2, 0, 0));
    // The values returned here are instance ids, not list indices. Status 1 comes first, id 3 with
    // sort value 2 before id 2 with 5. Ids 4 and 1, with statuses 2 and 0, follow. No sort call is
    // made beforehand.
    EXPECT_EQ(orderOf(4, [&](int i) { return player()->GetActivityFbIdIndexByOrder(i); }), (std::vector<int>{3, 2, 4, 1}))
        << "built on the first query";
    EXPECT_EQ(player()->GetActivityFbIdIndexByOrder(4), -1);

    // The state update: id, status, sort value, and a status byte per node.
    player()->ClearActivityFbInfo();
    player()->AddActivityFbInfoItem(eventFb(9, 0, 1, 3));
    EventFbComState state;
    // The numbered fields do not line up between the two types: value1 is the id in the update but
    // the status in the stored record, and the update's value3 lands in the record's value2.
    state.value1 = 9;
    state.value2 = 1;
    state.value3 = 77;
    // The instance has three nodes but the text carries only two bytes, so the update must stop at
    // the end of the text and leave the third node as it was.
    state.text.assign(std::string_view("\x02\x05", 2), false);
    player()->SetActivityFbInfoStatus(state);
    const EventFbInfo* fb = player()->GetActivityFbInfoItemByFbId(9);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->value1, 1);
    EXPECT_EQ(fb->value2, 77u);
    EXPECT_EQ(player()->GetActivityFbNodeInfo(9, 0)->value4[0], 2);
    EXPECT_EQ(player()->GetActivityFbNodeInfo(9, 1)->value4[0], 5);
    EXPECT_EQ(player()->GetActivityFbNodeInfo(9, 2)->value4[0], 0) << "no byte for the third node";
    EXPECT_EQ(player()->GetActivityFbNodeInfo(9, 3), nullptr) << "below the node count";
    EXPECT_EQ(player()->GetActivityFbNodeInfo(8, 0), nullptr) << "no such event instance";
}

TEST_F(SocialModelTest, StoryInstanceNodesByDifficulty) {
    // Instance 7 gets 20 nodes of type 0, 5 of type 1 and none of type 2.
    player()->AddFbInfo(fbInfo(7, 20, 5, 0));
    struct Case {
        int nodeType, index, node;
        int stage;  // -1: null
    };
    const Case cases[] = {
        {0, 0, 19, 719}, {0, 0, 20, -1}, {1, 0, 4, 724}, {1, 0, 5, -1},
        {2, 0, 0, -1},   {3, 0, 0, -1},  {-1, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.nodeType << " node " << c.node << " index " << c.index);
        // The lookup takes the node type from the player and not as an argument, so it has to be
        // set before each query.
        player()->setFbNodeType(c.nodeType);
        const FbStageInfo* node = player()->GetFbNodeInfo(c.index, c.node);
        if (c.stage < 0) {
            EXPECT_EQ(node, nullptr);
        } else {
            // ASSERT leaves the whole test on a null node, since the next line reads through the
            // pointer. The cases after it would then not run.
            ASSERT_NE(node, nullptr);
            // The stage id is decoded as a little-endian 16-bit value and not compared directly,
            // which keeps the check independent of the host's byte order.
            EXPECT_EQ(eng::loadLittleEndian<int16_t>(node->stageId), c.stage);
        }
    }
}

TEST_F(SocialModelTest, MarkExchangeItemsBySortValueKeepingEqualOnes) {
    for (int sort : {3, 1, 3, 0}) {
        sArenaMarkExchangeItemInfo item;
        item.sortValue = sort;
        player()->PushArenaMarkExchangeItemInfo(item);
    }
    player()->ArenaMarkExchangeItemInfoOrder();
    EXPECT_EQ(orderOf(4, [&](int i) { return player()->GetArenaMarkExchangeItemInfoOrder(i); }),
              (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(player()->GetArenaMarkExchangeItemInfoOrder(4), -1);
    player()->SetArenaMarkExchangeItemState(2, 9);
    // Index 4 is one past the four items, so this write has to be ignored.
    player()->SetArenaMarkExchangeItemState(4, 9);
    EXPECT_EQ(player()->GetArenaMarkExchangeItemInfo(2)->state, 9);

    // The record is a fixed 140-byte layout: item id at offset 0, state at 1, value at 2, the
    // texts at 6 and 69, sort value at 132 and further at 136. The array starts zeroed, so the
    // bytes after each text end it. Moving a field in FromRecord means moving its offset here.
    uint8_t record[140] = {};
    record[0] = 12;
    record[1] = 1;
    record[2] = 0x10;
    std::memcpy(record + 6, "sword", 5);
    std::memcpy(record + 69, "rare", 4);
    record[132] = 5;
    // Four 0xFF bytes must read as the signed value -1, not as a large positive number.
    record[136] = 0xFF;
    record[137] = 0xFF;
    record[138] = 0xFF;
    record[139] = 0xFF;
    const sArenaMarkExchangeItemInfo item = sArenaMarkExchangeItemInfo::FromRecord(record);
    EXPECT_EQ(item.itemId, 12);
    EXPECT_EQ(item.state, 1);
    EXPECT_EQ(item.value, 16);
    EXPECT_EQ(item.text1, "sword");
    EXPECT_EQ(item.text2, "rare");
    EXPECT_EQ(item.sortValue, 5);
    EXPECT_EQ(item.further, -1);
}

TEST_F(SocialModelTest, FriendCacheMergeFillsFriendsWithoutDetails) {
    // The card rows are loaded before the merge because friend 40 is given a table id but no card
    // name. The name "archer" expected at the end can only come from row 12.
    loadCards({cardRow(11, "knight", 2, 40), cardRow(12, "archer", 3, 50)});
    CUserDocument::Shared()->Init(1, 2);
    sFriendData cached = person(10);
    cached.name = "cached";
    cached.cardTableId = 11;
    cached.cardName = "knight";
    cached.starLv = 2;
    cached.value8 = 5;
    player()->SetFriendCacheEntry(cached);
    sFriendData stale = person(40);
    // Friend 40 is seeded with older details, so that the merge has a conflict to settle between
    // cache and list.
    stale.name = "old";
    stale.cardTableId = 11;
    player()->SetFriendCacheEntry(stale);

    player()->AddFriendInfo(person(10, sFriendData::kStatusNoDetails));  // takes the cached details
    sFriendData fresh = person(20);
    fresh.name = "new";
    fresh.cardTableId = 12;
    player()->AddFriendInfo(fresh);                                        // joins the cache
    player()->AddFriendInfo(person(30, sFriendData::kStatusNoDetails));  // nothing to take
    sFriendData changed = person(40);
    changed.name = "renamed";
    changed.cardTableId = 12;
    changed.value8 = 8;
    player()->AddFriendInfo(changed);  // the cache takes its details
    // The merge runs both ways: a friend without details is filled from the cache, while a friend
    // with details writes his own into it. Friends 10, 20, 30 and 40 cover a fill, a new entry, a
    // miss and an overwrite.
    player()->ArrangeFriendInfo();

    const sFriendData* first = player()->GetFriendInfo(0);
    EXPECT_EQ(first->name, "cached");
    EXPECT_EQ(first->cardTableId, 11);
    EXPECT_EQ(first->cardName, "knight");
    EXPECT_EQ(first->starLv, 2);
    EXPECT_EQ(first->value8, 5);
    EXPECT_EQ(player()->GetFriendInfo(2)->name, "");
    EXPECT_EQ(player()->GetFriendInfo(2)->cardTableId, -1);
    const auto& cache = player()->GetFriendCache();
    // The count matches the four friend ids, 30 included, although that friend brought no details
    // and found none.
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(cache.at(40).name, "renamed");
    EXPECT_EQ(cache.at(40).cardTableId, 12);
    EXPECT_EQ(cache.at(40).value8, 8);

    // The cache was written: a fresh read brings the new entries back.
    player()->ResetData();
    player()->ReadFriendCacheFromFile();
    EXPECT_EQ(player()->GetFriendCache().at(20).name, "new");
    EXPECT_EQ(player()->GetFriendCache().at(40).cardName, "archer");
}

TEST_F(SocialModelTest, CandidateAlliesAndStaminaStates) {
    player()->AddInviteFriendListItem(person(1));
    player()->AddInviteFriendListItem(person(2));
    player()->AddInviteStrangerListItem(person(3));
    struct Case {
        long long id;
        int friends, strangers, count, index;
    };
    // The cases build on each other and their order matters: the lists shrink from 2 and 1 to 1
    // and 0, and the invite count climbs from 0 to 2.
    const Case cases[] = {
        {9, 2, 1, 0, 4},  // nobody with that id: nothing changes
        {3, 2, 0, 1, -1},
        {2, 1, 0, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The index is set to 4 again for each case, so that a -1 afterwards shows that this
        // removal reset it. The id set next selects whom the removal looks for, in the friend list
        // and the stranger list alike.
        player()->setInviteIndex(4);
        player()->setInviteFriendId(c.id);
        player()->RemoveInviteFriendItem();
        EXPECT_EQ(player()->GetInviteFriendListCount(), c.friends);
        EXPECT_EQ(player()->GetInviteStrangerListCount(), c.strangers);
        EXPECT_EQ(player()->getInviteCount(), c.count);
        EXPECT_EQ(player()->getInviteIndex(), c.index);
    }

    sFriendData pal = person(5);
    pal.giftState = 1;
    pal.receiveState = 1;
    player()->AddFriendInfo(pal);
    // Giving clears only the gift state and leaves the receive state alone. Receiving then moves
    // the receive state from 1 to 2, the value that the friend order no longer puts last.
    player()->SetReceiveOrGiftStaminaStatus(5, STAMINA_STATUS_GIVEN);
    EXPECT_EQ(player()->GetFriendInfo(0)->giftState, 0);
    EXPECT_EQ(player()->GetFriendInfo(0)->receiveState, 1);
    player()->SetReceiveOrGiftStaminaStatus(5, STAMINA_STATUS_RECEIVED);
    EXPECT_EQ(player()->GetFriendInfo(0)->receiveState, 2);
}

TEST_F(SocialModelTest, InvitationStates) {
    // One bit stands for each prize, lowest bit first: 99 / 8 = 12 and 99 % 8 = 3, so prize 99 is
    // bit 0x08 of byte 12. A set bit reads back as status 2 and a clear one as 1. Thirteen bytes
    // hold 104 bits, of which the 100 prizes use all but the last four.
    uint8_t bits[13] = {};
    bits[0] = 0x05;  // prizes 0 and 2
    bits[12] = 0x08;  // prize 99
    player()->InviteFriendTaskListInfoInit(bits);
    for (int id : {0, 2, 99}) EXPECT_EQ(player()->GetInvitePrizeStatusWithID(id), 2) << id;
    for (int id : {1, 3, 98}) EXPECT_EQ(player()->GetInvitePrizeStatusWithID(id), 1) << id;
    // An id past the last prize reports 2, the same as a completed prize, so a caller can't tell
    // the two apart by status.
    EXPECT_EQ(player()->GetInvitePrizeStatusWithID(100), 2);
    player()->SetInvitePrizeStatusCompleteWithID(1);
    player()->SetInvitePrizeStatusCompleteWithID(100);
    EXPECT_EQ(player()->GetInvitePrizeStatusWithID(1), 2);

    player()->AddInviteFriendNum(5, 3);
    // Index 6 is out of range: the 9 is dropped, and reading it gives 0 just as a negative index
    // does.
    player()->AddInviteFriendNum(6, 9);
    EXPECT_EQ(player()->GetInviteFriendNum(5), 3);
    EXPECT_EQ(player()->GetInviteFriendNum(6), 0);
    EXPECT_EQ(player()->GetInviteFriendNum(-1), 0);

    player()->ResetData();
    for (int id = 0; id < 100; ++id) EXPECT_EQ(player()->GetInvitePrizeStatusWithID(id), 1);
    EXPECT_EQ(player()->GetInviteFriendNum(5), 0);
}

TEST_F(SocialModelTest, MailIdsGiftsAndTheReadList) {
    CUserDocument::Shared()->Init(1, 2);
    player()->AddMail(sFriendAndSystemMailData::Friend(friendMailBody(-5, 10)));
    // 0x100000007 has 7 as its low 32 bits. If ids were compared in 32 bits, looking up mail 7
    // would stop at this one, index 1, and the gift update below would hit the wrong mail.
    player()->AddMail(sFriendAndSystemMailData::System(systemMailBody(0x100000007LL, 20)));
    player()->AddMail(sFriendAndSystemMailData::System(systemMailBody(7, 30)));
    sFriendAndSystemMailData odd;
    odd.type = 2;
    player()->AddMail(odd);

    EXPECT_EQ(player()->GetMailIdWithIndex(0), -5);
    EXPECT_EQ(player()->GetMailIdWithIndex(3), -1) << "neither type";
    EXPECT_EQ(player()->GetMailIdWithIndex(4), -1);
    EXPECT_EQ(player()->GetMailIndexById(-5), 0) << "sign-extended";
    EXPECT_EQ(player()->GetMailIndexById(7), 2) << "the 64-bit id must match whole";

    player()->UpdateMailGiftStateToTeceived(7);
    EXPECT_EQ(player()->GetMailWithIndex(2)->giftFlag(), 0);
    EXPECT_EQ(player()->GetMailWithIndex(1)->giftFlag(), 1);

    // The mail of unknown type is counted as unread too, which makes it 4 and not 3.
    EXPECT_EQ(player()->GetUnreadMailCount(), 4);
    player()->SaveReadMail(7);
    player()->SaveReadMail(99);  // not on the server
    EXPECT_EQ(player()->GetUnreadMailCount(), 3) << "an id not on the server does not count";
    // The cleanup keeps only read ids that still have a mail in the list, so 99 is dropped and 7
    // stays.
    player()->ClearUnusedMailInLocal();
    EXPECT_EQ(player()->GetReadMailIds(), (std::set<long long>{7}));
    player()->ResetData();
    player()->ReadMailReadFromFile();
    EXPECT_EQ(player()->GetReadMailIds(), (std::set<long long>{7})) << "the read list was written";

    player()->AddMail(sFriendAndSystemMailData::Friend(friendMailBody(3, 10)));
    // No mail has id 4, so this changes nothing. The reset emptied the list before mail 3 was
    // added, so deleting 3 leaves it empty.
    player()->DeleteMailWithId(4);
    player()->DeleteMailWithId(3);
    EXPECT_EQ(player()->GetMailListCount(), 0);
    EXPECT_FALSE(player()->IsLocalMailIdExistInServer(3));
}

TEST_F(SocialModelTest, QuestsAndAchievements) {
    EXPECT_EQ(player()->GetQuestInfoByID(4).quest.questId, 0u) << "an unknown id gives a default record";
    EXPECT_EQ(player()->GetRewardTypeByID(4), -1);
    EXPECT_FALSE(player()->IsAnyTaskObtainable());
    player()->InsertQuestData(quest(4, 3), true);
    // A repeated id is stored as a further record, so the count reaches 3 and index 1 also answers
    // 4. Lookups by id stop at the first match and therefore still give reward type 3 and the flag
    // set to true.
    player()->InsertQuestData(quest(4, 6, 1), false);  // listed again, first record kept
    player()->InsertQuestData(quest(5, 1, 1), false);
    EXPECT_EQ(player()->GetQuestCount(), 3);
    EXPECT_EQ(player()->GetQuestIDByIndex(1), 4);
    EXPECT_EQ(player()->GetQuestIDByIndex(3), -1);
    EXPECT_EQ(player()->GetRewardTypeByID(4), 3);
    EXPECT_TRUE(player()->GetQuestInfoByID(4).flag);
    EXPECT_TRUE(player()->IsAnyTaskObtainable()) << "quest 5";
    player()->ClearQuestData();
    EXPECT_EQ(player()->GetQuestCount(), 0);

    EXPECT_EQ(player()->GetFrontAchieveAnimationID(), -1);
    player()->PopFrontAchieveAnimationData();  // nothing to pop
    // The animations form a queue, first in, first out: 8 is shown before 9.
    player()->AddAchieveAnimationData(achievement(8));
    player()->AddAchieveAnimationData(achievement(9));
    EXPECT_EQ(player()->GetFrontAchieveAnimationID(), 8);
    player()->PopFrontAchieveAnimationData();
    EXPECT_EQ(player()->GetFrontAchieveAnimationID(), 9);
    // Queued animations are kept apart from the achievement list, which is still empty although 9
    // is waiting in the queue.
    EXPECT_EQ(player()->GetAchievementDataWithIndex(0), nullptr);
}

TEST_F(SocialModelTest, PvPTeams) {
    player()->AddCardInfo(cardData(77, 11, 1, 1));
    player()->AddCardInfo(cardData(78, 11, 1, 1));
    player()->SetPvPTeamMember(cardId(77), ARENA_TYPE_4, 2, 1);
    // Types and slots both run from 0 to 5. A bad value for either has to leave the teams
    // unchanged, so card 78 ends up in none of them.
    player()->SetPvPTeamMember(cardId(78), eArenaType(6), 0, 1);  // no such type
    player()->SetPvPTeamMember(cardId(78), ARENA_TYPE_0, 6, 1);   // no such slot
    EXPECT_EQ(player()->GetPvPTeamMemberId(2, ARENA_TYPE_4).value(), 77u);
    EXPECT_TRUE(player()->GetPvPTeamMemberId(0, ARENA_TYPE_4).isNone());
    EXPECT_TRUE(player()->GetPvPTeamMemberId(6, ARENA_TYPE_4).isNone());
    // The card is given by its list index here, so 0 means card 77. The type is only checked for
    // being valid: 77 is in the team of type 4, yet asking with type 1 gives true.
    EXPECT_TRUE(player()->CardIsPvPTeamMember(0, ARENA_TYPE_1)) << "a member of any type";
    EXPECT_FALSE(player()->CardIsPvPTeamMember(0, eArenaType(6)));
    EXPECT_FALSE(player()->CardIsPvPTeamMember(1, ARENA_TYPE_0));
    player()->RemovePvPTeamMember(cardId(77), ARENA_TYPE_3);
    EXPECT_TRUE(player()->CardIsPvPTeamMember(0, ARENA_TYPE_0)) << "removed only from its own type";
    player()->RemovePvPTeamMember(cardId(77), ARENA_TYPE_4);
    EXPECT_FALSE(player()->CardIsPvPTeamMember(0, ARENA_TYPE_0));
    // This getter takes the type first and then the slot, the reverse of GetPvPTeamMemberId.
    // Swapping the two would still compile and read another slot.
    EXPECT_EQ(player()->GetPvPTeamMember(4, 2)->leaderFlag, -1) << "the slot is reset";
    player()->SetPvPTeamMember(cardId(78), ARENA_TYPE_5, 5, 0);
    player()->ClearPvPTeamMemberWithType(ARENA_TYPE_5);
    EXPECT_TRUE(player()->GetPvPTeamMemberId(5, ARENA_TYPE_5).isNone());
}

}  // namespace
