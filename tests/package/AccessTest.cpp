// The package access layer: the package key, the slot table, the one-shot operations, the
// game's file source (package mode with its working copy and marker, the archive fallback,
// absolute paths, base-name lookup) and the buffer holders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PackageTestKit.h"
#include "app/NativeInit.h"
#include "engine/res/FileUtils.h"
#include "engine/testing/EngineFixture.h"
#include "res/FileData.h"
#include "res/PackageAccess.h"
#include "res/PackageFileSource.h"
#include "res/ResPathManager.h"
#include "res/keys/KeyMaterial.h"
#include "res/package/vxpk.h"

using pkgtest::Bytes;

namespace {

// The key index used by most tests. It also appears in the name of the marker file, 37flag.txt.
constexpr int kIndex = 37;

// Loads the keys again if they have gone since the last call, so the flag alone is not enough. A
// failing ASSERT here returns from this helper only; the calling SetUp carries on.
void loadDevelopmentKeys() {
    static bool loaded = false;
    if (loaded && cc::keyMaterial()) return;
    std::string error;
    ASSERT_TRUE(cc::loadKeyMaterial(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys", &error))
        << error;
    loaded = true;
}

struct Entry {
    std::string name;
    Bytes data;
    // Stored as given. The values used here are 0x101010 for compressed and encrypted, 0x101000
    // for compressed only, 0x100010 for encrypted only and 0 for plain, as the table in
    // OneShotOperations shows.
    uint32_t flags;
};

// A package written by the library with the key of `keyIndex`.
void writePackage(const std::string& path, const std::vector<Entry>& entries, int keyIndex = kIndex) {
    uint32_t key[4];
    ASSERT_TRUE(getPackagekey(keyIndex, key));
    vxpk_package* package = nullptr;
    ASSERT_EQ(vxpk_package_alloc(&package, key), VXPK_SUCCESS);
    int n = 0;
    for (const Entry& e : entries) {
        // The library adds entities from files, so each entry is first written beside the package
        // as .src0, .src1 and so on. The name inside the package comes from the entry, not from
        // this path.
        std::string src = path + ".src" + std::to_string(n++);
        pkgtest::writeFile(src, e.data);
        vxpk_entity* entity = nullptr;
        ASSERT_EQ(vxpk_package_add_file(package, src.c_str(), e.name.c_str(), &entity), VXPK_SUCCESS);
        // Flags are set before the save, which writes the package in the form they ask for.
        vxpk_entity_set_flag(entity, e.flags);
    }
    ASSERT_EQ(vxpk_package_save(package, path.c_str(), 1), VXPK_SUCCESS);
    vxpk_package_close(package);
}

// The slot table is global. Closing all slots after each test lets the next one start with slot 0
// free, which some tests rely on, and skipping the save leaves the files as they are.
class SlotTest : public ::testing::Test {
protected:
    void SetUp() override { loadDevelopmentKeys(); }
    void TearDown() override { cc::packageCloseAllWithoutSaving(); }
    pkgtest::TempDir dir;
};

TEST_F(SlotTest, PackageKeyIsTheDecimalEntriesOfTheIndex) {
    const cc::KeyMaterial* keys = cc::keyMaterial();
    ASSERT_NE(keys, nullptr);
    uint32_t key[4], wrapped[4];
    ASSERT_TRUE(getPackagekey(5, key));
    // The entries are decimal text. They are parsed as 64-bit numbers because a 32-bit unsigned
    // key word can exceed the range of int.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(key[t], uint32_t(std::atoll(keys->packageKeyEntry(t, 5)))) << t;
    // The index wraps at 512, so 517 gives the same key as 5, while the neighbouring index 6 gives
    // another.
    ASSERT_TRUE(getPackagekey(512 + 5, wrapped));
    EXPECT_EQ(std::vector<uint32_t>(key, key + 4), std::vector<uint32_t>(wrapped, wrapped + 4));
    ASSERT_TRUE(getPackagekey(6, wrapped));
    EXPECT_NE(std::vector<uint32_t>(key, key + 4), std::vector<uint32_t>(wrapped, wrapped + 4));
}

// A slot belongs to the pair of path and key index: the same pair returns the same slot, another
// index takes a new one. Opening succeeds even when the file is missing or the key is wrong, so a
// slot number of 0 or more does not prove that a package is there.
TEST_F(SlotTest, SlotsAreSharedByPathAndKeyIndexUpToTwenty) {
    std::string path = dir.file("a.dat");
    writePackage(path, {{"a.txt", {1, 2, 3}, 0}});
    int first = packageOpen(path.c_str(), kIndex);
    ASSERT_GE(first, 0);
    EXPECT_EQ(packageOpen(path.c_str(), kIndex), first);
    int second = packageOpen(path.c_str(), kIndex + 1);
    EXPECT_GE(second, 0);
    EXPECT_NE(second, first);
    // The wrong key left its slot in use with no package: every entity is absent.
    EXPECT_TRUE(packageHaveFile(first, "a.txt"));
    EXPECT_FALSE(packageHaveFile(second, "a.txt"));
    // Two slots are taken already, so starting at 2 fills the table exactly and the next open has
    // to fail.
    for (int i = 2; i < kPackageSlots; ++i)
        EXPECT_GE(packageOpen(dir.file("missing" + std::to_string(i)).c_str(), kIndex), 0) << i;
    EXPECT_EQ(packageOpen(dir.file("one-too-many").c_str(), kIndex), -1);
    // This slot was returned by two opens, yet one close frees it: opens are not counted. The next
    // open takes the freed number.
    EXPECT_TRUE(packageClose(first));
    EXPECT_EQ(packageOpen(dir.file("now-fits").c_str(), kIndex), first);
}

TEST_F(SlotTest, PathLengthLimit) {
    // The slash and kPackagePathSize - 2 letters make kPackagePathSize - 1 characters, the most
    // that leaves room for the terminating zero. One more letter is refused.
    std::string longest = "/" + std::string(kPackagePathSize - 2, 'p');
    EXPECT_GE(packageOpen(longest.c_str(), kIndex), 0);
    EXPECT_EQ(packageOpen((longest + "p").c_str(), kIndex), -1);
    EXPECT_EQ(packageOpen(nullptr, kIndex), -1);
}

TEST_F(SlotTest, BadSlotNumbersAreRefused) {
    std::string path = dir.file("a.dat");
    writePackage(path, {{"a.txt", {1}, 0}});
    ASSERT_EQ(packageOpen(path.c_str(), kIndex), 0);
    std::string src = dir.file("src");
    pkgtest::writeFile(src, {1});
    uint32_t size = 0;
    // Slot 0 is the only open one, so the three numbers are one below the range, one just past it
    // and one inside it that is not in use.
    for (int slot : {-1, kPackageSlots, 1}) {
        EXPECT_FALSE(packageHaveFile(slot, "a.txt")) << slot;
        EXPECT_FALSE(packageReadFile(slot, "a.txt", nullptr, &size)) << slot;
        EXPECT_FALSE(packageDeleteFile(slot, "a.txt")) << slot;
        EXPECT_FALSE(packageWriteFile(slot, "b.txt", src.c_str())) << slot;
        EXPECT_FALSE(packageClose(slot)) << slot;
    }
}

TEST_F(SlotTest, ReadWriteDeleteAndCloseSaves) {
    std::string path = dir.file("a.dat");
    Bytes text = pkgtest::scriptText(700);
    writePackage(path, {{"a.txt", text, 0x101010}, {"b.txt", {9}, 0}});
    int slot = packageOpen(path.c_str(), kIndex);
    uint32_t size = 0;
    ASSERT_TRUE(packageReadFile(slot, "A.TXT", nullptr, &size));
    EXPECT_EQ(size, 700u);
    Bytes out(size);
    ASSERT_TRUE(packageReadFile(slot, "a.txt", out.data(), &size));
    EXPECT_EQ(out, text);
    EXPECT_FALSE(packageReadFile(slot, "c.txt", nullptr, &size));

    std::string src = dir.file("src");
    pkgtest::writeFile(src, pkgtest::scriptText(300));
    EXPECT_TRUE(packageWriteFile(slot, "c.txt", src.c_str()));
    EXPECT_FALSE(packageWriteFile(slot, "C.txt", src.c_str()));
    EXPECT_TRUE(packageDeleteFile(slot, "b.txt"));
    EXPECT_FALSE(packageDeleteFile(slot, "b.txt"));
    EXPECT_TRUE(packageClose(slot));

    uint32_t key[4];
    getPackagekey(kIndex, key);
    // Opening the file with the library, past the slot layer, shows what closing wrote to disk.
    // Two entities remain: a.txt and the added c.txt, with b.txt gone.
    vxpk_package* package = vxpk_package_open(path.c_str(), key);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->entity_count, 2u);
    vxpk_entity* c = vxpk_package_get_entity(package, "c.txt");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->flags, 0u);  // written plain
    EXPECT_EQ(vxpk_package_get_entity(package, "b.txt"), nullptr);
    vxpk_package_close(package);
}

TEST_F(SlotTest, ReadFailsWhenDecodingFails) {
    uint32_t key[4];
    getPackagekey(kIndex, key);
    std::string path = dir.file("bad.dat");
    // The entity is marked compressed and claims 300 bytes, but its 40 stored bytes are random.
    // The size query answers from the table and succeeds; only the read into a buffer tries to
    // decode, and fails. A successful size query is thus no promise that the data can be read.
    pkgtest::writeFile(path, pkgtest::buildPackage(27, {{"bad.lua", pkgtest::randomBytes(40, 1), 300, 0x101000, 0}}, key));
    int slot = packageOpen(path.c_str(), kIndex);
    uint32_t size = 0;
    Bytes out(300);
    EXPECT_TRUE(packageReadFile(slot, "bad.lua", nullptr, &size));
    EXPECT_EQ(size, 300u);
    EXPECT_FALSE(packageReadFile(slot, "bad.lua", out.data(), &size));
}

// These calls take a path and a key index instead of a slot, so each works without a package
// opened beforehand.
TEST_F(SlotTest, OneShotOperations) {
    std::string path = dir.file("tool.dat");
    int index = -1;
    // Creating picks the key index itself, from 0 to 511, and hands it back; without it the
    // package cannot be opened later. The second call returns 0 and must leave the index usable,
    // since the rest of the test goes on with it.
    ASSERT_EQ(packageCreate(path.c_str(), &index), 1);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 512);
    EXPECT_EQ(packageCreate(path.c_str(), &index), 0) << "an existing package is kept";

