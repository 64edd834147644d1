// cardcore-run: runs the core headless on a virtual clock at 38 frames per second, with
// the resources of a folder, optionally a game server and a Lua file run once the game has
// initialised (which then hears of every later event, as a window script would), and a
// trace of every delivered game event, and touches played from a file at given frames or
// once given screens are shown;
// optionally drawing its frames into PNG files or a window (RunDisplay).
#include <malloc.h>
#include <sys/mman.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ResourceWatch.h"
#include "RunDisplay.h"
#include "RunEnds.h"
#include "RunOptions.h"
#include "Screens.h"
#include "TouchFile.h"
#include "app/AppDelegate.h"
#include "app/GameStateManager.h"
#include "app/NativeInit.h"
#include "common/BuildConstants.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/script/ScriptEngine.h"
#include "engine/ui/MessageBox.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "platform/BasePlatform.h"
#include "player/UserData.h"
#include "res/GameTableManager.h"
#include "res/PackageAccess.h"
#include "res/PackageOpenError.h"
#include "res/ResDownloader.h"
#include "res/keys/KeyMaterial.h"
#include "res/package/vxpk.h"
#include "script/ScriptSystem.h"
#include "ui/UIWindowManager.h"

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
    // "<script>_OnEvent" when the --exec file defined that function.
    std::string eventFunction;
    // The cause of a failure that ends the run (exit status 1); empty while none.
    std::string failure;
};

// Message boxes as the default sink prints them, keeping the last "Lua Error" text; while
// the --exec script's event function runs, each distinct box is shown only once.
class RunnerMessageBox : public eng::MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override {
        if (title == "Lua Error") lastLuaError_ = text;
        if (onceEach_ && !shown_.insert(title + '\n' + text).second) {
            ++repeats_;
            return;
        }
        printer_.show(title, text);
    }
    void showEachOnce(bool on) { onceEach_ = on; }
    const std::string& lastLuaError() const { return lastLuaError_; }
    int repeats() const { return repeats_; }

private:
    eng::StderrMessageBox printer_;
    bool onceEach_ = false;
    std::set<std::string> shown_;
    std::string lastLuaError_;
    int repeats_ = 0;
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
    return isIdentifier(name) && CScriptSystem::SharedManager()->HasFunction(name) ? name : std::string();
}

bool lastScriptTimedOut() {
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    return engine && engine->guard().timedOut();
}

// The first line of a Lua error text, for the runner's last line.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The package must open with the loaded key set; otherwise every file the game asks of it
// would only be "not held".
bool checkPackage(const std::string& package, std::string& error) {
    uint32_t key[4];
    getPackagekey(cc::packageKeyIndex(), key);
    vxpk_package* opened = vxpk_package_open(package.c_str(), key);
    std::memset(key, 0, sizeof key);
    if (!opened) {
        error = "cannot open the package " + package + ": " +
                cc::describePackageOpenFailure(package, vxpk_last_error());
        return false;
    }
    vxpk_package_close(opened);
    return true;
}

// Package mode from a package file: it becomes the working copy in the writable folder,
// with the marker of the loaded key set's index, as the game leaves it after its first run.
bool installWorkingCopy(const std::string& package, const std::string& writable, std::string& error) {
    if (!cc::keyMaterial()) {
        error = "--package needs the key material (--keys FILE or CARDCORE_KEYS)";
        return false;
    }
    if (!checkPackage(package, error)) return false;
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
    RunnerMessageBox messages;
    RunState state;
    cc::TouchFilePlayer touches;
    // Only when pictures or the window are asked for.
    std::unique_ptr<cc::RunDisplay> display;
    cc::ResourceWatch watch;
};

// --watch looks at the files every this many frames (about five times a second).
constexpr int kWatchFrames = 8;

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
            std::printf("%s\n", cc::RunHelp().c_str());
            return kCompleted;
        }
    }
    std::string error;
    if (!cc::parseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\ncardcore-run: %s\n", cc::kRunUsage, error.c_str());
        return kBadArguments;
    }
    return std::nullopt;
}

// The touches of --touches, read before anything starts; false, having said where, for a
// file with a line that is not a touch.
bool readTouches(Run& run) {
    if (run.options.touchFile.empty()) return true;
    std::string error;
    std::vector<cc::sFileTouch> steps;
    if (!cc::ReadTouchFile(run.options.touchFile, steps, error)) return failure(error);
    run.touches.Load(run.options.touchFile, std::move(steps));
    return true;
}

