// What the client makes of downloaded files: https with the peer and host always checked,
// downloaded scripts run only under a manifest that came over https and with the bytes its
// digest gives (never a precompiled chunk), downloaded tables only with matching bytes; a
// refused file gives way to the packaged one. And the Download state drives the real
// downloader.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}

#include <fstream>
#include <string>
#include <vector>

#include "DownloadFixture.h"
#include "app/GameStateDownload.h"
#include "app/GameStateManager.h"
#include "engine/res/FileUtils.h"
#include "engine/script/ScriptEngine.h"
#include "res/DownloadedFiles.h"
#include "script/ScriptSystem.h"

namespace {

using downloadtest::Row;
using downloadtest::rowFor;

// The two scripts differ only in the value they give the global `which`, so reading it after a run
// tells which copy ran.
const std::string kPackagedScript = "which = 'packaged'";
const std::string kDownloadedScript = "which = 'downloaded'";
// A precompiled chunk starts with the byte 0x1B.
const std::string kPrecompiled = std::string("\x1bLua") + "\x51" + std::string(8, '\0');

class DownloadedFilesTest : public downloadtest::DownloadFixture {
protected:
    // Each of the four resources exists twice under one name, in the package and on the server,
    // with different bytes. Package version 1 with an empty manifest against server version 2
    // makes all four rows count as new.
    void SetUp() override {
        DownloadFixture::SetUp();
        setArchiveEntry("assets/Extra.lua", kPackagedScript);
        setArchiveEntry("assets/Chunk.lua", kPackagedScript);
        setArchiveEntry("assets/drop.tab", "packaged table");
        setArchiveEntry("assets/loose.tab", "packaged loose table");
        serve("Extra.lua", kDownloadedScript);
        serve("Chunk.lua", kPrecompiled);
        serve("drop.tab", "downloaded table");
        serve("loose.tab", "downloaded loose table");
        // The first three rows carry the digest of the served bytes. The stamp of loose.tab is
        // plain text, so that file downloads but has nothing to be checked against.
        serveRelease("2", {rowFor("Extra.lua", kDownloadedScript), rowFor("Chunk.lua", kPrecompiled),
                           rowFor("drop.tab", "downloaded table"), {"loose.tab", "no digest", 1, ""}});
        package("1", {});
    }