    std::string src = dir.file("src");
    Bytes text = pkgtest::scriptText(2000);
    pkgtest::writeFile(src, text);
    const struct {
        const char* name;
        bool compress, encrypt;
        uint32_t flags;
    } adds[] = {{"both", true, true, 0x101010}, {"zip", true, false, 0x101000},
                {"cipher", false, true, 0x100010}, {"plain", false, false, 0}};
    for (const auto& a : adds) ASSERT_TRUE(packageAddFile(path.c_str(), a.name, src.c_str(), a.compress, a.encrypt, index));
    // Adding under an existing name is refused rather than replacing the entity.
    EXPECT_FALSE(packageAddFile(path.c_str(), "plain", src.c_str(), false, false, index));

    uint32_t key[4];
    getPackagekey(index, key);
    vxpk_package* package = vxpk_package_open(path.c_str(), key);
    ASSERT_NE(package, nullptr);
    for (const auto& a : adds) EXPECT_EQ(vxpk_package_get_entity(package, a.name)->flags, a.flags) << a.name;
    vxpk_package_close(package);

    uint32_t size = 0;
    EXPECT_TRUE(packageOpenFile(path.c_str(), "both", index, nullptr, &size));
    EXPECT_EQ(size, 2000u);
    Bytes out(size);
    EXPECT_TRUE(packageOpenFile(path.c_str(), "both", index, out.data(), &size));
    EXPECT_EQ(out, text);
    EXPECT_TRUE(packageIsExistFile(path.c_str(), "zip", index));
    // The remainder keeps the neighbouring index in range when 511 was picked. With the wrong key
    // the file counts as absent, not as an error.
    EXPECT_FALSE(packageIsExistFile(path.c_str(), "zip", (index + 1) % 512));
    EXPECT_TRUE(packageRemoveFile(path.c_str(), "zip", index));
    EXPECT_FALSE(packageRemoveFile(path.c_str(), "zip", index));
    EXPECT_FALSE(packageIsExistFile(path.c_str(), "zip", index));
}

