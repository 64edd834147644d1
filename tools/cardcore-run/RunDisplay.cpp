#include "RunDisplay.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace cc {

namespace {

// The module sits next to the program.
constexpr const char* kModuleName = "cardcore-run-display.so";

std::string modulePath() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string(kModuleName) : (program.parent_path() / kModuleName).string();
}

}  // namespace

bool RunDisplay::Wanted(const RunOptions& options) {
    return options.window || !options.shot.empty() || !options.shotsDir.empty() || !options.screensDir.empty();
}

std::unique_ptr<RunDisplay> RunDisplay::Open(const RunOptions& options, std::string& error) {
    // Kept loaded to the end of the process: the engine keeps its textures that long, and
    // their code is the module's.
    const std::string path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        error = "cannot load the display module " + path + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    using OpenFunction = RunDisplay* (*)(const RunOptions*, std::string*);
    auto open = reinterpret_cast<OpenFunction>(dlsym(module, "cardcore_run_display_open"));
    if (!open) {
        error = "the display module " + path + " has no entry point";
        return nullptr;
    }
    return std::unique_ptr<RunDisplay>(open(&options, &error));
}

}  // namespace cc
