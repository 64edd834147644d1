// The word filter over a "filterWord" table: the check through the Bloom filter and the
// exact masking, with ignore characters, words at either end, overlapping words, GBK
// texts and empty texts; rows past the count or missing; and the mails from the shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/NativeInit.h"
#include "common/Method.h"
#include "engine/testing/EngineFixture.h"
#include "platform/BasePlatform.h"
#include "platform/services/WordFilterManager.h"
#include "player/FriendMail.h"
#include "res/GameTableManager.h"

namespace {

// 你好 and 吗 in GBK.
const std::string kNiHao = "\xC4\xE3\xBA\xC3";
const std::string kMa = "\xC2\xF0";

class WordFilterTest : public eng::testing::EngineFixture {
protected:
    void TearDown() override {
        cc::SetFriendMail(nullptr);
        cardcore_reset();
        EngineFixture::TearDown();
    }

    // Writes the table with these rows and loads the game tables.
    void loadTable(const std::vector<std::pair<int, std::string>>& rows) {
        std::string table = "#Id\tWord\r\nINT\tSTRING\r\n";
        for (const auto& [id, text] : rows) table += std::to_string(id) + "\t" + text + "\r\n";
        setArchiveEntry("assets/filterWord.tab", table);
        CGameTableManager::SharedManager()->Init();
    }

    // The ignore characters "." and "-", the words ab, bc, 你好 and xyz, an empty word,
    // and filler words up to 2000 rows, so a piece of a short text is a false hit of the
    // filter with a chance of about 1 in 2000.
    void loadWordList() {
        std::vector<std::pair<int, std::string>> rows = {{0, ".-"}, {1, "ab"}, {2, "bc"}, {3, kNiHao},
                                                         {4, "xyz"}, {5, ""}};
        char filler[16];
        for (int id = 6; id < 2000; ++id) {
            std::snprintf(filler, sizeof filler, "~f%04d", id);
            rows.emplace_back(id, filler);
        }
        loadTable(rows);
    }