// Runs the game's file source in place of the engine's own, in package mode with data.dat as the
// package. The tests fill the archive and look at what a load returns and which files it leaves in
// the writable directory.
class LoaderTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        loadDevelopmentKeys();
        CCResPathManager::sharedManager()->SetResMode(true, nullptr, "data.dat", kIndex);
        eng::FileUtils::shared()->setFileSource(&source);
    }
    void TearDown() override {
        // The shared FileUtils holds a pointer to the source member, so it has to be detached
        // before the fixture is destroyed. The open slots are dropped before the engine goes down.
        eng::FileUtils::shared()->setFileSource(nullptr);
        cc::packageCloseAllWithoutSaving();
        cardcore_reset();
        EngineFixture::TearDown();
    }

    void archivePackage(const std::vector<Entry>& entries) {
        std::string built = rootDir + "/built.dat";
        // A test may call this twice; removing the earlier file makes the second package start
        // from nothing.
        std::filesystem::remove(built);
        writePackage(built, entries);
        setArchiveEntry("assets/data.dat", readDisk(built));
    }

    std::string load(const std::string& name) {
        std::size_t size = 0;
        unsigned char* data = eng::FileUtils::shared()->getFileData(name, "rb", &size);
        // A marker text keeps a failed load apart from an empty file, which gives an empty string.
        if (!data) return "<null>";
        std::string out(reinterpret_cast<char*>(data), size);
        // The buffer returned by getFileData belongs to the caller and was allocated as an array.
        delete[] data;
        return out;
    }

    static Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

    cc::PackageFileSource source;
};

