// The headless engine fixture for gtest. Derive a fixture from it (or use TEST_F directly):
//
//   class MyTest : public eng::testing::EngineFixture {};
//   TEST_F(MyTest, Runs) {
//       setArchiveEntry("assets/logo.jpg", bytes);   // the temporary zip archive
//       scene()->addChild(eng::Node::create());       // a running, empty 640x960 scene
//       frames.run(3, 0.25);                          // three frames on the virtual clock
//       EXPECT_EQ(boxes.count("Lua Error"), 0);
//   }
//
// SetUp makes a temporary writable directory and archive, installs the fakes (virtual
// clock, recording message box, log, `audio` and `renderer`, the keyboard `ime`, the fixed-metric rasteriser `text`, the
// header-only image decoder; pictures from eng::testing::pngHeader), sets the frame size
// (640x960 unless a derived constructor changes `frameSize`), gives the director its view
// and runs an empty scene. TearDown calls resetAllForTests() and removes the directory.
// Override configureServices() to install more before the director starts.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Services.h"
#include "engine/res/ImageDecoder.h"
#include "engine/scene/Scene.h"
#include "engine/text/FixedRasterizer.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakeIme.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/RecordingAudioPlayer.h"
#include "engine/testing/RecordingRenderer.h"
#include "engine/testing/VirtualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace eng::testing {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void configureServices(Services& services) { (void)services; }

    Scene* scene() const;

    // Adds or replaces an entry of the archive (full entry name, e.g. "assets/a.png").
    void setArchiveEntry(const std::string& entry, const std::string& bytes);
    // Writes a file below the temporary root and returns its absolute path.
    std::string writeFile(const std::string& relativePath, const std::string& bytes);
    // Reads a file from disk; empty when missing.
    static std::string readDisk(const std::string& path);

    VirtualClock clock;
    FrameDriver frames{clock};
    RecordingMessageBox boxes;
    RecordingLog logs;
    FixedRasterizer text;
    RecordingRenderer renderer;
    HeaderImageDecoder images;
    RecordingAudioPlayer audio;
    FakeIme ime;
    FakeHttpTransport http;  // the HTTP client runs it inline
    Size frameSize{640, 960};
    std::string rootDir;      // temporary root, removed at tear-down
    std::string writableDir;  // rootDir + "/writable/"
    std::string archivePath;  // rootDir + "/app.zip"

private:
    std::map<std::string, std::string> archiveEntries_;
};

}  // namespace eng::testing