bool prepareWritableFolder(Run& run) {
    cc::RunOptions& options = run.options;
    if (options.writable.empty()) {
        run.temporaryWritable = cc::makeTemporaryWritable(options.keepWritable);
        if (run.temporaryWritable.empty()) return failure("cannot create a temporary writable folder");
        options.writable = run.temporaryWritable;
        if (options.keepWritable)
            std::fprintf(stderr, "cardcore-run: the writable folder %s is kept\n", options.writable.c_str());
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(options.writable, error);
    if (error) return failure("cannot create the writable folder " + options.writable + ": " + error.message());
    return true;
}

// A runtime error in the --exec script's event function is shown once per distinct text and
// the run goes on; one that ran past the script timeout ends the run.
void deliverToExecScript(Run& run, const sCommand& command) {
    RunState& state = run.state;
    std::string argument = std::string("\"") + command.data->name + "\"";
    run.messages.showEachOnce(true);
    int ran = CScriptSystem::SharedManager()->DoFunction(state.eventFunction.c_str(), argument.c_str());
    run.messages.showEachOnce(false);
    if (!ran && lastScriptTimedOut() && state.failure.empty()) {
        state.failure = run.options.execFile + " failed in " + state.eventFunction + ": " +
                        firstLine(run.messages.lastLuaError());
        state.eventFunction.clear();
    }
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
                if (CScriptSystem::SharedManager()->DoFile(withoutExtension(options.execFile).c_str())) {
                    state.eventFunction = eventFunctionOf(options.execFile);
                } else if (state.failure.empty()) {
                    state.failure = options.execFile + " failed: " + firstLine(run.messages.lastLuaError());
                }
            }
            return;
        }
        if (!state.eventFunction.empty()) deliverToExecScript(run, command);
    });
}

// The first lines of a run name what it will not do for want of a server or a wall clock.
void describeServer(const cc::RunOptions& options) {
    if (options.serverHost.empty()) {
        CNetworkManager::SharedManager()->SetServerless(true);
        std::fprintf(stderr, "cardcore-run: no --server given: no game server is set, so the login is skipped\n");
    } else if (!options.realtime && !options.waitForServer) {
        std::fprintf(stderr,
                     "cardcore-run: warning: --server without --realtime: the virtual clock runs ahead of the "
                     "socket, so answer timers may expire before the server answers\n");
    }
}

// Everything before the first frame: the writable folder, the engine's services, the keys,
// the package, the platform, the launched application and the server. False, having said
// why, on a failure.
bool setUp(Run& run) {
    const cc::RunOptions& options = run.options;
    if (options.resources.empty() && options.package.empty())
        return failure("no --resources DIR given: the folder that stands in for the application archive is needed");
    if (!prepareWritableFolder(run)) return false;

    run.clock = std::make_unique<RunnerClock>(options.realtime);
    std::string error;
    eng::Services services;
    if (cc::RunDisplay::Wanted(options)) {
        if (!(run.display = cc::RunDisplay::Open(options, error))) return failure(error);
        run.display->Fill(services);
    }
    services.clock = run.clock.get();
    services.messageBox = &run.messages;
    services.writableDir = options.writable;
    services.resourceRoot = options.resources;
    eng::installServices(services);
    if (!options.keys.empty() && !cc::loadKeyMaterial(options.keys, &error)) return failure(error);
    if (options.package.empty()) {
        // The folder stands in for the application archive: its files are read as they are.
        cc::startupSettings().packageMode = false;
    } else if (!installWorkingCopy(options.package, options.writable, error)) {
        return failure(error);
    }
    cc::startupSettings().scriptTimeLimit = options.scriptTimeout;
    cc::startupSettings().resourceServer = options.resourceServer;
    cc::startupSettings().resourceCaFile = options.caFile;
    std::string channel = std::to_string(options.channel);
    BasePlatform::sharedPlatform()->SetPlatformInfo("{\"MainChannelId\": \"" + channel +
                                                    "\", \"SubChannelId\": \"0\", \"ApkType\": \"desktop\"}");

    describeServer(options);
    observeEvents(run);
    if (options.watch) run.watch.Begin();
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

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Right after the frame that initialised the game: what it needs to run at all. Empty when
// all is there, else the cause.
std::string startUpProblem(const cc::RunOptions& options) {
    if (!CGameTableManager::SharedManager()->IsTableLoaded(_TABLE_UI)) {
        std::string where = options.package.empty() ? options.resources : "the package " + options.package;
        return where + " holds no ui.tab: the game has no windows to run";
    }
    const std::vector<std::string>& failed = CUIWindowManager::SharedManager()->GetStartScriptFailures();
    if (!failed.empty()) return "window scripts failed at start-up: " + joined(failed);
    if (CUserData::sharedUserData()->AccountSaveFailed())
        return "the account cannot be saved in the writable folder " + options.writable;
    return std::string();
}

// "[download] 3/7 files" on standard error whenever the files step's counts change.
class DownloadProgress {
public:
    void afterFrame() {
        CResDownloader* downloader = CResDownloader::shared();
        if (downloader->GetState() != ResDownloadState_Files) {
            shown_ = false;
            return;
        }
        const int finished = downloader->GetDownloadResFinishNum();
        const int total = downloader->GetDownloadResTotalNum();
        if (shown_ && finished == finished_ && total == total_) return;
        shown_ = true;
        finished_ = finished;
        total_ = total;
        std::fprintf(stderr, "[download] %d/%d files\n", finished, total);
    }

private:
    bool shown_ = false;
    int finished_ = 0;
    int total_ = 0;
};

// Runs the frames on the virtual clock (or paced by the wall clock); the exit status.
int runFrames(Run& run) {
    const cc::RunOptions& options = run.options;
    RunState& state = run.state;
    eng::Director* director = eng::Director::shared();
    const double frameTime = director->animationInterval();
    const int frames = options.frames == cc::kUntilClosed ? INT_MAX
                       : options.frames >= 0
                           ? options.frames
                           : static_cast<int>(std::ceil(options.seconds / frameTime - 1e-9));
    bool checked = false;
    cc::RunDisplay* const display = run.display.get();
    std::string error;
    auto nextFrame = std::chrono::steady_clock::now();
    DownloadProgress progress;
    int frame = 0;
    // A touch file's waits: the screen, and no answer awaited nor event waiting.
    const cc::TouchFilePlayer::Probe touchProbe{cc::ScreenName, [] {
        return !CNetworkManager::SharedManager()->IsWaitingAckMsg() &&
               CGameEventSystem::SharedManager()->queuedCommandCount() == 0;
    }};
    for (; frame < frames && state.failure.empty() && !cc::stopSignal(); ++frame) {
        // Between frames, as a backend hands touches on.
        const auto played = run.touches.Play(frame, touchProbe, error);
        if (played == cc::TouchFilePlayer::Failed) state.failure = error;
        if (played != cc::TouchFilePlayer::Going) break;
        if (display && !display->BeforeFrame()) break;  // the window was closed
        if (options.realtime) {
            std::this_thread::sleep_until(nextFrame);
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameTime));
        } else {
            if (options.waitForServer) CNetworkManager::SharedManager()->WaitForServer(cc::kServerWaitMs);
            run.clock->advance(frameTime);
        }
        director->mainLoop();
        if (!checked && CGameStateManager::m_bGameInited) {
            checked = true;
            if (std::string problem = startUpProblem(options); !problem.empty() && state.failure.empty())
                state.failure = problem;
        }
        if (display && !display->AfterFrame(frame + 1, error) && state.failure.empty()) state.failure = error;
        progress.afterFrame();
        if (options.watch && CGameStateManager::m_bGameInited) {
            if (!run.watch.Started())
                run.watch.Start();
            else if ((frame + 1) % kWatchFrames == 0)
                run.watch.Look();
        }
    }
    if (display && state.failure.empty() && !cc::stopSignal() && !display->Finish(error)) state.failure = error;

    if (cc::stopSignal()) {
        std::fprintf(stderr, "cardcore-run: stopped by %s after %d frames\n", cc::stopSignal() == SIGINT ? "SIGINT" : "SIGTERM", frame);
        return kStartUpFailure;
    }
    if (run.messages.repeats() > 0) {
        std::fprintf(stderr, "cardcore-run: note: %d repeated errors of the --exec script's event function were not shown again\n",
                     run.messages.repeats());
    }
    if (!state.failure.empty()) {
        failure(state.failure);
        return kStartUpFailure;
    }
    if (run.touches.TouchesLeft() > 0) {
        std::fprintf(stderr, "cardcore-run: note: %zu touches come after the last frame and were not played\n",
                     run.touches.TouchesLeft());
    }
    if (!state.inited) {
        std::fprintf(stderr, "cardcore-run: note: the game had not finished initialising after %d frames\n",
                     frame);
    }
    return kCompleted;
}