// The first load copies the package out of the archive into the writable directory and leaves the
// marker beside it. Entities are found by the part after the last separator, forward or backward
// slash, so assets/scripts\main.lua becomes main.lua.
TEST_F(LoaderTest, PackageModeReadsEntitiesByBaseName) {
    archivePackage({{"login.xml", bytes("<ui/>"), 0x101010}, {"main.lua", bytes("print(1)"), 0x100010}});
    EXPECT_EQ(load("ui/login.xml"), "<ui/>");
    EXPECT_EQ(load("assets/scripts\\main.lua"), "print(1)");
    EXPECT_TRUE(eng::FileUtils::fileExists(writableDir + "data.dat"));
    EXPECT_TRUE(eng::FileUtils::fileExists(writableDir + "37flag.txt"));
    EXPECT_EQ(source.workingCopyPath(), writableDir + "data.dat");
    EXPECT_GE(source.packageSlot(), 0);
    // Not in the package: the archive answers.
    setArchiveEntry("assets/only/archive.txt", "from the archive");
    EXPECT_EQ(load("only/archive.txt"), "from the archive");
    EXPECT_EQ(load("nowhere.txt"), "<null>");
    // Only nowhere.txt, which neither the package nor the archive has, brings up the box; a file
    // found in the archive does not.
    EXPECT_EQ(boxes.count("Notification"), 1);
}

TEST_F(LoaderTest, StaleWorkingCopyIsReplacedOnceThenKept) {
    archivePackage({{"a.txt", bytes("new build"), 0}});
    std::string copy = writableDir + "data.dat";
    // A working copy without its marker is treated as left over from another build and is replaced
    // by the one in the archive. Once the marker exists, the copy wins over a newer archive, and
    // the check for .part shows that no temporary file remains.
    writePackage(copy, {{"a.txt", bytes("old build"), 0}});
    ASSERT_FALSE(eng::FileUtils::fileExists(writableDir + "37flag.txt"));

    EXPECT_EQ(load("a.txt"), "new build");
    EXPECT_TRUE(eng::FileUtils::fileExists(writableDir + "37flag.txt"));
    // With the marker present the copy is used as it is, whatever the archive now holds.
    archivePackage({{"a.txt", bytes("newer still"), 0}});
    EXPECT_EQ(load("a.txt"), "new build");
    EXPECT_FALSE(eng::FileUtils::fileExists(copy + ".part"));
}

// The archive has a.txt but no data.dat. Without a package to copy the load fails outright and
// does not fall back to the plain entry, unlike the tests below, where a package was copied but
// could not be used.
TEST_F(LoaderTest, MissingPackageLeavesNothingBehind) {
    setArchiveEntry("assets/a.txt", "archive");
    EXPECT_EQ(load("a.txt"), "<null>");
    EXPECT_FALSE(eng::FileUtils::fileExists(writableDir + "data.dat"));
    EXPECT_FALSE(eng::FileUtils::fileExists(writableDir + "data.dat.part"));
    EXPECT_FALSE(eng::FileUtils::fileExists(writableDir + "37flag.txt"));
}

TEST_F(LoaderTest, AbsolutePathsNeverTouchThePackage) {
    std::string file = writeFile("disk/abs.txt", "on disk");
    EXPECT_EQ(load(file), "on disk");
    // A slot of -1 shows that the package was never opened, and the missing data.dat that no
    // working copy was made.
    EXPECT_EQ(source.packageSlot(), -1);
    EXPECT_FALSE(eng::FileUtils::fileExists(writableDir + "data.dat"));
}

