// The resource path fixture.
#include "RespathsFixture.h"

#include <filesystem>

#include "app/NativeInit.h"
#include "engine/res/FileUtils.h"
#include "res/PackageAccess.h"
#include "res/ResPathManager.h"
#include "res/TextureSetManager.h"
#include "res/keys/KeyMaterial.h"
#include "res/package/vxpk.h"

namespace respaths {

// Frames are laid out left to right in one row, 8 apart: the third one gets {{16,0},{8,8}}. Names
// are inserted as they are, so they must not contain characters that XML reserves.
std::string atlasPlist(const std::vector<std::string>& frames, const std::string& texture) {
    std::string body;
    int x = 0;
    for (const std::string& frame : frames) {
        body += "<key>" + frame + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                ",0},{8,8}}</string></dict>";
        x += 8;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + body +
           "</dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>textureFileName</key><string>" +
           texture + "</string></dict></dict></plist>";
}

void RespathsTest::configureServices(eng::Services& services) {
    resourceDir = rootDir + "/res/";
    // Succeeds as well when the folder already exists.
    std::filesystem::create_directories(resourceDir);
    services.resourceRoot = resourceDir;
}

// The platform listing is unhooked first, so no pointer to a test's own object is left behind.
// Game state and open packages go next, and the engine they were used with is torn down last.
void RespathsTest::TearDown() {
    cc::setPlatformFiles(nullptr);
    cardcore_reset();
    cc::packageCloseAllWithoutSaving();
    EngineFixture::TearDown();
}

std::string RespathsTest::writeResource(const std::string& relativePath, const std::string& bytes) {
    return writeFile("res/" + relativePath, bytes);
}

std::string RespathsTest::load(const std::string& name) {
    std::size_t size = 0;
    // The caller owns the buffer and frees it with delete[]. Copying by size keeps zero bytes, and
    // an empty file can be told from a missing one, which gives "<null>".
    unsigned char* data = eng::FileUtils::shared()->getFileData(name, "rb", &size);
    if (!data) return "<null>";
    std::string out(reinterpret_cast<char*>(data), size);
    delete[] data;
    return out;
}

void RespathsTest::loadDevelopmentKeys() {
    std::string error;
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(cc::loadKeyMaterial(std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys", &error))
        << error;
}

void RespathsTest::writePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                                int keyIndex) {
    uint32_t key[4];
    ASSERT_TRUE(getPackagekey(keyIndex, key));
    vxpk_package* package = nullptr;
    ASSERT_EQ(vxpk_package_alloc(&package, key), VXPK_SUCCESS);
    std::vector<std::string> sources;
    for (const auto& [name, bytes] : files) {
        // The package library takes its input from disk, so the bytes are first written to a
        // scratch folder; the entry itself is stored under the plain name.
        sources.push_back(writeFile("package-src/" + name, bytes));
        vxpk_entity* entity = nullptr;
        ASSERT_EQ(vxpk_package_add_file(package, sources.back().c_str(), name.c_str(), &entity), VXPK_SUCCESS);
        // Flags belong to the entry and must be set before the save below writes it out.
        vxpk_entity_set_flag(entity, cc::packageFlags(true, true));
    }
    ASSERT_EQ(vxpk_package_save(package, path.c_str(), 1), VXPK_SUCCESS);
    vxpk_package_close(package);
}

}  // namespace respaths
