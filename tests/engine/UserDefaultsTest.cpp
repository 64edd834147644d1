/*
 * Settings are written through the shared store, flushed to an XML file in the writable directory
 * and read back after a simulated restart, which shows that the values came from disk. Damaged
 * input and a failed write are covered too.
 */
#include "engine/core/Services.h"
#include "engine/res/UserDefaults.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using eng::UserDefaults;

class UserDefaultsTest : public eng::testing::EngineFixture {
protected:
    // What a restart does: every singleton goes, the same writable directory comes back.
    void restart() {
        // The services are copied before the reset so that the same ones can be installed again.
        // Store pointers fetched earlier must not be used afterwards.
        eng::Services s = eng::services();
        eng::resetAllForTests();
        eng::installServices(s);
    }
};

// Covers the value types along with text that XML makes awkward: markup characters, quotes, a line
// break, and bytes that aren't valid UTF-8, both in a value and in a key.
TEST_F(UserDefaultsTest, ValuesSurviveARestartAfterFlush) {
    UserDefaults* store = UserDefaults::shared();
    EXPECT_EQ(store->getIntegerForKey("IsFirstInit", 0), 0);
    store->setIntegerForKey("IsFirstInit", 1);
    store->setBoolForKey("BgMusicEnable", true);
    store->setStringForKey("Account", "a <b> & \"c\"\nline two");
    store->setStringForKey("Nick", std::string("\xD5\xC5\xC8\xFD"));  // GBK bytes
    store->setStringForKey(std::string("gbk\xB0\xA1key"), "v");
    store->setDoubleForKey("Volume", 0.1);
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(std::filesystem::exists(writableDir + "UserDefault.xml"));
    // The temporary file must be gone after a successful flush.
    EXPECT_FALSE(std::filesystem::exists(writableDir + "UserDefault.xml.tmp"));

    restart();
    store = UserDefaults::shared();
    EXPECT_EQ(store->getIntegerForKey("IsFirstInit", 0), 1);
    EXPECT_TRUE(store->getBoolForKey("BgMusicEnable", false));
    EXPECT_EQ(store->getStringForKey("Account"), "a <b> & \"c\"\nline two");
    EXPECT_EQ(store->getStringForKey("Nick"), std::string("\xD5\xC5\xC8\xFD"));
    EXPECT_EQ(store->getStringForKey(std::string("gbk\xB0\xA1key")), "v");
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("Volume"), 0.1);
    EXPECT_EQ(store->getStringForKey("Missing", "dflt"), "dflt");
}

// The file breaks off inside a closing tag. Even the entry read before the break is dropped, so
// "a" gives the default -1.
TEST_F(UserDefaultsTest, DamagedFileStartsEmptyAndIsReplacedWhole) {
    writeFile("writable/UserDefault.xml", "<userDefaults><entry key=\"a\">1</entr");
    UserDefaults* store = UserDefaults::shared();
    EXPECT_EQ(store->getIntegerForKey("a", -1), -1);
    EXPECT_TRUE(logs.contains("damaged"));
    store->setIntegerForKey("b", 2);
    ASSERT_TRUE(store->flush());
    restart();
    EXPECT_EQ(UserDefaults::shared()->getIntegerForKey("b"), 2);
}

// A flush that can't write its temporary file returns false and leaves the earlier file as it was.
TEST_F(UserDefaultsTest, FailedWriteKeepsTheOldFile) {
    UserDefaults* store = UserDefaults::shared();
    store->setIntegerForKey("kept", 1);
    ASSERT_TRUE(store->flush());
    // A directory where the temporary file should go makes the write fail.
    std::filesystem::create_directory(writableDir + "UserDefault.xml.tmp");
    store->setIntegerForKey("kept", 2);
    EXPECT_FALSE(store->flush());
    std::filesystem::remove(writableDir + "UserDefault.xml.tmp");
    // Reads the disk itself, because the store has already been given 2; the file must still hold
    // 1.
    std::string onDisk = readDisk(writableDir + "UserDefault.xml");
    EXPECT_NE(onDisk.find(">1<"), std::string::npos) << onDisk;
}

}  // namespace