    CWordFilterManager* filter() { return CWordFilterManager::sharedWordFilterManager(); }
};

TEST_F(WordFilterTest, ReadsIgnoreCharactersAndWordsFromTheTable) {
    loadWordList();
    EXPECT_EQ(filter()->ignoreCharacters(), ".-");
    EXPECT_EQ(filter()->words().size(), 1999u);  // ids 1..1999, the empty word among them
    EXPECT_EQ(filter()->words().count("ab"), 1u);
    EXPECT_EQ(filter()->words().count(kNiHao), 1u);
    ASSERT_NE(filter()->filter(), nullptr);
    EXPECT_EQ(filter()->filter()->salt_count(), 11u);  // sized for 2000 rows
    EXPECT_EQ(filter()->filter()->element_count(), 1999u);
}

TEST_F(WordFilterTest, CheckFindsTheFirstPieceTheFilterHolds) {
    loadWordList();
    struct Case {
        std::string text;
        bool flagged;
        std::string found;
    };
    const Case cases[] = {
        {"a.b", true, "ab"},           // an ignore character inside the word
        {"a-.-b", true, "ab"},
        {"abzz", true, "ab"},          // at the start
        {"zzab", true, "ab"},          // at the end
        {"xbc", true, "bc"},
        {"abc", true, "ab"},           // of two overlapping words, the one that starts first
        {kNiHao + kMa, true, kNiHao},  // GBK
        {"say " + kNiHao.substr(0, 2) + "." + kNiHao.substr(2), true, kNiHao},
        {"", false, ""},
        {".-.-", false, ""},           // nothing but ignore characters
        {"hello", false, ""},
        {kMa + kMa, false, ""},
    };
    for (const Case& c : cases) {
        std::string found = "unchanged";
        EXPECT_EQ(filter()->checkText(c.text, found), c.flagged) << c.text;
        EXPECT_EQ(found, c.flagged ? c.found : "unchanged") << c.text;
    }
}

TEST_F(WordFilterTest, ReplaceMasksEveryOccurrenceAndKeepsIgnoreCharactersInPlace) {
    loadWordList();
    struct Case {
        std::string text;
        std::string replacement;
        std::string masked;
    };
    const Case cases[] = {
        {"a.b", "*", "*.*"},
        {"abzz", "*", "**zz"},
        {"zzab", "*", "zz**"},
        {"abab", "*", "****"},
        {"abc", "*", "**c"},        // ab is masked first, so bc no longer matches
        {"xbc", "*", "x**"},
        {"a-b.c", "*", "*-*.c"},    // stripped abc, masked **c, then - at 1 and . at 3
        {"xaby", "##", "x####y"},   // one replacement per byte of the word
        {"a.b", "##", "#.###"},     // the full stop goes back to input position 1
        {kNiHao + kMa, "*", "****" + kMa},
        {kNiHao.substr(0, 2) + "." + kNiHao.substr(2), "*", "**.**"},
        {"xyzxyz", "?", "??????"},
        {"", "*", ""},
        {"hello", "*", "hello"},
        {".-", "*", ".-"},
        {"ab", "ab", "abab"},       // the search goes on after the inserted text
        {"zab", "", "z"},
        {"zab.", "", "z."},         // the full stop's input position lies past the end now
    };
    for (const Case& c : cases)
        EXPECT_EQ(filter()->replaceText(c.text, c.replacement), c.masked) << c.text << " / " << c.replacement;
}

TEST_F(WordFilterTest, OnlyIdsBelowTheRowCountAreWords) {
    // Four rows, so ids 1 to 3 are read: 2 is missing and 7 lies past the count.
    loadTable({{0, "."}, {1, "ab"}, {3, "cd"}, {7, "ef"}});
    EXPECT_EQ(filter()->words(), (std::set<std::string>{"ab", "cd"}));
    EXPECT_EQ(filter()->replaceText("ab.cd.ef", "*"), "**.**.ef");
}

TEST_F(WordFilterTest, ATableWithOnlyTheIgnoreRowFlagsNothing) {
    loadTable({{0, "."}});
    ASSERT_NE(filter()->filter(), nullptr);
    EXPECT_EQ(filter()->filter()->size(), 1u);
    EXPECT_EQ(filter()->filter()->salt_count(), 1u);
    std::string found;
    for (const char* text : {"a", "ab", "a.b", "anything at all"}) EXPECT_FALSE(filter()->checkText(text, found)) << text;
    EXPECT_EQ(filter()->replaceText("a.b", "*"), "a.b");
}

TEST_F(WordFilterTest, WithoutTheTableNothingIsFilteredOrIgnored) {
    CGameTableManager::SharedManager()->Init();
    EXPECT_EQ(filter()->ignoreCharacters(), "");
    EXPECT_TRUE(filter()->words().empty());
    EXPECT_EQ(filter()->filter()->salt_count(), 7u);  // sized for 100 words
    std::string found;
    EXPECT_FALSE(filter()->checkText("a.b", found));
    EXPECT_EQ(filter()->replaceText("a.b", "*"), "a.b");
}

// A mail service that only sends: the word filter masks the text by default.
class SendingMail : public cc::FriendMail {
public:
    void SendMailToFriend(const std::string& text, long long friendId) override {
        sent.push_back(std::to_string(friendId) + ":" + text);
    }
    std::vector<std::string> sent;
};

TEST_F(WordFilterTest, AMailFromTheShellIsMaskedInTheGameEncoding) {
    loadWordList();
    SendingMail mail;
    cc::SetFriendMail(&mail);
    // "你好 a.b吗" in UTF-8.
    BasePlatform::sharedPlatform()->SendMail(
        "{\"friendId\":\"42\",\"emailContent\":\"\xE4\xBD\xA0\xE5\xA5\xBD a.b\xE5\x90\x97\"}");
    EXPECT_EQ(mail.sent, (std::vector<std::string>{"42:**** *.*" + kMa}));
}

}  // namespace
