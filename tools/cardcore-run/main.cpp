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
#include <memory>
#include <optional>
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

// One run: its options, and what set-up made that tear-down undoes.
struct Run {
    cc::RunOptions options;
    // The writable folder made for this run when none was given; removed at the end.
    std::string temporaryWritable;
    std::unique_ptr<RunnerClock> clock;
    RunState state;
};

constexpr int kCompleted = 0;
constexpr int kStartUpFailure = 1;
constexpr int kBadArguments = 2;

bool failure(const std::string& message) {
    std::fprintf(stderr, "cardcore-run: %s\n", message.c_str());
    return false;
}

// Reads the command line into the options: nothing when the run goes on, or the exit status
// (--help, bad arguments).
std::optional<int> readCommandLine(int argc, char** argv, cc::RunOptions& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s\n", cc::kRunUsage);
            return kCompleted;
        }
    }
    std::string error;
    if (!cc::parseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "cardcore-run: %s\n%s\n", error.c_str(), cc::kRunUsage);
        return kBadArguments;
    }
    return std::nullopt;
}

bool prepareWritableFolder(Run& run) {
    cc::RunOptions& options = run.options;
    if (options.writable.empty()) {
        run.temporaryWritable = makeTemporaryFolder();
        if (run.temporaryWritable.empty()) return failure("cannot create a temporary writable folder");
        options.writable = run.temporaryWritable;
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(options.writable, error);
    if (error) return failure("cannot create the writable folder " + options.writable + ": " + error.message());
    return true;
}

// The script file of --exec runs once the game has initialised; from then on its event
// function hears every event, as a window script's does.
void observeEvents(Run& run) {
    CGameEventSystem::SharedManager()->SetDeliveryObserver([&run](const sCommand& command) {
        const cc::RunOptions& options = run.options;
        RunState& state = run.state;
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
}

// Everything before the first frame: the writable folder, the engine's services, the keys,
// the package, the platform, the launched application and the server. False, having said
// why, on a failure.
bool setUp(Run& run) {
    const cc::RunOptions& options = run.options;
    if (!prepareWritableFolder(run)) return false;

    run.clock = std::make_unique<RunnerClock>(options.realtime);
    eng::Services services;
    services.clock = run.clock.get();
    services.writableDir = options.writable;
    services.resourceRoot = options.resources;
    eng::installServices(services);
    std::string error;
    if (!options.keys.empty() && !cc::loadKeyMaterial(options.keys, &error)) return failure(error);
    if (options.package.empty()) {
        // The folder stands in for the application archive: its files are read as they are.
        cc::startupSettings().packageMode = false;
    } else if (!installWorkingCopy(options.package, options.writable, error)) {
        return failure(error);
    }
    std::string channel = std::to_string(options.channel);
    BasePlatform::sharedPlatform()->SetPlatformInfo("{\"MainChannelId\": \"" + channel +
                                                    "\", \"SubChannelId\": \"0\", \"ApkType\": \"desktop\"}");

    observeEvents(run);
    cardcore_native_init(options.width, options.height);
    if (!cardcore_application() || !cardcore_application()->launched())
        return failure("the application did not launch");
    // Before the first frame, so that the window scripts' first requests already go there.
    if (!options.serverHost.empty()) {
        CUserData* user = CUserData::sharedUserData();
        user->SetLoginInfo(options.serverHost, options.serverPort, user->GetThirdLoginText());
    }
    return true;
}

// Runs the frames on the virtual clock (or paced by the wall clock); the exit status.
int runFrames(Run& run) {
    const cc::RunOptions& options = run.options;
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
            run.clock->advance(frameTime);
        }
        director->mainLoop();
    }

    if (!run.state.inited) {
        std::fprintf(stderr, "cardcore-run: note: the game had not finished initialising after %d frames\n",
                     frames);
    }
    if (run.state.execFailed) {
        std::fprintf(stderr, "cardcore-run: %s failed\n", options.execFile.c_str());
        return kStartUpFailure;
    }
    return kCompleted;
}

// Undoes what set-up made, however far it came.
void tearDown(Run& run) {
    if (run.temporaryWritable.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(run.temporaryWritable, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Run run;
    int status = kCompleted;
    if (std::optional<int> finished = readCommandLine(argc, argv, run.options))
        status = *finished;
    else
        status = setUp(run) ? runFrames(run) : kStartUpFailure;
    tearDown(run);
    return status;
}