    // Runs the script file and gives what it set `which` to.
    std::string whichRuns(const std::string& script) {
        CScriptSystem* scripts = CScriptSystem::SharedManager();
        scripts->Init();
        // Clearing the global keeps a value from an earlier run from passing for this one: "nil"
        // then means that the script ran without setting it.
        scripts->DoString("which = nil");
        if (!scripts->DoFile(script.c_str())) return "failed";
        return globalWhich();
    }
    std::string globalWhich() {
        lua_State* L = eng::ScriptEngineManager::shared()->engine()->luaState();
        lua_getglobal(L, "which");
        // The string is copied before the pop, because Lua guarantees the pointer only while the
        // value is on the stack.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "nil";
        lua_pop(L, 1);
        return value;
    }
    std::string readResource(const std::string& name) {
        std::vector<unsigned char> bytes;
        if (!eng::FileUtils::shared()->readFile(name, bytes)) return "missing";
        return std::string(bytes.begin(), bytes.end());
    }
    void downloadOverHttps() {
        std::string certificate, key;
        ASSERT_TRUE(downloadtest::makeCertificate(rootDir, "IP:127.0.0.1", &certificate, &key));
        startServer(certificate, key);
        caFile = certificate;
        startDownload(certificate);
        ASSERT_TRUE(runDownload());
    }
};

TEST_F(DownloadedFilesTest, OverHttpScriptsAreRefusedAndTablesCheckedByDigest) {
    startServer();
    startDownload();
    ASSERT_TRUE(runDownload());
    // The script reaches the disk even over http; the refusal comes later, when it is about to be
    // run.
    EXPECT_EQ(downloaded("Extra.lua"), kDownloadedScript);
    EXPECT_FALSE(cc::DownloadedScriptsAllowed());
    EXPECT_EQ(whichRuns("Extra"), "packaged");
    EXPECT_TRUE(logs.contains("downloaded script Extra.lua refused: its manifest did not come over https"));

    EXPECT_EQ(readResource("drop.tab"), "downloaded table");
    EXPECT_EQ(readResource("loose.tab"), "packaged loose table");
    EXPECT_TRUE(logs.contains("downloaded table loose.tab refused: its manifest row gives no digest"));
    // The temporary stream closes at the end of this statement, so the new bytes are on disk
    // before the next read. That read refuses a table accepted moments ago, so the digest is
    // compared on reading, not just after the download.
    std::ofstream(writableDir + "drop.tab") << "tampered table";
    EXPECT_EQ(readResource("drop.tab"), "packaged table");
    EXPECT_TRUE(logs.contains("downloaded table drop.tab refused: its bytes do not match the manifest's digest"));
}

TEST_F(DownloadedFilesTest, OverHttpsScriptsRunWhenTheirBytesMatchTheManifest) {
    downloadOverHttps();
    EXPECT_TRUE(cc::DownloadedScriptsAllowed());
    EXPECT_EQ(whichRuns("Extra"), "downloaded");
    // The module searcher reads scripts the same way.
    CScriptSystem::SharedManager()->DoString("which = nil; require 'Extra'");
    EXPECT_EQ(globalWhich(), "downloaded");

    // This chunk came over https and matches its digest, so its leading 0x1B byte is the only
    // ground left for refusing it.
    EXPECT_EQ(downloaded("Chunk.lua"), kPrecompiled);
    EXPECT_EQ(whichRuns("Chunk"), "packaged");
    EXPECT_TRUE(logs.contains("downloaded script Chunk.lua refused: it is a precompiled chunk"));

    std::ofstream(writableDir + "Extra.lua") << "which = 'tampered'";
    EXPECT_EQ(whichRuns("Extra"), "packaged");
    EXPECT_TRUE(logs.contains("downloaded script Extra.lua refused: its bytes do not match the manifest's digest"));
    EXPECT_EQ(boxes.count("Lua Error"), 0);
}

TEST_F(DownloadedFilesTest, HttpsChecksThePeerAndTheHostAlways) {
    struct Case {
        const char* what;
        const char* subjectAltName;
        bool withCaFile;
        bool done;
    };
    // The certificates are self-signed and act as their own CA file. The second case fails because
    // that file is withheld, the third because the name does not cover 127.0.0.1.
    const Case cases[] = {
        {"a certificate the CA file vouches for", "IP:127.0.0.1", true, true},
        {"a certificate nobody vouches for", "IP:127.0.0.1", false, false},
        {"a certificate for another host", "DNS:elsewhere.invalid", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string certificate, key;
        ASSERT_TRUE(downloadtest::makeCertificate(rootDir, c.subjectAltName, &certificate, &key));
        startServer(certificate, key);
        logs.clear();
        startDownload(c.withCaFile ? certificate : "");
        EXPECT_EQ(runDownload(), c.done);
        if (!c.done) {
            // Error 60 is libcurl's failed peer verification, for an unknown issuer and for a
            // wrong host name alike. The log is cleared each round so that one case cannot satisfy
            // the next.
            EXPECT_TRUE(logs.contains("version.txt failed (error 60"));
        }
        downloader()->Stop();
        server.reset();
        // The successful case leaves version 2 on disk; without this the next Init would find it
        // as an installed patch.
        std::remove((writableDir + "version.txt").c_str());
        std::remove((writableDir + "ResConfig.tab").c_str());
    }
}

TEST_F(DownloadedFilesTest, TheDownloadStateDrivesTheSharedDownloader) {
    // An empty base address means there is no server to ask, so one frame is enough to reach Done.
    downloader()->Init("");
    auto* download =
        static_cast<CGameStateDownload*>(CGameStateManager::SharedManager()->GetGameState(GameState_Download));
    download->OnActive();
    frames.step();
    download->Update(0.025f);
    EXPECT_EQ(download->GetDownloaderState(), ResDownloadState_Done);
    download->OnShutdown();
    EXPECT_EQ(downloader()->GetState(), ResDownloadState_Idle);
}

}  // namespace
