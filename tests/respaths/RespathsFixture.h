// Shared fixture of the resource path tests: the headless engine with a resource folder
// standing in for the application archive, the game's file loader, and helpers that write
// resource files, atlases and packages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PlatformFiles.h"
#include "engine/testing/EngineFixture.h"

namespace respaths {

// A listing that answers what the test says and records every folder asked for.
class RecordingPlatformFiles : public cc::PlatformFiles {
public:
    bool list(const std::string& directory, std::vector<std::string>* names) override {
        asked.push_back(directory);
        if (!available) return false;
        *names = answer;
        return true;
    }
    bool available = true;
    std::vector<std::string> answer;
    std::vector<std::string> asked;
};

// An atlas property list with these frames (8x8 each) on the texture `texture`.
std::string atlasPlist(const std::vector<std::string>& frames, const std::string& texture);

class RespathsTest : public eng::testing::EngineFixture {
protected:
    void configureServices(eng::Services& services) override;
    void TearDown() override;

    // Writes a file below the resource folder; returns its absolute path.
    std::string writeResource(const std::string& relativePath, const std::string& bytes);
    // What the file loader returns for a name, "<null>" when nothing.
    std::string load(const std::string& name);
    // Loads the development key set.
    void loadDevelopmentKeys();
    // Writes a package of the files (name, bytes) under the key index.
    void writePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                      int keyIndex);

    std::string resourceDir;  // rootDir + "/res/", the folder that stands in for the archive
};

}  // namespace respaths
