// Start-up of the whole program, each run a new process: cardcore-run up to its third frame
// (the game initialised: tables, windows and their scripts) with the sample game and with
// the large resource set in directory and in package mode, next to `cardcore-run --help`
// (the process and its libraries alone). Time is the wall time of one run; the counters
// are its processor time (user + system) and its peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kRun = std::string(CARDCORE_BIN_DIR) + "/cardcore-run";
const std::string kSet = CARDCORE_LARGE_SET;
const std::string kKeys = std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys";

struct Outcome {
    double wall = 0, cpu = 0, peakMiB = 0;
    int status = -1;
};

// One run with its output thrown away.
Outcome runOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        outcome.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        outcome.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        outcome.peakMiB = double(usage.ru_maxrss) / 1024.0;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

void startUp(benchmark::State& state, std::vector<std::string> args, const std::string& needed) {
    if (!needed.empty() && !std::filesystem::exists(needed)) {
        state.SkipWithError("no large resource set: `make bench` builds it");
        return;
    }
    args.insert(args.begin(), kRun);
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const Outcome run = runOnce(args);
        if (run.status != 0) {
            state.SkipWithError("cardcore-run failed");
            return;
        }
        state.SetIterationTime(run.wall);
        cpu += run.cpu;
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
    state.counters["peak_MiB"] = peak;
}

void BM_Help(benchmark::State& state) { startUp(state, {"--help"}, ""); }

void BM_SampleDirectory(benchmark::State& state) {
    startUp(state, {"--resources", std::string(CARDCORE_SOURCE_DIR) + "/sample", "--frames", "3"}, "");
}

void BM_LargeSetDirectory(benchmark::State& state) {
    startUp(state, {"--resources", kSet + "/game", "--frames", "3"}, kSet + "/game");
}

void BM_LargeSetPackage(benchmark::State& state) {
    startUp(state,
            {"--resources", kSet + "/archive", "--package", kSet + "/archive/data.dat", "--keys", kKeys, "--frames",
             "3"},
            kSet + "/archive/data.dat");
}

BENCHMARK(BM_Help)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SampleDirectory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LargeSetDirectory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LargeSetPackage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