// Undoes what set-up made, however far it came.
void tearDown(Run& run) {
    if (run.display) run.display->Close();
    if (!run.temporaryWritable.empty()) cc::removeTemporaryWritable();
}

#ifdef __GLIBC__
// The heap is grown once by what start-up will use and that span is given to transparent
// huge pages: start-up then takes a few dozen 2 MiB page faults instead of thousands of
// 4 KiB ones. Only pages touched take memory; the heap never shrinks below the span (the
// trim threshold below). Where malloc does not grow the heap by brk (a sanitizer's
// allocator), the span is empty and nothing is advised.
void adviseHugeHeap() {
    constexpr std::size_t kStartUpHeap = 30u << 20;  // under the mmap threshold: from the heap
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto from = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // volatile: a malloc freed at once may otherwise be left out by the compiler.
    void* volatile block = std::malloc(kStartUpHeap);
    std::free(block);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (from + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = to & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
#endif

// Start-up reads each table into a buffer of the file's size, parses it and frees it. With
// glibc's moving thresholds every large buffer is a fresh mapping and the heap's top is
// handed back after each free, so the next table faults its pages in again. Fixed
// thresholds keep those blocks in the heap for reuse; untouched reserve costs no memory.
void keepLargeBlocksInHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    adviseHugeHeap();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    keepLargeBlocksInHeap();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Run run;
    int status = kCompleted;
    if (std::optional<int> finished = readCommandLine(argc, argv, run.options)) {
        status = *finished;
    } else if (!readTouches(run)) {
        status = kBadArguments;
    } else {
        cc::catchStopSignals();
        status = setUp(run) ? runFrames(run) : kStartUpFailure;
    }
    tearDown(run);
    if (int signal = cc::stopSignal()) cc::endBySignal(signal);
    return status;
}
