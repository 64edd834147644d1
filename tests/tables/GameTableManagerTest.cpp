// Loading the game tables through the file loader, the error box of a missing table, the
// lookups by id and position, and the text dictionary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NativeInit.h"
#include "engine/res/FileUtils.h"
#include "engine/testing/EngineFixture.h"
#include "res/GameTableManager.h"

namespace {

// Loads the game tables through the manager's Init and checks the lookups, the error boxes and the
// text dictionary filled by the same call. A test first archives a header-only file for each
// listed table, then writes the few files it cares about, and calls Init last, since that is when
// the files are read. Init goes through the whole table list, so a table left out shows up as an
// error box. The manager and the dictionary are shared objects, so tear-down resets them while the
// engine is still up.
class GameTableManagerTest : public eng::testing::EngineFixture {
protected:
    void TearDown() override {
        cardcore_reset();
        EngineFixture::TearDown();
    }

    // Every game table as an empty table with a header, except the ones named.
    void archiveAllTablesExcept(const std::vector<std::string>& missing) {
        // The names come from the manager's own list, so a table added there is archived here
        // without a change.
        int count = 0;
        const sGameTableInfo* list = CGameTableManager::GetTableList(&count);
        for (int i = 0; i < count; ++i) {
            bool skip = false;
            for (const std::string& name : missing) skip = skip || name == list[i].name;
            // A header without rows counts as loaded: the table is empty but raises no error box.
            if (!skip) setArchiveEntry(std::string("assets/") + list[i].name + ".tab", "INT\tSTRING\n");
        }
    }

    // Keeps the order in which the boxes were shown, which lets a test check the loading order of
    // the failed tables too.
    std::vector<std::string> errorBoxes() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.boxes)
            if (box.title == "Error") texts.push_back(box.text);
        return texts;
    }
};

TEST_F(GameTableManagerTest, TheListInLoadingOrder) {
    int count = 0;
    const sGameTableInfo* list = CGameTableManager::GetTableList(&count);
    ASSERT_EQ(count, 25);
    EXPECT_EQ(list[0].id, _TABLE_UI);
    EXPECT_STREQ(list[0].name, "ui");
    EXPECT_STREQ(list[1].name, "str");
    // Position and id part at the gap: position 17 holds id 18, position 18 holds id 20 and
    // position 24 holds id 26. An id must not be used as an index into the list.
    EXPECT_EQ(list[17].id, 18);
    EXPECT_EQ(list[18].id, 20);  // there is no table 19
    EXPECT_STREQ(list[18].name, "militaryrankid");
    EXPECT_EQ(list[24].id, 26);
    EXPECT_STREQ(list[24].name, "activation");
}

TEST_F(GameTableManagerTest, MissingTablesShowAnErrorAndStayEmpty) {
    archiveAllTablesExcept({"cards", "activation"});
    setArchiveEntry("assets/cards.tab", "");  // present but empty: no data either
    setArchiveEntry("assets/equipment.tab", "INT\tSTRING\tINT\n11\tsword\t5\n12\tshield\t3\n");
    CGameTableManager* tables = CGameTableManager::SharedManager();
    tables->Init();

    EXPECT_EQ(errorBoxes(), (std::vector<std::string>{"Open Table cards Error!!!", "Open Table activation Error!!!"}));
    // A table that failed to load still has an object with no rows, so its row count can be read;
    // an id outside the list, such as 19, gives null instead.
    ASSERT_NE(tables->GetTableData(_TABLE_CARDS), nullptr);
    EXPECT_EQ(tables->GetTableData(_TABLE_CARDS)->GetRowCount(), 0);
    EXPECT_EQ(tables->GetTableDataById(_TABLE_CARDS, 0), nullptr);
    EXPECT_NE(tables->GetTableData(_TABLE_ACTIVATION), nullptr);
    EXPECT_EQ(tables->GetTableData(19), nullptr);
    EXPECT_EQ(tables->GetTableDataById(19, 1), nullptr);
    EXPECT_EQ(tables->GetTableDataByIndex(19, 0), nullptr);

    const LoadTable::Row* shield = tables->GetTableDataById(_TABLE_EQUIPMENT, 12);
    ASSERT_NE(shield, nullptr);
    // Columns count from 0 with the id included, so 1 is the name and 2 the number.
    EXPECT_STREQ(shield->GetString(1), "shield");
    EXPECT_EQ(tables->GetTableDataByIndex(_TABLE_EQUIPMENT, 0)->GetInt(2), 5);
    // Positions count data rows without the header. Two rows make 0 and 1 valid, and 2, one past
    // the end, gives null.
    EXPECT_EQ(tables->GetTableDataByIndex(_TABLE_EQUIPMENT, 2), nullptr);
}

