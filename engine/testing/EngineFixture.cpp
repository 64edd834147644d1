/*
 * Builds a complete engine environment around each test and takes it down again. SetUp creates the
 * directory and archive, installs the fakes as services, and only then touches the shared view,
 * director and HTTP client, ending with a running empty scene. The fakes are members of the
 * fixture, so the services point into it and TearDown resets the engine while they still exist.
 */
#include "engine/testing/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ZipWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::testing {

void EngineFixture::SetUp() {
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "cardcore-test-XXXXXX").string();
    // A failed assertion returns from SetUp with rootDir still empty, which is why TearDown tests
    // it before removing anything.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    rootDir = pattern;
    writableDir = rootDir + "/writable/";
    archivePath = rootDir + "/app.zip";
    std::filesystem::create_directories(writableDir);
    ASSERT_TRUE(writeZip(archivePath, archiveEntries_));

    Services s;
    s.clock = &clock;
    s.messageBox = &boxes;
    s.log = &logs;
    s.text = &text;
    s.renderer = &renderer;
    s.images = &images;
    s.audio = &audio;
    s.ime = &ime;
    s.http = &http;
    s.writableDir = writableDir;
    s.archivePath = archivePath;
    // Called after the defaults are filled in and before they are installed, so an override can
    // replace any of them.
    configureServices(s);
    installServices(s);

    GLView::shared()->setFrameSize(frameSize.width, frameSize.height);
    Director* director = Director::shared();
    director->setOpenGLView(GLView::shared());
    HttpClient::shared()->setInline(true);
    director->runWithScene(Scene::create());
    // Tests start with an empty pool: counts they read are the objects' own.
    AutoreleasePool::drain();
}

void EngineFixture::TearDown() {
    resetAllForTests();
    if (!rootDir.empty()) {
        // With an error_code, a failed removal is ignored and does not throw out of the tear-down.
        std::error_code ec;
        std::filesystem::remove_all(rootDir, ec);
    }
}

Scene* EngineFixture::scene() const { return Director::shared()->runningScene(); }

void EngineFixture::setArchiveEntry(const std::string& entry, const std::string& bytes) {
    // The map keeps all entries because the zip is rewritten whole each time; setting a name again
    // replaces its bytes.
    archiveEntries_[entry] = bytes;
    ASSERT_TRUE(writeZip(archivePath, archiveEntries_));
}

std::string EngineFixture::writeFile(const std::string& relativePath, const std::string& bytes) {
    // The path must be relative: joining an absolute one would discard rootDir and write outside
    // the temporary root.
    std::filesystem::path path = std::filesystem::path(rootDir) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string EngineFixture::readDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file and an empty one both give an empty string, so this cannot tell them apart.
    if (!in) return {};
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

}  // namespace eng::testing
