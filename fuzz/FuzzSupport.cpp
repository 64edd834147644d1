/*
 * Sets up a process-wide headless engine and feeds it fuzz input as files or as a network stream.
 * headlessEngine builds the fakes, a writable folder and an application archive under tempDir,
 * installs them as services and starts an empty scene. receive then plays bytes through the
 * connector's receive queue into the network manager's callback. Between inputs, afterInput and
 * resetPlayerState drop what the last one left. Failures to prepare the folder, the archive or an
 * input file abort the process.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/net/HttpClient.h"
#include "engine/res/ImageDecoder.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakeIme.h"
#include "engine/testing/RecordingAudioPlayer.h"
#include "engine/testing/RecordingRenderer.h"
#include "engine/testing/VirtualClock.h"
#include "engine/testing/ZipWriter.h"
#include "engine/text/FixedRasterizer.h"
#include "engine/ui/MessageBox.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "net/VyxBuffer.h"
#include "player/PlayerData.h"
#include "player/UserData.h"

namespace fuzz {
namespace {

class DiscardLog : public eng::LogSink {
public:
    void write(const std::string&) override {}
};

class DiscardBoxes : public eng::MessageBoxSink {
public:
    void show(const std::string&, const std::string&) override {}
};

// Services takes plain pointers to these members, so the one instance is a static that outlives
// the set-up call.
struct Fakes {
    eng::testing::VirtualClock clock;
    DiscardLog log;
    DiscardBoxes boxes;
    eng::FixedRasterizer text;
    eng::testing::RecordingRenderer renderer;
    eng::HeaderImageDecoder images;
    eng::testing::RecordingAudioPlayer audio;
    eng::testing::FakeIme ime;
    eng::testing::FakeHttpTransport http;
};

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardcore-fuzz-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    std::string dir = pattern + "/";
    // The folder goes with the process; a fuzzer that stops on a finding skips this, which
    // leaves one small folder behind.
    static std::string removeAtExit = pattern;
    // Registered after removeAtExit is constructed, so it runs before that string is destroyed.
    // atexit takes a plain function, hence the static instead of a capture.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removeAtExit, ec);
    });
    return dir;
}

}  // namespace

const std::string& tempDir() {
    static const std::string dir = makeTempDir();
    return dir;
}

void headlessEngine(const std::map<std::string, std::string>& entries) {
    static bool installed = false;
    // Only the first call's entries reach the archive; later calls return here whatever they pass.
    if (installed) return;
    installed = true;
    static Fakes fakes;
    const std::string writable = tempDir() + "writable/";
    std::filesystem::create_directories(writable);
    const std::string archive = tempDir() + "app.zip";
    if (!eng::testing::writeZip(archive, entries)) std::abort();

    eng::Services s;
    s.clock = &fakes.clock;
    s.messageBox = &fakes.boxes;
    s.log = &fakes.log;
    s.text = &fakes.text;
    s.renderer = &fakes.renderer;
    s.images = &fakes.images;
    s.audio = &fakes.audio;
    s.ime = &fakes.ime;
    s.http = &fakes.http;
    s.writableDir = writable;
    s.archivePath = archive;
    eng::installServices(s);
    eng::setLogSink(&fakes.log);

    eng::GLView::shared()->setFrameSize(640, 960);
    eng::Director* director = eng::Director::shared();
    director->setOpenGLView(eng::GLView::shared());
    eng::HttpClient::shared()->setInline(true);
    director->runWithScene(eng::Scene::create());
    eng::AutoreleasePool::drain();
}

std::string inputFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = tempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input skips the write and leaves an empty file; a short write aborts, so a target
    // does not run on part of its input.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

void afterInput() { eng::AutoreleasePool::drain(); }

// Starts each input connected and with an empty queue, because the previous one may have ended in
// a disconnect or with half a frame left over.
void receive(const uint8_t* data, size_t size) {
    CNetworkManager* manager = CNetworkManager::SharedManager();
    manager->SetNetworkState(NETWORK_CONNECTED);
    vyx_recv_buffer& in = *manager->GetConnector().recv_buffer();
    in.clear();
    size_t at = 0;
    while (at < size) {
        const uint32_t room = in.free_space();
        if (room == 0) break;  // a frame larger than the queue: the loop refused to take it
        // At least 1, as room and the remaining bytes are both above zero, so each round moves
        // forward.
        const size_t step = std::min<size_t>(room, size - at);
        for (size_t i = 0; i < step; ++i) {
            in.data[in.tail] = data[at + i];
            // The queue is a ring: with a capacity of 8 and tail at 6, four bytes land in 6, 7, 0
            // and 1, and tail becomes 2.
            in.tail = (in.tail + 1) % in.capacity;
        }
        at += step;
        const bool keep = CNetworkManager::RecvMessageCallBack(manager->GetConnector(), in);
        if (!keep || manager->GetNetworkState() == NETWORK_DISCONNECTED) break;
    }
    in.clear();
}

void resetPlayerState() {
    CNetworkManager::SharedManager()->GetConnector().send_buffer()->clear();
    // Call this outside event delivery: during a pass ClearAllCommand keeps the commands up to the
    // current one. Registered handlers stay in either case.
    CGameEventSystem::SharedManager()->ClearAllCommand();
    CPlayerData::PurgeShared();
    CUserData::purgeShared();
}

}  // namespace fuzz
