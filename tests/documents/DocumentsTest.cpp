// The local documents (file names, the format and its edge cases, saving), what the
// player data keeps in them, and the user data in the user-default store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../player/PlayerFixture.h"
#include "engine/res/UserDefaults.h"
#include "res/keys/KeyMaterial.h"

namespace {

using namespace playertest;
using Values = std::map<std::string, std::string>;

// Both helpers build the file name from the account and server that the document holds at that
// moment, so they must be called while the ids of the wanted file are still set by Init.
class DocumentsTest : public PlayerFixture {
protected:
    CUserDocument* document() { return CUserDocument::Shared(); }
    // The two flags must be those the group was opened with, since they change the name. A file
    // that does not exist reads as empty text, which some tests use to show that nothing was
    // written.
    std::string fileText(const char* group, bool withAccount, bool withServer) {
        const std::string name =
            CUserDocument::DocumentFileName(document()->GetAccountId(), document()->GetServerId(), group, withAccount,
                                            withServer);
        return readDisk(writableDir + name);
    }
    // Bypasses SaveDocument, so a test can supply lines that the program would not write itself,
    // such as entries with missing parts. Binary mode keeps the line breaks as given.
    void writeDocument(const char* group, const std::string& text) {
        const std::string name = CUserDocument::DocumentFileName(document()->GetAccountId(),
                                                                 document()->GetServerId(), group, true, true);
        std::ofstream(writableDir + name, std::ios::binary) << text;
    }
};

TEST_F(DocumentsTest, FileNamesAreTheDigestOfAccountServerAndGroup) {
    // The names are pinned as literals because a change in how they are formed would leave
    // documents already on disk unfound.
    EXPECT_EQ(CUserDocument::DocumentFileName(12, 3, USER_DOC_CARD_LOCK, true, true),
              "B3783B46E1809855EEAAFF995D6B86AB");
    EXPECT_EQ(CUserDocument::DocumentFileName(12, 3, USER_DOC_COLLECTDATA_OPENGAME, false, false),
              "B73BB3886B860FA42BF135ADCAB1F06F");
    EXPECT_NE(CUserDocument::DocumentFileName(12, 3, USER_DOC_CARD_LOCK, true, true),
              CUserDocument::DocumentFileName(13, 3, USER_DOC_CARD_LOCK, true, true))
        << "two accounts on one server";
    EXPECT_EQ(CUserDocument::DocumentFileName(12, 3, USER_DOC_COLLECTDATA_OPENGAME, false, false),
              CUserDocument::DocumentFileName(99, 8, USER_DOC_COLLECTDATA_OPENGAME, false, false))
        << "the open-game stamp is shared by every account";
}

TEST_F(DocumentsTest, ParsingLines) {
    struct Case {
        const char* what;
        std::string text;
        Values values;
    };
    const Case cases[] = {
        {"key and value", "a\t1\nb\t2\n", {{"a", "1"}, {"b", "2"}}},
        {"no tab: empty value", "5\n", {{"5", ""}}},
        {"split at the first tab", "k\tx\ty\n", {{"k", "x\ty"}}},
        {"the first of two equal keys wins", "k\tfirst\nk\tsecond\n", {{"k", "first"}}},
        {"empty lines are skipped", "\n\na\t1\n\n", {{"a", "1"}}},
        {"no final line break", "a\t1\nb", {{"a", "1"}, {"b", ""}}},
        {"empty key", "\tv\n", {{"", "v"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        Values values;
        // Each case starts from an empty map. A last line without a line break still counts:
        // "a\t1\nb" gives two entries, the second with an empty value.
        CUserDocument::ParseDocument(c.text, &values);
        EXPECT_EQ(values, c.values) << c.what;
    }
}

TEST_F(DocumentsTest, ValuesRoundTripThroughTheFileWithoutBreakingIt) {
    document()->Init(7, 2);
    document()->OpenGroup(USER_DOC_FRIENDINFO, true, true);
    document()->SetValueForKey("b", "two\tcolumns");
    // Tabs and line breaks separate the fields of the file, so each one inside a key or value
    // becomes a space; "\r\n" is two characters and leaves two spaces.
    document()->SetValueForKey("a", "line\r\nbreak");
    document()->SetValueForKey("k\ney", "v");
    // A null key or a null value stores nothing, so neither call adds a line to the expected file.
    document()->SetValueForKey(nullptr, "x");
    document()->SetValueForKey("x", nullptr);
    document()->SetValueForKey(42LL, 3.5f);
    ASSERT_TRUE(document()->SaveDocument());
    // Lines follow the text order of the keys, not the order of the calls: "42" was set last and
    // comes first. The float is written with six decimals.
    EXPECT_EQ(fileText(USER_DOC_FRIENDINFO, true, true), "42\t3.500000\na\tline  break\nb\ttwo columns\nk ey\tv\n");
    EXPECT_FALSE(std::filesystem::exists(writableDir + CUserDocument::DocumentFileName(7, 2, USER_DOC_FRIENDINFO, true, true) + ".tmp"));

    document()->Init(7, 2);
    // Opened again after a second Init to check what a later reader gets: the replaced characters
    // stay spaces.
    document()->OpenGroup(USER_DOC_FRIENDINFO, true, true);
    EXPECT_EQ(*document()->GetValueMap(),
              (Values{{"42", "3.500000"}, {"a", "line  break"}, {"b", "two columns"}, {"k ey", "v"}}));
}

TEST_F(DocumentsTest, TypedReadsAndDefaults) {
    document()->Init(1, 1);
    EXPECT_EQ(document()->GetStringForKey("a", "default"), "default") << "no group is open";
    EXPECT_EQ(document()->GetValueMap(), nullptr);
    // Without an open group the value is dropped without an error; only the false from
    // SaveDocument tells the caller.
    document()->SetValueForKey("a", "lost");
    EXPECT_FALSE(document()->SaveDocument()) << "nothing to save without a group";
    document()->OpenGroup(nullptr, true, true);
    EXPECT_EQ(document()->GetCurrentGroup(), "");
    document()->OpenGroup(USER_DOC_CARD_LOCK, true, true);
    document()->SetValueForKey("int", "-12");
    document()->SetValueForKey("big", "9000000000");
    document()->SetValueForKey("real", "2.25");
    document()->SetValueForKey("zero", "0");
    document()->SetValueForKey("text", "abc");
    EXPECT_EQ(document()->GetIntegerForKey("int", 5), -12);
    EXPECT_EQ(document()->GetInt64ForKey("big", 5), 9000000000LL);
    // 2.25 has an exact binary form, so plain equality is enough for both float and double.
    EXPECT_EQ(document()->GetFloatForKey("real", 0), 2.25f);
    EXPECT_EQ(document()->GetDoubleForKey("real", 0), 2.25);
    // The text is read as a number and anything but zero is true, so -12 counts as true.
    EXPECT_TRUE(document()->GetBoolForKey("int", false));
    EXPECT_FALSE(document()->GetBoolForKey("zero", true));
    // The default is for a missing key only: a key whose text is no number gives 0, not 5.
    EXPECT_EQ(document()->GetIntegerForKey("text", 5), 0);
    EXPECT_EQ(document()->GetIntegerForKey("missing", 5), 5);
    document()->RemoveValueForKey("int");
    EXPECT_EQ(document()->GetIntegerForKey("int", 5), 5);
    document()->ClearGroupDocument();
    // Clearing empties the group but leaves it open, so the map is still there to be read.
    EXPECT_TRUE(document()->GetValueMap()->empty());
}

TEST_F(DocumentsTest, AGroupKeepsTheFileItWasFirstOpenedWith) {
    document()->Init(5, 6);
    document()->OpenGroup(USER_DOC_COLLECTDATA_LOGINSUCCESS, true, true);
    // The second call asks for the name without the account, but the group is already loaded and
    // keeps its first file; the save below writes there alone.
    document()->OpenGroup(USER_DOC_COLLECTDATA_LOGINSUCCESS, false, true);
    document()->SetValueForKey("k", "v");
    document()->SaveDocument();
    EXPECT_EQ(fileText(USER_DOC_COLLECTDATA_LOGINSUCCESS, true, true), "k\tv\n");
    EXPECT_EQ(fileText(USER_DOC_COLLECTDATA_LOGINSUCCESS, false, true), "");
}

TEST_F(DocumentsTest, AFailedWriteIsLoggedAndLeavesTheOldFile) {
    document()->Init(5, 6);
    document()->OpenGroup(USER_DOC_MAIL_UNREAD, true, true);
    document()->SetValueForKey("1", "");
    ASSERT_TRUE(document()->SaveDocument());
    const std::string path = writableDir + CUserDocument::DocumentFileName(5, 6, USER_DOC_MAIL_UNREAD, true, true);
    // The temporary file cannot be made where a directory of its name stands.
    std::filesystem::create_directory(path + ".tmp");
    document()->SetValueForKey("2", "");
    EXPECT_FALSE(document()->SaveDocument());
    EXPECT_TRUE(logs.contains("CUserDocument: cannot write"));
    // The new text goes to the temporary name first, so a failure there leaves the previous file
    // whole; key 2 exists only in memory.
    EXPECT_EQ(readDisk(path), "1\t\n");
}

// --- what the player data keeps -------------------------------------------------------

TEST_F(DocumentsTest, FriendCacheNamesWithBarsAndEmptyNames) {
    // Only table id 30 gets a card row. Entries read back take the card name and star level from
    // that row, so 11 gets both and 12, with id 31, has no name.
    loadCards({cardRow(30, "knight", 4, 50)});
    document()->Init(1, 2);
    auto entry = [](long long id, int table, const std::string& name, int last, int further) {
        sFriendData f;
        f.userId = id;
        f.cardTableId = table;
        f.name = name;
        f.lastValue = last;
        f.value8 = further;
        return f;
    };
    // Bars also separate the parts of an entry, so "30|a|b||c|3|4" can be read back only by taking
    // one part from the left and two from the right; what lies between is the name.
    player()->SetFriendCacheEntry(entry(11, 30, "a|b||c", 3, 4));
    player()->SetFriendCacheEntry(entry(12, 31, "", 5, 6));
    player()->SetFriendCacheEntry(entry(-13, 30, "plain", 7, 8));
    player()->WriteFriendCacheToFile();
    // Keys sort as text, which puts "-13" before "11". The empty name is written as 0.
    EXPECT_EQ(fileText(USER_DOC_FRIENDINFO, true, true), "-13\t30|plain|7|8\n11\t30|a|b||c|3|4\n12\t31|0|5|6\n");

    // Empties the cache in memory, so the entries checked below can only have come from the file.
    player()->ResetData();
    document()->Init(1, 2);
    player()->ReadFriendCacheFromFile();
    const auto& cache = player()->GetFriendCache();
    ASSERT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.at(11).name, "a|b||c");
    EXPECT_EQ(cache.at(11).lastValue, 3);
    EXPECT_EQ(cache.at(11).value8, 4);
    EXPECT_EQ(cache.at(11).cardName, "knight");
    EXPECT_EQ(cache.at(11).starLv, 4);
    EXPECT_EQ(cache.at(12).name, "0") << "an empty name reads back as 0";
    EXPECT_EQ(cache.at(12).cardTableId, 31);
    EXPECT_EQ(cache.at(12).cardName, "") << "no card row";
    EXPECT_EQ(cache.at(-13).name, "plain");
}

TEST_F(DocumentsTest, MissingPartsKeepThePreviousEntrysValues) {
    document()->Init(1, 2);
    // Entry 1 has no parts, 2 has all four, 3 only the table id, and 4 the table id and name. A
    // missing part keeps what the entry before it left: 3 takes 5 and 6 from entry 2, and 4 still
    // ends with that 6.
    writeDocument(USER_DOC_FRIENDINFO, "1\t\n2\t8|x|5|6\n3\t9\n4\t7|y\n");
    player()->ReadFriendCacheFromFile();
    const auto& cache = player()->GetFriendCache();
    EXPECT_EQ(cache.at(1).cardTableId, -1);
    EXPECT_EQ(cache.at(1).lastValue, 0);
    EXPECT_EQ(cache.at(1).value8, 1) << "the defaults before the first entry";
    EXPECT_EQ(cache.at(3).cardTableId, 9);
    EXPECT_EQ(cache.at(3).lastValue, 5);
    EXPECT_EQ(cache.at(3).value8, 6);
    EXPECT_EQ(cache.at(4).name, "y");
    EXPECT_EQ(cache.at(4).value8, 6);

    writeDocument(USER_DOC_INSTANCE_LINEUP,
                  "USER_DOC_INSTANCE_LINEUP0\t5|6|1\nUSER_DOC_INSTANCE_LINEUP1\t7\nUSER_DOC_INSTANCE_LINEUP3\t-1|-1|0\n");
    player()->ReadLineupFromFile();
    // The parts are the low half of the id, the high half and the ally flag. Slot 0 joins 5 and 6;
    // slot 1 gives only the low half 7 and keeps the 6.
    EXPECT_EQ(player()->GetLineupDataItem(0)->id.value(), (6ULL << 32) | 5);
    EXPECT_EQ(player()->GetLineupDataItem(0)->allyFlag, 1);
    EXPECT_EQ(player()->GetLineupDataItem(1)->id.value(), (6ULL << 32) | 7);
    EXPECT_EQ(player()->GetLineupDataItem(2)->id.value(), (6ULL << 32) | 7) << "no key: all parts missing";
    EXPECT_TRUE(player()->GetLineupDataItem(3)->id.isNone());
    // Slots 4 and 5 have no key either, so the flag 0 is carried on from slot 3, not the 1 of slot
    // 0.
    EXPECT_EQ(player()->GetLineupDataItem(5)->allyFlag, 0);
}

TEST_F(DocumentsTest, LineupsLocksAndReadMailRoundTrip) {
    document()->Init(1, 2);
    sTeamCardData slot;
    // Each half is written as a signed 32-bit number: the upper one, 0xFFFFFFFE, becomes -2, so
    // the line reads "5|-2|1". Reading must rebuild the same 64 bits.
    slot.id = cardId(0xFFFFFFFE00000005ULL);
    slot.allyFlag = 1;
    player()->SetLineupDataItem(2, slot);
    player()->SetPvPTeamMember(cardId(77), 5, 5, 1);
    player()->SetPvPTeamMember(cardId(78), 6, 0, 1);  // no such type
    player()->SetCardLock(cardId(10), true);
    player()->SetCardLock(cardId(0xFFFFFFFFFFFFFFF0ULL), true);
    player()->AddReadMailId(-4);
    player()->AddReadMailId(300);
    player()->WriteAllUserFile();
    const std::string lineup = fileText(USER_DOC_INSTANCE_LINEUP, true, true);
    EXPECT_NE(lineup.find("USER_DOC_INSTANCE_LINEUP2\t5|-2|1\n"), std::string::npos) << lineup;
    // A slot that was never set is still written, as -1|-1|0, which reads back as no card.
    EXPECT_NE(lineup.find("USER_DOC_INSTANCE_LINEUP0\t-1|-1|0\n"), std::string::npos) << lineup;
    // Card ids are written unsigned, so 0xFFFFFFFFFFFFFFF0 appears as 2^64 - 16; mail ids are
    // signed and keep their minus.
    EXPECT_EQ(fileText(USER_DOC_CARD_LOCK, true, true), "10\t\n18446744073709551600\t\n");
    EXPECT_EQ(fileText(USER_DOC_MAIL_UNREAD, true, true), "-4\t\n300\t\n");

    // Locks and read mail clear their group before writing.
    player()->SetCardLock(cardId(10), false);
    player()->WriteCardLockToFile();
    EXPECT_EQ(fileText(USER_DOC_CARD_LOCK, true, true), "18446744073709551600\t\n");

    player()->ResetData();
    document()->Init(1, 2);
    player()->InitPlayerDocument();  // account 0 on server 0: other files
    EXPECT_TRUE(player()->GetLockedCards().empty());
    player()->ResetData();
    // From here the files are read one by one, because InitPlayerDocument would turn to the
    // platform's account again and leave the files of account 1.
    document()->Init(1, 2);
    player()->ReadLineupFromFile();
    player()->ReadArenaLineupFromFile();
    player()->ReadCardLockFromFile();
    player()->ReadMailReadFromFile();
    EXPECT_EQ(player()->GetLineupDataItem(2)->id.value(), 0xFFFFFFFE00000005ULL);
    EXPECT_EQ(player()->GetLineupDataItem(2)->allyFlag, 1);
    EXPECT_EQ(player()->GetPvPTeamMember(5, 5)->id.value(), 77u);
    EXPECT_EQ(player()->GetPvPTeamMember(5, 5)->leaderFlag, 1);
    EXPECT_EQ(player()->GetPvPTeamMember(6, 0), nullptr);
    EXPECT_TRUE(player()->CardIsLock(cardId(0xFFFFFFFFFFFFFFF0ULL)));
    EXPECT_FALSE(player()->CardIsLock(cardId(10)));
    EXPECT_EQ(player()->GetReadMailIds(), (std::set<long long>{-4, 300}));
}

TEST_F(DocumentsTest, InitPlayerDocumentOpensTheAccountsDocumentsOnTheLoginServer) {
    // On this channel the account id is the platform's uin, so InitPlayerDocument must arrive at
    // account 555, the one set by hand below for writing the lock.
    BasePlatform::sharedPlatform()->setPlatFormType(200100300);
    BasePlatform::sharedPlatform()->setUin("555");
    player()->setLoginServerId(9);
    document()->Init(555, 9);
    player()->SetCardLock(cardId(3), true);
    player()->WriteCardLockToFile();
    player()->ResetData();
    // Given again after the reset, so that the server used below does not depend on what ResetData
    // keeps.
    player()->setLoginServerId(9);
    player()->InitPlayerDocument();
    EXPECT_EQ(document()->GetAccountId(), 555);
    EXPECT_EQ(document()->GetServerId(), 9);
    EXPECT_TRUE(player()->CardIsLock(cardId(3)));
    for (const char* group : {USER_DOC_INSTANCE_LINEUP, USER_DOC_CARD_LOCK, USER_DOC_MAIL_UNREAD,
                              USER_DOC_ARENA_LINEUP, USER_DOC_COLLECTDATA_LOGINSUCCESS, USER_DOC_FRIENDINFO}) {
        EXPECT_NE(document()->GetDocumentData(group), nullptr) << group;
    }
    // The group opened last stays current, so a caller that wants to write to another one must
    // open it first.
    EXPECT_EQ(document()->GetCurrentGroup(), USER_DOC_FRIENDINFO) << "read last";
}

TEST_F(DocumentsTest, UsageReportStamps) {
    // The report types are the platform id times 100 plus 1 or 2: 5001 stamps the opening of the
    // game, 5002 the successful login. SendSuccess picks the stamp by the type set before it.
    PLATFORM_ID = 50;
    clock.setTimeOfDay(1700000000);
    document()->Init(1, 2);
    player()->SetCollectDataType(5001);
    user()->SendSuccess();
    EXPECT_EQ(player()->GetOpenGameStamp(), 1700000000);
    player()->SetCollectDataType(5002);
    clock.advance(10);
    user()->SendSuccess();
    EXPECT_EQ(player()->GetLoginSuccessStamp(), 1700000010);
    EXPECT_EQ(fileText(USER_DOC_COLLECTDATA_LOGINSUCCESS, false, true),
              "USER_DOC_COLLECTDATA_LOGINSUCCESS5002\t1700000010\n");

    // Another account shares the open-game stamp; reading one stamp forgets the other.
    document()->Init(8, 2);
    player()->ReadCollecDataOpenGameFromFile();
    EXPECT_EQ(player()->GetOpenGameStamp(), 1700000000);
    EXPECT_EQ(player()->GetLoginSuccessStamp(), 0);
    // Reading a stamp also puts the type back to -1, which is why 5002 is set again before the
    // friend cache is read.
    EXPECT_EQ(player()->GetCollectDataType(), -1);
    player()->ReadCollecDataLoginSuccessFromFile();
    EXPECT_EQ(player()->GetOpenGameStamp(), 0);
    EXPECT_EQ(player()->GetLoginSuccessStamp(), 0) << "account 8 read with (yes, yes): a file of its own";
    player()->SetCollectDataType(5002);
    player()->ReadFriendCacheFromFile();
    EXPECT_EQ(player()->GetCollectDataType(), 5002) << "the friend cache leaves the stamps alone";
    // PLATFORM_ID is a global, so it is put back for the tests that follow in this process.
    PLATFORM_ID = 0;
}

// --- the user data ----------------------------------------------------------------------

TEST_F(DocumentsTest, TheQuickLoginAccountSurvivesARestart) {
    const std::string first = user()->GetAccountUUID();
    // 32 hexadecimal digits and four hyphens, the first after eight digits.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[8], '-');
    EXPECT_EQ(user()->GetPassword(), "&%&%&%");
    EXPECT_EQ(eng::UserDefaults::shared()->getIntegerForKey("IsFirstInit", 0), 1);
    user()->SetBgMusicEnable(false);
    user()->SetNewcomerSchedule(3);  // stores and saves

    // Both objects must go to imitate a restart: with the store still in memory, the values could
    // come back without ever having reached the disk.
    CUserData::purgeShared();
    eng::UserDefaults::purge();
    EXPECT_EQ(user()->GetAccountUUID(), first) << "read back, not created again";
    EXPECT_FALSE(user()->IsBgMusicEnable());
    EXPECT_EQ(user()->GetNewcomerSchedule(), 3);

    user()->InitAccountInfo("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    // No saving call stands in between, so InitAccountInfo must have stored the given id itself.
    CUserData::purgeShared();
    eng::UserDefaults::purge();
    EXPECT_EQ(user()->GetAccountUUID(), "6ba7b810-9dad-11d1-80b4-00c04fd430c8");
}

TEST_F(DocumentsTest, ThePasswordComesFromTheKeyMaterialWhenItNamesOne) {
    std::ifstream in(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys");
    std::stringstream text;
    // Added to a copy of the development keys, so the rest of the set remains complete for the
    // parser. The leading line break gives the entry a line of its own whatever the file ends
    // with.
    text << in.rdbuf() << "\nsecret account.placeholder-password 736563726574\n";
    std::string error;
    std::unique_ptr<cc::KeyMaterial> keys = cc::KeyMaterial::parse(text.str(), &error);
    ASSERT_NE(keys, nullptr) << error;
    cc::setKeyMaterial(std::move(keys));
    EXPECT_EQ(CUserData::PlaceholderPassword(), "secret");
    // Without key material the built-in text is used again; this also keeps the test's keys from
    // reaching later tests.
    cc::setKeyMaterial(nullptr);
    EXPECT_EQ(CUserData::PlaceholderPassword(), "&%&%&%");
}

TEST_F(DocumentsTest, AccountIdentityByChannel) {
    BasePlatform* platform = BasePlatform::sharedPlatform();
    // Twelve decimal digits, so that the address can also be read as a number: it becomes the
    // account id in the first case.
    platform->GetDesktopShell().settings.macAddress = "123456789012";
    platform->SetAccount(-1, "own", "t");
    platform->setNickName("nick");
    struct Case {
        int type;
        bool quick;
        std::string uin;
        long long id;
        std::string name;
    };
    // On channel 200100100, quick login takes id and name from the network address, and otherwise
    // both come from SetAccount. On 200100300 the uin and nickname decide, even with quick login
    // on.
    const Case cases[] = {
        {200100100, true, "", 123456789012LL, "123456789012"},
        {200100100, false, "", -1, "own"},
        {200100300, true, "777", 777, "nick"},
        {200100300, true, "-1", -1, "nick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        platform->setPlatFormType(c.type);
        platform->SetQuickLoginMode(c.quick);
        platform->setUin(c.uin);
        EXPECT_EQ(user()->GetAccountID(), c.id);
        EXPECT_EQ(user()->GetAccountName(), c.name);
    }
    platform->setNickName("");
    EXPECT_EQ(user()->GetAccountName(), "-1") << "no name anywhere: the account id";
    platform->setUin("12345");
    // The result has twelve characters: a shorter uin is filled with zeros on the right, a longer
    // one is cut after its first twelve.
    EXPECT_EQ(user()->GetUinMac(), "123450000000");
    platform->setUin("98765432109876");
    EXPECT_EQ(user()->GetUinMac(), "987654321098");
}

TEST_F(DocumentsTest, MacIsAskedOnceAndCached) {
    BasePlatform::sharedPlatform()->GetDesktopShell().settings.macAddress = "AAAAAAAAAAAA";
    EXPECT_EQ(user()->GetMac(), "AAAAAAAAAAAA");
    BasePlatform::sharedPlatform()->GetDesktopShell().settings.macAddress = "BBBBBBBBBBBB";
    // The first answer is kept for the life of the user data, so a test that needs a certain
    // address must set it before anything calls GetMac.
    EXPECT_EQ(user()->GetMac(), "AAAAAAAAAAAA");
}

TEST_F(DocumentsTest, UsageReportLine) {
    // The report prints local time, so the zone is fixed before any formatting; otherwise the
    // expected hour would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    BasePlatform* platform = BasePlatform::sharedPlatform();
    platform->SetChannelInfo("200100300", "7", "apk");
    // The platform id follows from the channel text given above, and the report type below, 50 *
    // 100 + 1, is built on it.
    EXPECT_EQ(PLATFORM_ID, 50);
    platform->GetDesktopShell().settings.macAddress = "00AA00BB00CC";
    player()->setLoginServerId(3);
    clock.setTimeOfDay(1614834360);  // 2021-03-04 05:06 UTC
    // Month, day, hour and minute carry no leading zeros, so 05:06 on 4 March is "2021-3-4 5:6".
    // The last part is the login server set above.
    EXPECT_EQ(user()->AddCollectDataItem(PLATFORM_ID * 100 + 1),
              "cardcore.desktop,00AA00BB00CC,desktop,5001,2021-3-4 5:6,2.5.1.0,zh,3");
    EXPECT_EQ(user()->GetCurrentTime(), "2021-3-4 5:6");
    PLATFORM_ID = 0;
    unsetenv("TZ");
    tzset();
}

}  // namespace