// The entity exists but cannot be decoded. The first load has nothing to fall back on; the second
// succeeds once the archive holds the name, so the earlier failure is not remembered.
TEST_F(LoaderTest, UndecodableEntityFallsBackToTheArchive) {
    uint32_t key[4];
    getPackagekey(kIndex, key);
    Bytes broken = pkgtest::buildPackage(27, {{"bad.lua", pkgtest::randomBytes(40, 1), 300, 0x101000, 0}}, key);
    setArchiveEntry("assets/data.dat", std::string(broken.begin(), broken.end()));
    EXPECT_EQ(load("bad.lua"), "<null>");
    setArchiveEntry("assets/bad.lua", "archive copy");
    EXPECT_EQ(load("bad.lua"), "archive copy");
}

// The game's loader sizes its buffer by the entity, so a forged size must never reach it:
// a forged table refuses the package, stored bytes past the file are not read. Either way
// the archive answers.
TEST_F(LoaderTest, ForgedTableFallsBackToTheArchive) {
    uint32_t key[4];
    getPackagekey(kIndex, key);
    // The table claims 0xF0000000 bytes for an entity with 10 stored ones. Allocating by that
    // number would ask for nearly 4 GB.
    Bytes package = pkgtest::buildPackage(27, {{"forged.lua", Bytes(10, 7), 0xF0000000u, 0, 0}}, key);
    setArchiveEntry("assets/data.dat", std::string(package.begin(), package.end()));
    setArchiveEntry("assets/forged.lua", "archive copy");
    EXPECT_EQ(load("forged.lua"), "archive copy");
}

TEST_F(LoaderTest, StoredBytesPastTheFileFallBackToTheArchive) {
    uint32_t key[4];
    getPackagekey(kIndex, key);
    Bytes package =
        pkgtest::buildPackage(27, {{"beyond.lua", Bytes(10, 7), 0xF0000000u, 0, 0, 0xF0000000u}}, key);
    setArchiveEntry("assets/data.dat", std::string(package.begin(), package.end()));
    setArchiveEntry("assets/beyond.lua", "archive copy");
    EXPECT_EQ(load("beyond.lua"), "archive copy");
    uint32_t size = 0;
    // Here the package opens and the entity is listed, yet even the size query fails. The loader
    // therefore gets no size to allocate by.
    EXPECT_TRUE(packageHaveFile(source.packageSlot(), "beyond.lua"));
    EXPECT_FALSE(packageReadFile(source.packageSlot(), "beyond.lua", nullptr, &size));
}

// In directory mode no package is copied or opened, and the archive is read with or without the
// assets/ prefix in the name.
TEST_F(LoaderTest, DirectoryModeAndKnownDirectories) {
    CCResPathManager::sharedManager()->SetResMode(false, "", nullptr, 0);
    eng::FileUtils::shared()->setFileSource(&source);
    setArchiveEntry("assets/ui/x.txt", "archived");
    EXPECT_EQ(load("assets/ui/x.txt"), "archived");
    EXPECT_EQ(load("ui/x.txt"), "archived");
    EXPECT_FALSE(eng::FileUtils::fileExists(writableDir + "data.dat"));

    // A base name the resource paths know is read from its directory.
    std::string file = writeFile("downloads/fresh.png", "downloaded");
    std::string downloads = rootDir + "/downloads/";
    // The entry pairs a base name with a directory, given with its trailing slash. Any leading
    // directory in the request is dropped: textures/fresh.png is read from downloads/fresh.png,
    // while an unknown name comes back unchanged.
    CCResPathManager::sharedManager()->AddResInfo({"fresh.png", downloads});
    EXPECT_EQ(source.fullPath("textures/fresh.png"), file);
    EXPECT_EQ(load("textures/fresh.png"), "downloaded");
    EXPECT_EQ(source.fullPath("textures/other.png"), "textures/other.png");
}

// A holder for a file that cannot be loaded is still usable and reports a null buffer with size 0,
// so callers must check before reading.
TEST_F(LoaderTest, FileDataHoldsTheLoaderResult) {
    archivePackage({{"t.txt", bytes("held"), 0}});
    {
        CCFileData data("t.txt", "rb");
        ASSERT_NE(data.getBuffer(), nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data.getBuffer()), data.getSize()), "held");
    }
    CCFileData missing("none.txt", "rb");
    EXPECT_EQ(missing.getBuffer(), nullptr);
    EXPECT_EQ(missing.getSize(), 0u);
    CCFileTempData temp(new unsigned char[3]{1, 2, 3}, 3);
    EXPECT_EQ(temp.getSize(), 3u);
    EXPECT_EQ(temp.getBuffer()[2], 3);
}

}  // namespace