TEST_F(GameTableManagerTest, SecondInitReplacesTheTables) {
    archiveAllTablesExcept({});
    setArchiveEntry("assets/cardmap.tab", "INT\tINT\n1\t10\n");
    CGameTableManager::SharedManager()->Init();
    EXPECT_EQ(CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDMAP, 1)->GetInt(1), 10);
    setArchiveEntry("assets/cardmap.tab", "INT\tINT\n1\t20\n2\t30\n");
    CGameTableManager::SharedManager()->Init();
    // Two rows and not three: the second Init drops the earlier rows before it reads the file
    // again.
    EXPECT_EQ(CGameTableManager::SharedManager()->GetTableData(_TABLE_CARDMAP)->GetRowCount(), 2);
    EXPECT_EQ(CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDMAP, 1)->GetInt(1), 20);
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(GameTableManagerTest, DictionaryFromTheStrTable) {
    archiveAllTablesExcept({"str"});
    // Column 1 is the key and column 2 the text. The doubled backslashes put a real backslash and
    // a letter into the file, not a line break or a tab.
    setArchiveEntry("assets/str.tab",
                    "INT\tSTRING\tSTRING\n"
                    "1\tCardFull\tYour card bag is full\n"
                    "2\tTwoLines\tfirst\\nsecond\\tstays\\\n"
                    "3\tCardFull\tlater value\n"
                    "4\t\tno key\n"
                    "5\tGbk\t\xD6\xD0\xCE\xC4\n");
    CGameTableManager::SharedManager()->Init();
    CGameTableDataPool* dictionary = CGameTableDataPool::SharedPool();

    // CardFull is listed twice, and the first row wins over the later one.
    EXPECT_STREQ(dictionary->GetStrByDic("CardFull"), "Your card bag is full");
    EXPECT_STREQ(dictionary->GetStrByDic("TwoLines"), "first\\nsecond\\tstays\\");
    // The marked form turns a backslash followed by n into a line break and leaves the other
    // backslashes alone, including the one at the end.
    EXPECT_EQ(dictionary->GetStrWithMarkByDic("TwoLines"), "first\nsecond\\tstays\\");
    EXPECT_STREQ(dictionary->GetStrByDic("Gbk"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(dictionary->GetStrByDic("Missing"), nullptr);
    EXPECT_EQ(dictionary->GetStrByDic(nullptr), nullptr);
    // For an unknown key this form returns an empty string, where GetStrByDic returns null.
    EXPECT_EQ(dictionary->GetStrWithMarkByDic("Missing"), "");
}

}  // namespace

namespace {

// Reads the tables from the sample folder on disk in place of archive entries made by the test, so
// it checks the shipped sample data itself.
class SampleTablesTest : public eng::testing::EngineFixture {
protected:
    void configureServices(eng::Services& services) override {
        services.resourceRoot = std::string(CARDCORE_SOURCE_DIR) + "/sample";
    }
    void TearDown() override {
        cardcore_reset();
        EngineFixture::TearDown();
    }
};

// The sample resources hold every table the start-up loads, each with its header.
TEST_F(SampleTablesTest, EveryGameTableLoads) {
    CGameTableManager* tables = CGameTableManager::SharedManager();
    tables->Init();
    // The message after << is evaluated only when the check fails, so boxes[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].title << ": " << boxes.boxes[0].text;
    int count = 0;
    const sGameTableInfo* list = CGameTableManager::GetTableList(&count);
    for (int i = 0; i < count; ++i) {
        // Adds the table's name to a failure inside the loop, which would otherwise not tell which
        // table it was.
        SCOPED_TRACE(list[i].name);
        const LoadTable* table = tables->GetTableData(list[i].id);
        ASSERT_NE(table, nullptr);
        EXPECT_GT(table->GetColumnCount(), 1);
        EXPECT_EQ(table->GetColumnType(0), TAB_ELE_INT) << "column 0 is the id";
    }
    EXPECT_EQ(tables->GetTableData(_TABLE_UI)->GetColumnCount(), 10);
    // The three columns that the dictionary relies on: id, key and text.
    EXPECT_EQ(tables->GetTableData(_TABLE_STR)->GetColumnCount(), 3);
}

}  // namespace
