// The resource path registry: directory normalisation, registration through the platform
// listing, full paths, directory mode with its path configuration, package mode with the
// download directory, the manifest and the packaged version, and the enciphered data.
#include <gtest/gtest.h>

#include <filesystem>

#include "RespathsFixture.h"
#include "engine/res/FileUtils.h"
#include "res/ResPathManager.h"
#include "res/TextureSetManager.h"
#include "res/keys/KeyMaterial.h"

namespace {

using respaths::RecordingPlatformFiles;
using respaths::RespathsTest;

// Checks how file names are tied to directories and how the engine then loads them, in directory
// mode and in package mode. SetResMode chooses the mode first; directories are then added one by
// one with AddResPath, or Init empties the registry and fills it from the path configuration or
// from the download folder and package. Lookups go by base name, and a later registration replaces
// an earlier one. Files are written before they are registered, because a folder's listing is
// taken at that moment. The managers are shared objects, which the fixture purges after each test.
CCResPathManager* paths() { return CCResPathManager::sharedManager(); }

TEST_F(RespathsTest, DirectoriesAreNormalisedBeforeListing) {
    RecordingPlatformFiles platform;
    // The listing is a local object, so the pointer must not be used after the test body; the
    // fixture's TearDown sets it back to null before it purges the managers.
    cc::setPlatformFiles(&platform);
    // This path ends in a slash: the case that cuts off its last character expects the full path
    // back.
    const std::string writable = eng::FileUtils::shared()->writablePath();
    struct Case {
        std::string given, listed;
    };
    // Leading slashes go first, then "./", then "../", and a missing end slash is added.
    // "/./../ui/" thus shrinks to "./../ui/", "../ui/" and "ui/". A path that is nothing but one
    // such prefix stays as it is.
    const Case cases[] = {
        {"./downloads/", "downloads/"},
        {"/ui/", "ui/"},
        {"//ui", "ui/"},
        {"/", "/"},
        {"././ui/", "ui/"},
        {"../../ui/", "ui/"},
        {"/./../ui/", "ui/"},
        {".././ui/", "./ui/"},  // "./" is dropped before "../", never after
        {"./", "./"},
        {"../", "../"},
        {"ui", "ui/"},
        // The download directory is a folder on disk and stays absolute.
        {writable, writable},
        {writable.substr(0, writable.size() - 1), writable},
        {writable + "patch", writable + "patch/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Emptied for each case, so the single entry expected below belongs to this directory.
        platform.asked.clear();
        paths()->AddResPath(c.given.c_str());
        ASSERT_EQ(platform.asked.size(), 1u);
        EXPECT_EQ(platform.asked[0], c.listed);
    }
}

TEST_F(RespathsTest, ListedFilesAreRegisteredUnderTheirDirectory) {
    writeResource("downloads/hero.png", "hero bytes");
    writeResource("downloads/deeper/skip.png", "not listed");
    writeResource("ui/hero.png", "older hero");
    CCResPathManager* manager = paths();
    // Directory mode without a path configuration. Init is not called, which shows that AddResPath
    // and the lookups work without it.
    manager->SetResMode(false, "", nullptr, 0);

    manager->AddResPath("ui/");
    manager->AddResPath("./downloads/");
    EXPECT_STREQ(manager->GetResPath("hero.png"), "downloads/") << "the later directory takes the name over";
    EXPECT_EQ(manager->GetResFullPathByFileName("hero.png"), "downloads/hero.png");
    EXPECT_EQ(load("hero.png"), "hero bytes");
    EXPECT_EQ(load("any/dir/hero.png"), "hero bytes") << "lookups go by base name";
    EXPECT_FALSE(manager->IsResExist("skip.png")) << "sub-folders are not listed";
    // Both folders hold a hero.png, yet there is one entry: the second registration replaces the
    // first instead of adding to it.
    ASSERT_EQ(manager->GetResInfoCount(), 1);
    EXPECT_EQ(manager->GetResInfoByIndex(0)->fileName, "hero.png");
    EXPECT_EQ(manager->GetResInfoByIndex(1), nullptr);
    EXPECT_EQ(manager->GetResInfoByIndex(-1), nullptr);

    // Unregistered names: no directory, or the loader's full path for a name with one.
    EXPECT_EQ(manager->GetResPath("other.png"), nullptr);
    EXPECT_EQ(manager->GetResFullPathByFileName("other.png"), "other.png");
    // A backslash separates directories too, so the base name is hero.png and the registered
    // directory replaces "x".
    EXPECT_EQ(manager->GetResFullPathByFileName("x\\hero.png"), "downloads/hero.png");
    EXPECT_EQ(manager->GetResFullPathByFileName("x/other.png"), "x/other.png");
    EXPECT_EQ(manager->GetResInfoByName(nullptr), nullptr);
}

TEST_F(RespathsTest, WithoutAListingNothingIsRegistered) {
    RecordingPlatformFiles platform;
    // With available false the listing returns before it copies the answer, so a.png never reaches
    // the registry.
    platform.available = false;
    platform.answer = {"a.png"};
    cc::setPlatformFiles(&platform);
    paths()->AddResPath("ui/");
    EXPECT_TRUE(logs.contains("jni error! cannot find list method"));
    EXPECT_EQ(paths()->GetResInfoCount(), 0);
}

TEST_F(RespathsTest, DesktopListing) {
    cc::DesktopPlatformFiles desktop;
    std::vector<std::string> names;
    // Written in reverse order, so the sorted result cannot simply come from the order of
    // creation.
    writeFile("disk/b.txt", "b");
    writeFile("disk/a.txt", "a");
    writeFile("disk/sub/c.txt", "c");
    ASSERT_TRUE(desktop.list(rootDir + "/disk", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
    // A missing folder counts as a successful listing of nothing, and the names left from the call
    // before must be gone.
    ASSERT_TRUE(desktop.list(rootDir + "/nowhere/", &names));
    EXPECT_TRUE(names.empty());

    writeResource("ui/login.xml", "<ui/>");
    // A relative folder is looked up below the resource root, unlike the absolute ones above.
    ASSERT_TRUE(desktop.list("ui/", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"login.xml"}));
}

// Built on the engine fixture directly, because RespathsTest sets the resource root to a folder on
// disk and this test supplies its files as archive entries.
class ArchiveListingTest : public eng::testing::EngineFixture {};

TEST_F(ArchiveListingTest, RelativeFoldersAreArchiveEntries) {
    setArchiveEntry("assets/ui/login.xml", "<ui/>");
    setArchiveEntry("assets/ui/main.xml", "<ui/>");
    setArchiveEntry("assets/ui/deep/x.xml", "<ui/>");
    // The folder "uix" begins with the same letters as "ui", so matching must include the slash
    // after the folder name.
    setArchiveEntry("assets/uix/y.xml", "<ui/>");
    cc::DesktopPlatformFiles desktop;
    std::vector<std::string> names;
    ASSERT_TRUE(desktop.list("ui", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"login.xml", "main.xml"}));
}

TEST_F(RespathsTest, DirectoryModeReadsThePathConfiguration) {
    // The first BasePath counts and the second is passed over. Each RelativePath is appended to
    // it, giving "game/ui/" and "game/pictures/"; elements of another name, such as Other,
    // register nothing.
    writeResource("paths.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Paths><BasePath Name=\"game/\"/>"
                  "<BasePath Name=\"ignored/\"/><RelativePath Name=\"ui/\"/><Other Name=\"sound/\"/>"
                  "<RelativePath Name=\"pictures/\"/></Paths>");
    writeResource("game/ui/login.xml", "<login/>");
    writeResource("game/pictures/atlas.plist", respaths::atlasPlist({"card.png", "frame.png"}, "atlas.png"));
    writeResource("game/sound/click.ogg", "ogg");
    writeResource("ignored/ui/main.xml", "<main/>");
    CCResPathManager* manager = paths();
    manager->SetResMode(false, "paths.xml", nullptr, 0);
    ASSERT_TRUE(manager->Init());
    EXPECT_TRUE(manager->IsInited());
    EXPECT_EQ(manager->GetBasePath(), "game/");
    EXPECT_STREQ(manager->GetResPath("login.xml"), "game/ui/");
    EXPECT_FALSE(manager->IsResExist("click.ogg"));
    EXPECT_FALSE(manager->IsResExist("main.xml"));
    EXPECT_EQ(load("login.xml"), "<login/>");
    // A listed atlas is analysed where it lies.
    EXPECT_STREQ(CCTextrueSetManager::sharedManager()->GetTextrueSet("frame.png"), "game/pictures/atlas.plist");

    // Init starts from an empty registry.
    manager->AddResInfo({"stale.png", "old/"});
    ASSERT_TRUE(manager->Init());
    EXPECT_FALSE(manager->IsResExist("stale.png"));
    EXPECT_TRUE(manager->IsResExist("login.xml"));

    // A failed Init leaves an empty registry, not the entries of the successful run before it.
    manager->SetResMode(false, "missing.xml", nullptr, 0);
    EXPECT_FALSE(manager->Init());
    EXPECT_EQ(manager->GetResInfoCount(), 0);
}

TEST_F(RespathsTest, PackageModeRegistersDownloadsAndLoadsTheManifest) {
    // Keys come first: the key index is read from the loaded material, and writing the package
    // needs the key behind it.
    loadDevelopmentKeys();
    const int keyIndex = cc::keyMaterial()->packageKeyIndex();
    // The atlas list has CR LF line ends, an empty line and no final line end. Both atlases define
    // shared.png, and hero.png is also written to the download folder below, so the test can tell
    // which source wins.
    writePackage(resourceDir + "data.dat",
                 {{"version.txt", "12\n"},
                  {"ResConfig.tab",
                   "INT\tSTRING\tSTRING\tINT\tSTRING\n"
                   "# id, file, text stamp, number stamp, server folder\n"
                   "1\thero.png\tabc\t5\tpictures/\n"
                   "2\tui.plist\tdef\t6\tui/\n"},
                  {"TexturePlistCofig.txt", "ui.plist\r\n\r\nbattle.plist"},
                  {"ui.plist", respaths::atlasPlist({"a.png", "shared.png"}, "ui.png")},
                  {"battle.plist", respaths::atlasPlist({"b.png", "shared.png"}, "battle.png")},
                  {"hero.png", "packaged hero"}},
                 keyIndex);
    const std::string downloads = eng::FileUtils::shared()->writablePath();
    // The downloads must be on disk before Init, which registers what it finds there.
    writeFile("writable/hero.png", "downloaded hero");
    writeFile("writable/extra.plist", respaths::atlasPlist({"c.png"}, "extra.png"));

    CCResPathManager* manager = paths();
    // The index must be the one the package was written with, since it selects the key.
    manager->SetResMode(true, nullptr, "data.dat", keyIndex);
    EXPECT_TRUE(manager->IsPackageMode());
    EXPECT_EQ(manager->GetPackageResVersion(), 12) << "read from the package before anything is registered";
    ASSERT_TRUE(manager->Init());

    EXPECT_STREQ(manager->GetResPath("hero.png"), downloads.c_str());
    EXPECT_EQ(load("hero.png"), "downloaded hero") << "a downloaded file is read from disk";
    EXPECT_EQ(load("ui.plist").substr(0, 5), "<?xml") << "other names still come from the package";

    CCTextrueSetManager* sets = CCTextrueSetManager::sharedManager();
    EXPECT_STREQ(sets->GetTextrueSet("a.png"), "ui.plist");
    EXPECT_STREQ(sets->GetTextrueSet("shared.png"), "battle.plist") << "the atlas analysed last wins";
    // The downloaded atlas is known by its full path on disk, while atlases from the package are
    // known by bare name.
    EXPECT_STREQ(sets->GetTextrueSet("c.png"), (downloads + "extra.plist").c_str());

    const LoadTable::Row* row = manager->GetResConfigByName("ui.plist");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetId(), 2);
    // Columns count from 0: 0 is the id, 1 the file name, 2 the text stamp and 3 the number stamp.
    EXPECT_STREQ(row->GetString(2), "def");
    EXPECT_EQ(row->GetInt(3), 6);
    EXPECT_EQ(manager->GetResConfigByName("nothing.png"), nullptr);
    // The line of column types and the line starting with # are not counted as rows.
    EXPECT_EQ(manager->GetResConfigTable().GetRowCount(), 2);
}

TEST_F(RespathsTest, MissingVersionAndManifestGiveZeroAndNothing) {
    CCResPathManager* manager = paths();
    manager->SetResMode(false, "", nullptr, 0);
    EXPECT_EQ(manager->GetPackageResVersion(), 0);
    EXPECT_FALSE(manager->LoadResConfigTab());
    EXPECT_EQ(manager->GetResConfigByName("hero.png"), nullptr);
    writeResource("version.txt", "31");
    // The earlier answer of 0 is not remembered: the file is looked for again and now gives 31.
    EXPECT_EQ(manager->GetPackageResVersion(), 31);
}

TEST_F(RespathsTest, PurgingTheManagerHandsTheEngineItsDefaultLoader) {
    paths()->SetResMode(false, "", nullptr, 0);
    EXPECT_EQ(eng::FileUtils::shared()->fileSource(), &paths()->GetFileSource());
    CCResPathManager::purgeManager();
    // The purged manager's file source must not stay with the engine, which would otherwise read
    // through an object that is gone.
    EXPECT_NE(eng::FileUtils::shared()->fileSource(), nullptr);
    writeResource("still.txt", "readable");
    EXPECT_EQ(load("still.txt"), "readable");
}

TEST_F(RespathsTest, EncipheredResourceData) {
    loadDevelopmentKeys();
    const auto& configs = cc::keyMaterial()->encryptConfigs();
    ASSERT_FALSE(configs.empty());
    // The id is taken from the loaded keys, so the test does not depend on a particular number;
    // adding 1000 gives an id expected to be unknown.
    const int id = configs[0].id;
    ASSERT_EQ(CCResPathManager::GetEncryptConfig(id), &configs[0]);
    EXPECT_EQ(CCResPathManager::GetEncryptConfig(id + 1000), nullptr);

    const std::string plain(300, 'x');
    const auto* bytes = reinterpret_cast<const unsigned char*>(plain.data());
    CCFileTempData sealed = CCResPathManager::GetEncryptedFileData(bytes, unsigned(plain.size()), id);
    // Fatal, because the lines below build strings from this buffer and must not do so from null.
    ASSERT_NE(sealed.getBuffer(), nullptr);
    EXPECT_NE(std::string(reinterpret_cast<char*>(sealed.getBuffer()), sealed.getSize()), plain);

    CCFileTempData opened = CCResPathManager::GetDecryptedFileData(sealed.getBuffer(), unsigned(sealed.getSize()), id);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(opened.getBuffer()), opened.getSize()), plain);

    // The same sealed bytes go through a file, so the overload that takes a name must give the
    // same text as the one that takes a buffer.
    writeResource("sealed.bin", std::string(reinterpret_cast<char*>(sealed.getBuffer()), sealed.getSize()));
    CCFileTempData fromFile = CCResPathManager::GetDecryptedFileData("sealed.bin", id);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fromFile.getBuffer()), fromFile.getSize()), plain);

    // Empty holders: unknown configuration, empty input, missing or empty file, a frame
    // that does not decipher.
    writeResource("empty.bin", "");
    EXPECT_EQ(CCResPathManager::GetEncryptedFileData(bytes, unsigned(plain.size()), id + 1000).getBuffer(), nullptr);
    EXPECT_EQ(CCResPathManager::GetEncryptedFileData(bytes, 0, id).getBuffer(), nullptr);
    EXPECT_EQ(CCResPathManager::GetDecryptedFileData(sealed.getBuffer(), unsigned(sealed.getSize()), id + 1000)
                  .getBuffer(),
              nullptr);
    EXPECT_EQ(CCResPathManager::GetDecryptedFileData("missing.bin", id).getBuffer(), nullptr);
    EXPECT_EQ(CCResPathManager::GetDecryptedFileData("empty.bin", id).getSize(), 0u);
    EXPECT_EQ(CCResPathManager::GetDecryptedFileData(bytes, 3, id).getBuffer(), nullptr);
}

}  // namespace
