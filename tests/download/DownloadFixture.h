// The downloader tests' fixture: the headless engine, the game's file loader in directory
// mode over the fixture's archive (the packaged resources and their manifest), and a real
// resource server on loopback (resource_server.py) whose folder the test fills.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/NativeInit.h"
#include "common/Md5.h"
#include "engine/res/FileUtils.h"
#include "engine/testing/EngineFixture.h"
#include "res/CurlRequest.h"
#include "res/ResDownloader.h"
#include "res/ResPathManager.h"
#include "tests/support/ServerProcess.h"

namespace downloadtest {

// One manifest row.
struct Row {
    std::string name;
    std::string textStamp;
    int numberStamp = 0;
    std::string directory;
};

inline std::string manifestText(const std::vector<Row>& rows) {
    std::string text = "#Id\tFileName\tTextStamp\tNumberStamp\tServerDirectory\nINT\tSTRING\tSTRING\tINT\tSTRING\n";
    int id = 1;
    for (const Row& row : rows)
        text += std::to_string(id++) + "\t" + row.name + "\t" + row.textStamp + "\t" +
                std::to_string(row.numberStamp) + "\t" + row.directory + "\n";
    return text;
}

// A row whose text stamp is the bytes' MD5.
inline Row rowFor(const std::string& name, const std::string& bytes, const std::string& directory = "") {
    return {name, cc::md5Text(bytes.data(), bytes.size()), static_cast<int>(bytes.size()), directory};
}

class DownloadFixture : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        serverRoot = rootDir + "/server/";
        mkdir(serverRoot.c_str(), 0755);
        CCResPathManager::sharedManager()->SetResMode(false, "", "data.dat", 0);
    }

    void TearDown() override {
        server.reset();
        cardcore_reset();
        EngineFixture::TearDown();
    }

    // Starts the server over the folder; over https with a certificate and its key.
    void startServer(const std::string& certificate = "", const std::string& key = "") {
        std::vector<std::string> args{serverRoot};
        if (!certificate.empty()) args.insert(args.end(), {certificate, key});
        server = std::make_unique<testsupport::ServerProcess>("tests/download/resource_server.py", args);
        ASSERT_TRUE(server->started()) << "resource_server.py did not start";
        baseAddress = std::string(certificate.empty() ? "http" : "https") + "://127.0.0.1:" +
                      std::to_string(server->port()) + "/";
    }

    void serve(const std::string& path, const std::string& bytes) {
        const std::string file = serverRoot + path;
        mkdir(eng::FileUtils::directoryOf(file).c_str(), 0755);
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The server's version and manifest, and each row's file.
    void serveRelease(const std::string& version, const std::vector<Row>& rows) {
        serve("version.txt", version);
        serve("ResConfig.tab", manifestText(rows));
    }
    // "PATH MODE [SECONDS]" lines for the server (see resource_server.py).
    void setRules(const std::string& rules) { serve("rules", rules); }

    // The packaged resources: their version and manifest, read as the local manifest.
    void package(const std::string& version, const std::vector<Row>& rows) {
        if (!version.empty()) setArchiveEntry("assets/version.txt", version);
        setArchiveEntry("assets/ResConfig.tab", manifestText(rows));
        CCResPathManager::sharedManager()->LoadResConfigTab();
    }

    CResDownloader* downloader() { return CResDownloader::shared(); }

    // Init and Start against the server, with short time-outs.
    void startDownload(const std::string& caFile = "") {
        CResDownloader* d = downloader();
        d->SetRequestTimeOut(2, 3);
        d->SetCaFile(caFile);
        d->Init(baseAddress.c_str());
        d->Start();
    }

    // Runs frames until the download is done or has failed (or 30 s of real time pass),
    // noting every state it went through. True when it is done.
    bool runDownload() {
        states.clear();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            frames.step();
            const int state = downloader()->GetState();
            if (states.empty() || states.back() != state) states.push_back(state);
            if (state == ResDownloadState_Done) return true;
            if (downloader()->IsDownloadFailed() || std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // How often the server was asked for each path, and the most requests at once.
    std::string stats() {
        CCurlRequest* request = CCurlRequest::Create();
        request->SetCaFile(caFile);
        request->Get(baseAddress + "_stats");
        return request->GetRecvText();
    }
    int requestsFor(const std::string& path) {
        const std::string text = stats();
        const std::string key = "\"" + path + "\": ";
        const std::size_t at = text.find(key);
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + key.size());
    }
    int mostAtOnce() {
        const std::string text = stats();
        const std::size_t at = text.find("\"most_at_once\": ");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 16);
    }

    std::string downloaded(const std::string& name) { return readDisk(writableDir + name); }
    bool inDownloadDirectory(const std::string& name) {
        struct stat info;
        return stat((writableDir + name).c_str(), &info) == 0;
    }
    // Names in the download directory that a replace-on-success write left behind.
    std::vector<std::string> temporaries();

    std::string serverRoot;
    std::string baseAddress;
    std::string caFile;  // for the fixture's own requests to an https server
    std::unique_ptr<testsupport::ServerProcess> server;
    std::vector<int> states;
};

inline std::vector<std::string> DownloadFixture::temporaries() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(writableDir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    }
    return found;
}

// A throw-away certificate for 127.0.0.1 (or, with `host`, for that name only) and its
// key, made with openssl in `folder`; false when openssl failed.
inline bool makeCertificate(const std::string& folder, const std::string& subjectAltName, std::string* certificate,
                            std::string* key) {
    *certificate = folder + "/cert.pem";
    *key = folder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                                " -subj /CN=cardcore-test -addext subjectAltName=" +
                                subjectAltName + " -keyout " + *key + " -out " + *certificate + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace downloadtest
