/*
 * Checks how a resource name becomes bytes: from disk, from the zip archive, from a resource
 * folder, or from a source that a test installs itself. The fixture supplies an archive, a
 * temporary folder, a log and a recorder for message boxes, and tests change the routing through
 * the installed services or setFileSource. Buffers handed back belong to the caller and are freed
 * with delete[]. The last tests cover the writable folder and the zip reader's refusal of damaged
 * input.
 */
#include "engine/core/Services.h"
#include "engine/res/FileUtils.h"
#include "engine/res/ZipArchive.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using eng::FileUtils;

// Reads a name through FileUtils; "<null>" when the read failed.
std::string read(const std::string& name) {
    // The odd starting value shows whether a failed read sets the size to 0. If it did not, the
    // second text comes back and the comparison with "<null>" fails.
    std::size_t size = 12345;
    unsigned char* data = FileUtils::shared()->getFileData(name, "rb", &size);
    if (!data) return size == 0 ? "<null>" : "<null, size not cleared>";
    // Built from pointer and length, so zero bytes inside the data are kept and an empty file
    // gives an empty string.
    std::string text(reinterpret_cast<char*>(data), size);
    delete[] data;
    return text;
}

class FileUtilsTest : public eng::testing::EngineFixture {};

TEST_F(FileUtilsTest, DefaultSourceReadsDiskForAbsolutePathsAndTheArchiveOtherwise) {
    std::string onDisk = writeFile("files/level.txt", "from disk");
    // Entries are stored under "assets/" while callers leave that prefix out. The full path of an
    // archive name is the name itself, without the prefix.
    setArchiveEntry("assets/ui/login.xml", "from archive");
    setArchiveEntry("assets/empty.txt", "");
    EXPECT_EQ(read(onDisk), "from disk");
    EXPECT_EQ(read("ui/login.xml"), "from archive");
    EXPECT_EQ(read("empty.txt"), "") << "an empty file is data, not a failure";
    EXPECT_EQ(read("UI/LOGIN.XML"), "<null>") << "entry names are case-sensitive";
    EXPECT_EQ(FileUtils::shared()->fullPathFromRelativePath("ui/login.xml"), "ui/login.xml");
    EXPECT_EQ(FileUtils::shared()->fullPathFromRelativePath(onDisk), onDisk);
}

// Disk files are read at the size the file reports, with a zero byte past the end; a file
// that reports no size (one of /proc) is read whole all the same; a folder or a missing
// file is no data.
TEST_F(FileUtilsTest, DiskReadsWholeFilesOfEverySize) {
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65536), std::size_t(200001)}) {
        std::string text(size, 'x');
        // The pattern repeats every 23 bytes, which does not divide the larger sizes: 65536 leaves
        // 9 over. A block read twice or put at the wrong place would therefore be out of step and
        // show up.
        for (std::size_t i = 0; i < size; ++i) text[i] = char('a' + i % 23);
        const std::string path = writeFile("disk/" + std::to_string(size) + ".bin", text);
        std::size_t got = 12345;
        unsigned char* data = FileUtils::readDiskFile(path, &got);
        ASSERT_NE(data, nullptr) << size;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), got), text);
        // This reads one byte past the reported size. That is within the buffer, because the
        // reader allocates room for the closing zero and leaves it out of the size.
        EXPECT_EQ(data[got], 0);
        delete[] data;
    }
    std::size_t got = 0;
    unsigned char* status = FileUtils::readDiskFile("/proc/self/status", &got);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(std::string(reinterpret_cast<char*>(status), got).find("Name:"), std::string::npos);
    delete[] status;
    got = 7;
    // The parent of a file just written is sure to be an existing folder, so this checks the
    // folder case and not a missing path. The 7 set before it must be cleared to 0.
    EXPECT_EQ(FileUtils::readDiskFile(std::filesystem::path(writeFile("disk/f.txt", "f")).parent_path().string(), &got),
              nullptr);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(FileUtils::readDiskFile("/nonexistent/cardcore/file", &got), nullptr);
}

