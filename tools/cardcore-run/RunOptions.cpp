/*
 * Turns the command line into a RunOptions, from left to right, and stops at the first bad
 * argument with the reason in error. Small parsers check numbers against a range, and path helpers
 * check that input files and folders exist before their paths are made absolute. What earlier
 * arguments stored stays in options after a failure, so the caller must not go on with it; main
 * prints the reason with kRunUsage and exits with 2.
 */
#include "RunOptions.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace cc {

const char* const kRunUsage =
    "usage: cardcore-run [--resources DIR] [--writable DIR] [--frames N | --seconds S]\n"
    "                    [--realtime] [--size WxH] [--exec FILE.lua] [--server HOST:PORT]\n"
    "                    [--package FILE] [--keys FILE] [--channel ID] [--trace-events]";

namespace {

// The whole text must be a number: for "12a" strtol stops at the "a", so *end is not zero and the
// text is refused. An empty text is refused by the check of *text. out is written only on success,
// so a default survives a bad value.
bool parseInt(const char* text, int min, int max, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // Written as !(value >= 0) so that "nan", which strtod accepts, is refused along with negative
    // numbers. The upper limit refuses infinity and keeps the later frame count within an int: 1e7
    // seconds at 38 frames per second are 380 million frames.
    if (!*text || *end || !(value >= 0) || value > 1e7) return false;
    out = value;
    return true;
}

bool parseSize(const char* text, int& width, int& height) {
    // Splits at the first "x": "640x960" gives "640" and "960". In "640x960x2" the height text is
    // "960x2", which parseInt refuses.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string w(text, x);
    return parseInt(w.c_str(), 1, 16384, width) && parseInt(x + 1, 1, 16384, height);
}

// HOST:PORT, split at the last colon; the port is a decimal number 1..65535.
bool parseServer(const char* text, std::string& host, std::string& port) {
    // Searching from the end lets the host itself contain colons: "::1:7001" gives the host "::1"
    // and the port "7001".
    const char* colon = std::strrchr(text, ':');
    if (!colon || colon == text) return false;
    int number = 0;
    if (!parseInt(colon + 1, 1, 65535, number)) return false;
    host.assign(text, colon);
    // Rebuilt from the number, so "07001" is stored as "7001".
    port = std::to_string(number);
    return true;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string absolutePath(const std::string& path) {
    char resolved[PATH_MAX];
    // When realpath fails the path is returned as given. The callers have checked that the path
    // exists, so this is rarely reached.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it as an option. Whatever comes next
        // is taken, even another option: "--writable --realtime" names a folder "--realtime".
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* text = nullptr;
        if (arg == "--resources") {
            if (!value(text)) return false;
            if (!isDirectory(text)) {
                error = std::string("--resources: not a folder: ") + text;
                return false;
            }
            options.resources = absolutePath(text);
        } else if (arg == "--writable") {
            if (!value(text)) return false;
            // Not checked for existence, because main creates this folder when it is missing.
            options.writable = text;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            if (!parseInt(text, 0, INT_MAX, options.frames)) {
                error = std::string("--frames: not a frame count: ") + text;
                return false;
            }
            // The later of --frames and --seconds wins: "--frames 10 --seconds 2" ends with frames
            // at -1 and seconds at 2.
            options.seconds = -1;
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!parseSeconds(text, options.seconds)) {
                error = std::string("--seconds: not a number of seconds: ") + text;
                return false;
            }
            options.frames = -1;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, options.width, options.height)) {
                error = std::string("--size: expected WxH, got ") + text;
                return false;
            }
        } else if (arg == "--exec") {
            if (!value(text)) return false;
            std::string file = text;
            // The size test comes first so that size() - 4 cannot wrap around on a short name. It
            // also refuses a bare ".lua", which would leave nothing once main cuts off the
            // extension.
            if (file.size() < 5 || file.compare(file.size() - 4, 4, ".lua") != 0) {
                error = "--exec: expected a .lua file, got " + file;
                return false;
            }
            if (!isFile(file)) {
                error = "--exec: no such file: " + file;
                return false;
            }
            options.execFile = absolutePath(file);
        } else if (arg == "--server") {
            if (!value(text)) return false;
            if (!parseServer(text, options.serverHost, options.serverPort)) {
                error = std::string("--server: expected HOST:PORT, got ") + text;
                return false;
            }
        } else if (arg == "--package" || arg == "--keys") {
            if (!value(text)) return false;
            if (!isFile(text)) {
                error = arg + ": no such file: " + text;
                return false;
            }
            (arg == "--package" ? options.package : options.keys) = absolutePath(text);
        } else if (arg == "--channel") {
            if (!value(text)) return false;
            if (!parseInt(text, 1, INT_MAX, options.channel)) {
                error = std::string("--channel: not a channel number: ") + text;
                return false;
            }
        } else if (arg == "--trace-events") {
            options.traceEvents = true;
        } else {
            error = "unknown argument: " + arg;
            return false;
        }
    }
    // Both are negative only when neither option was given, since each one stores a value of 0 or
    // more. "--frames 0" therefore stays 0 and runs no frame.
    if (options.frames < 0 && options.seconds < 0) options.frames = 80;
    return true;
}

}  // namespace cc
