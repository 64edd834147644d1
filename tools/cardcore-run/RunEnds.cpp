/*
 * Keeps the path of one temporary folder and the number of the stop signal caught, both in globals
 * that the handlers can reach. The first signal only sets the number and interrupts the running
 * script; the frame loop has to ask stopSignal() and end the run itself. A death by signal runs no
 * exit handlers, so removeTemporaryWritable() has to come before endBySignal().
 */
#include "RunEnds.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "engine/script/ScriptGuard.h"

namespace cc {
namespace {

// A plain buffer, not a std::string: the exit handler may run after static destructors.
char temporaryFolder[PATH_MAX];
bool keepFolder = false;

volatile std::sig_atomic_t caughtSignal = 0;

void removeAtExit() { removeTemporaryWritable(); }

void onStopSignal(int signal) {
    if (caughtSignal != 0) {
        // A second signal while the first waits for the frame loop: end at once.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so it takes effect once this returns.
        std::raise(signal);
        return;
    }
    caughtSignal = signal;
    eng::ScriptGuard::interruptRunning();
}

}  // namespace

std::string makeTemporaryWritable(bool keep) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardcore-run-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place.
    if (pattern.size() >= sizeof temporaryFolder || !mkdtemp(pattern.data())) return std::string();
    static bool registered = false;
    if (!registered) registered = std::atexit(removeAtExit) == 0;
    std::memcpy(temporaryFolder, pattern.c_str(), pattern.size() + 1);
    keepFolder = keep;
    return pattern;
}

void removeTemporaryWritable() {
    if (!temporaryFolder[0] || keepFolder) return;
    std::error_code ignored;
    std::filesystem::remove_all(temporaryFolder, ignored);
    // An empty path marks the folder as gone, so the exit handler finds nothing left to do.
    temporaryFolder[0] = 0;
}

void catchStopSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return caughtSignal; }

void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(128 + signal);
}

}  // namespace cc