TEST(FileUtilsPaths, DirectoryOfKeepsTheFolderAndItsSeparator) {
    // Both kinds of slash count as separators, and the result keeps the last one so that a file
    // name can be appended directly. A path without a separator gives an empty folder.
    const std::pair<const char*, const char*> cases[] = {
        {"ui/fonts/score.fnt", "ui/fonts/"}, {"score.fnt", ""}, {"/abs/fx.plist", "/abs/"},
        {"win\\atlas.plist", "win\\"},     {"ui/", "ui/"},        {"", ""},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(FileUtils::directoryOf(path), folder) << path;
}

TEST_F(FileUtilsTest, ResourceRootStandsInForTheArchive) {
    std::string root = rootDir + "/res";
    writeFile("res/scripts/main.lua", "print(1)");
    // The same name exists in both places with different text, so the content read shows which one
    // answered. The folder holds no "assets" level, as that prefix belongs to the archive.
    setArchiveEntry("assets/scripts/main.lua", "archive copy");
    // Services are changed by copying the current set, altering one field and installing it again,
    // which leaves the fixture's other services in place.
    eng::Services s = eng::services();
    s.resourceRoot = root;
    eng::installServices(s);
    EXPECT_EQ(FileUtils::shared()->fullPathFromRelativePath("scripts/main.lua"), root + "/scripts/main.lua");
    EXPECT_EQ(read("scripts/main.lua"), "print(1)");
}

TEST_F(FileUtilsTest, FailureShowsTheNotificationBoxUnlessSwitchedOff) {
    EXPECT_EQ(read("missing.png"), "<null>");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Notification");
    EXPECT_EQ(boxes.boxes[0].text, "Get data from file(missing.png) failed!");
    EXPECT_TRUE(logs.contains("missing.png"));
    FileUtils::shared()->setPopupNotify(false);
    EXPECT_FALSE(FileUtils::shared()->isPopupNotify());
    EXPECT_EQ(read("missing.png"), "<null>");
    // Still one box, the one from the first failure: the second read failed in the same way but
    // showed nothing.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // The cast makes the null a C string pointer. A null name together with a null size pointer
    // must give null.
    EXPECT_EQ(FileUtils::shared()->getFileData(static_cast<const char*>(nullptr), "rb", nullptr), nullptr);
}

TEST_F(FileUtilsTest, InstalledSourceAnswersEveryRead) {
    // The data this source returns is the full path it was given. Reading "pkg:a.lua" back thus
    // proves that fullPath ran first and that its result was passed on to getFileData.
    struct Upper : eng::FileSource {
        std::string fullPath(const std::string& name) override { return "pkg:" + name; }
        unsigned char* getFileData(const std::string& full, const char* mode, std::size_t* size) override {
            lastMode = mode;
            // Allocated with new[] because the test, as the caller, frees it with delete[].
            auto* buffer = new unsigned char[full.size()];
            std::copy(full.begin(), full.end(), buffer);
            *size = full.size();
            return buffer;
        }
        std::string lastMode;
    } source;
    FileUtils::shared()->setFileSource(&source);
    EXPECT_EQ(FileUtils::shared()->fullPathFromRelativePath("a.lua"), "pkg:a.lua");
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData("a.lua", "rt", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "pkg:a.lua");
    EXPECT_EQ(source.lastMode, "rt");
    delete[] data;
    // The source is a local object, so its pointer has to be taken out before the test returns. A
    // null brings back the default source, which has no a.lua.
    FileUtils::shared()->setFileSource(nullptr);
    EXPECT_EQ(read("a.lua"), "<null>");
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists) {
    std::string path = FileUtils::shared()->writablePath();
    EXPECT_EQ(path, writableDir);
    eng::Services s = eng::services();
    // Given without a closing slash and with two folder levels that do not exist yet. The returned
    // path gains the slash, and both levels are on disk afterwards.
    s.writableDir = rootDir + "/nested/dir";
    eng::installServices(s);
    EXPECT_EQ(FileUtils::shared()->writablePath(), rootDir + "/nested/dir/");
    EXPECT_TRUE(std::filesystem::is_directory(rootDir + "/nested/dir"));
}

TEST_F(FileUtilsTest, ZipReaderRejectsDamagedArchivesAndEntries) {
    setArchiveEntry("assets/data.dat", std::string(5000, 'x'));
    std::size_t size = 0;
    unsigned char* whole = FileUtils::shared()->getFileDataFromZip(archivePath, "assets/data.dat", &size);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(size, 5000u);
    delete[] whole;

    auto zip = eng::ZipArchive::open(archivePath);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->entryNames(), std::vector<std::string>{"assets/data.dat"});
    EXPECT_TRUE(zip->hasEntry("assets/data.dat"));
    EXPECT_FALSE(zip->hasEntry("assets/Data.dat"));
    zip.reset();

    EXPECT_EQ(eng::ZipArchive::open(writeFile("not-a-zip.zip", "plain text")), nullptr);
    EXPECT_EQ(FileUtils::shared()->getFileDataFromZip(rootDir + "/absent.zip", "x", &size), nullptr);

    // Flip bytes inside the compressed data: the CRC check must refuse the entry.
    std::string bytes = readDisk(archivePath);
    // A zip local header has 30 fixed bytes followed by the name, here 15 characters, so the data
    // starts at byte 45. This holds for the first entry when its header has no extra field.
    std::size_t dataStart = 30 + std::string("assets/data.dat").size();
    for (std::size_t i = dataStart; i < dataStart + 8 && i < bytes.size(); ++i) bytes[i] ^= 0x5a;
    std::string damaged = writeFile("damaged.zip", bytes);
    // Set to a value other than 0 so that the last check proves the refused entry cleared it.
    size = 1;
    EXPECT_EQ(FileUtils::shared()->getFileDataFromZip(damaged, "assets/data.dat", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

}  // namespace
