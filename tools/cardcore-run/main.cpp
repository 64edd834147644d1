// cardcore-run: runs the core headless on a virtual clock at 38 frames per second, with
// the resources of a folder, optionally a game server and a Lua file run once the game has
// initialised (which then hears of every later event, as a window script would), and a
// trace of every delivered game event.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "RunOptions.h"
#include "app/AppDelegate.h"
#include "app/NativeInit.h"
#include "common/BuildConstants.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/script/ScriptEngine.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "player/UserData.h"
#include "res/keys/KeyMaterial.h"
#include "script/ScriptSystem.h"

extern "C" {
#include <lua.h>
}

namespace {

// Moves by exactly one frame per step, or follows the wall clock with --realtime.
class RunnerClock : public eng::Clock {
public:
    explicit RunnerClock(bool realtime) : realtime_(realtime) {}
    double now() override { return realtime_ ? system_.now() : virtual_; }
    double timeOfDay() override { return system_.timeOfDay(); }
    void advance(double seconds) { virtual_ += seconds; }

private:
    bool realtime_;
    double virtual_ = 0;
    eng::SystemClock system_;
};

struct RunState {
    bool inited = false;
    bool execFailed = false;
    // "<script>_OnEvent" when the --exec file defined that function.
    std::string eventFunction;
};

void printEvent(const sCommand& command) {
    std::string line = "[event] ";
    line += command.data->name;
    for (const std::string& arg : command.args) {
        line += ' ';
        line += arg;
    }
    std::printf("%s\n", line.c_str());
}

std::string withoutExtension(const std::string& path) {
    return path.substr(0, path.size() - std::string(".lua").size());
}

bool isIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The script's event function, as a window script has one: the file name without its
// extension followed by "_OnEvent"; empty when the script did not define it.
std::string eventFunctionOf(const std::string& execFile) {
    std::string name = std::filesystem::path(execFile).stem().string() + "_OnEvent";
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    if (!engine || !isIdentifier(name)) return std::string();
    lua_State* L = engine->luaState();
    lua_getglobal(L, name.c_str());
    bool defined = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return defined ? name : std::string();
}

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardcore-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern;
}

// Package mode from a package file: it becomes the working copy in the writable folder,
// with the marker of the loaded key set's index, as the game leaves it after its first run.
bool installWorkingCopy(const std::string& package, const std::string& writable, std::string& error) {
    if (!cc::keyMaterial()) {
        error = "--package needs the key material (--keys FILE or CARDCORE_KEYS)";
        return false;
    }
    std::filesystem::path folder(writable);
    std::error_code failure;
    std::filesystem::copy_file(package, folder / cc::kPackageName,
                               std::filesystem::copy_options::overwrite_existing, failure);
    if (!failure) {
        std::ofstream marker(folder / (std::to_string(cc::packageKeyIndex()) + "flag.txt"));
        if (!marker) failure = std::make_error_code(std::errc::io_error);
    }
    if (failure) {
        error = "cannot set up the package in " + writable + ": " + failure.message();
        return false;
    }
    cc::startupSettings().packageMode = true;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s\n", cc::kRunUsage);
            return 0;
        }
    }
    cc::RunOptions options;
    std::string error;
    if (!cc::parseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "cardcore-run: %s\n%s\n", error.c_str(), cc::kRunUsage);
        return 2;
    }

    std::string temporaryWritable;
    if (options.writable.empty()) {
        temporaryWritable = makeTemporaryFolder();
        if (temporaryWritable.empty()) {
            std::fprintf(stderr, "cardcore-run: cannot create a temporary writable folder\n");
            return 1;
        }
        options.writable = temporaryWritable;
    } else {
        std::error_code failure;
        std::filesystem::create_directories(options.writable, failure);
        if (failure) {
            std::fprintf(stderr, "cardcore-run: cannot create the writable folder %s: %s\n",
                         options.writable.c_str(), failure.message().c_str());
            return 1;
        }
    }

    RunnerClock clock(options.realtime);
    eng::Services services;
    services.clock = &clock;
    services.writableDir = options.writable;
    services.resourceRoot = options.resources;
    eng::installServices(services);
    if (!options.keys.empty() && !cc::loadKeyMaterial(options.keys, &error)) {
        std::fprintf(stderr, "cardcore-run: %s\n", error.c_str());
        return 1;
    }
    if (options.package.empty()) {
        // The folder stands in for the application archive: its files are read as they are.
        cc::startupSettings().packageMode = false;
    } else if (!installWorkingCopy(options.package, options.writable, error)) {
        std::fprintf(stderr, "cardcore-run: %s\n", error.c_str());
        return 1;
    }
    std::string channel = std::to_string(options.channel);
    BasePlatform::sharedPlatform()->SetPlatformInfo("{\"MainChannelId\": \"" + channel +
                                                    "\", \"SubChannelId\": \"0\", \"ApkType\": \"desktop\"}");

    RunState state;
    CGameEventSystem::SharedManager()->SetDeliveryObserver([&](const sCommand& command) {
        if (options.traceEvents) printEvent(command);
        if (command.data->id == GED_APPLICATION_INITED && !state.inited) {
            state.inited = true;
            if (!options.execFile.empty()) {
                if (CScriptSystem::SharedManager()->DoFile(withoutExtension(options.execFile).c_str()))
                    state.eventFunction = eventFunctionOf(options.execFile);
                else
                    state.execFailed = true;
            }
            return;
        }
        if (!state.eventFunction.empty()) {
            std::string argument = std::string("\"") + command.data->name + "\"";
            CScriptSystem::SharedManager()->DoFunction(state.eventFunction.c_str(), argument.c_str());
        }
    });

    cardcore_native_init(options.width, options.height);
    if (!cardcore_application() || !cardcore_application()->launched()) {
        std::fprintf(stderr, "cardcore-run: the application did not launch\n");
        return 1;
    }
    // Before the first frame, so that the window scripts' first requests already go there.
    if (!options.serverHost.empty()) {
        CUserData* user = CUserData::sharedUserData();
        user->SetLoginInfo(options.serverHost, options.serverPort, user->GetThirdLoginText());
    }

    eng::Director* director = eng::Director::shared();
    const double frameTime = director->animationInterval();
    const int frames = options.frames >= 0
                           ? options.frames
                           : static_cast<int>(std::ceil(options.seconds / frameTime - 1e-9));
    auto nextFrame = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (options.realtime) {
            std::this_thread::sleep_until(nextFrame);
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameTime));
        } else {
            clock.advance(frameTime);
        }
        director->mainLoop();
    }

    if (!temporaryWritable.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryWritable, ignored);
    }
    if (!state.inited) {
        std::fprintf(stderr, "cardcore-run: note: the game had not finished initialising after %d frames\n",
                     frames);
    }
    if (state.execFailed) {
        std::fprintf(stderr, "cardcore-run: %s failed\n", options.execFile.c_str());
        return 1;
    }
    return 0;
}
