// Command-line options of cardcore-run, the headless runner of the core.
#pragma once

#include <cstddef>
#include <string>

namespace cc {

// Frames run when neither --frames nor --seconds is given (about 2.1 seconds at 38 per second).
constexpr int kDefaultFrames = 80;
// The most wall-clock milliseconds a frame of --wait-for-server waits for the server.
constexpr int kServerWaitMs = 100;
// Wall-clock seconds a call into the scripts may run unless --script-timeout says otherwise.
constexpr double kDefaultScriptTimeout = 5;

struct RunOptions {
    std::string resources;  // folder standing in for the application archive
    std::string writable;   // empty: a fresh temporary folder
    int frames = -1;        // frames to run; -1 when --seconds was given
    double seconds = -1;    // virtual seconds to run; -1 when --frames was given
    bool realtime = false;
    bool waitForServer = false;  // --wait-for-server: frames wait for the server's answers
    int width = 640;
    int height = 960;
    std::string execFile;   // absolute path of a .lua file, empty when none
    std::string serverHost; // --server HOST:PORT, both empty when not given
    std::string serverPort;
    std::string package;    // --package FILE: package mode, FILE is the resource package
    std::string keys;       // --keys FILE: the key-material file
    std::string resourceServer;  // --resource-server URL: base address, ending with "/"
    std::string caFile;          // --ca-file FILE: certificates for an https resource server
    int channel = 200100100;  // distribution channel: the own account system, quick login
    bool traceEvents = false;
    bool keepWritable = false;  // keep the temporary writable folder (its path is printed)
    double scriptTimeout = kDefaultScriptTimeout;  // seconds; 0: no limit
    std::string touchFile;  // --touches FILE: touches to play, empty when none
    // Pictures and the window (through SDL's software renderer).
    std::string shot;       // --shot FILE.png: the last frame
    std::string shotsDir;   // --shots DIR: every `every`-th frame as DIR/NNNNNN.png
    int every = 1;
    std::string screensDir; // --screens DIR: the last frame of each screen passed
    bool window = false;    // --window: an SDL window, paced by the wall clock
    float zoom = 0;         // --zoom Z: window pixels per frame pixel; 0: fit the desktop
    bool watch = false;     // --watch: reload changed window scripts and UI definitions
};

// A named device size for --size.
struct sNamedSize {
    const char* name;
    int width, height;
};
extern const sNamedSize kNamedSizes[];
extern const std::size_t kNamedSizeCount;

// Frames a window run lasts when neither --frames nor --seconds is given: until it is closed.
constexpr int kUntilClosed = -2;

// Parses argv into options. On a bad argument returns false with a one-line reason.
bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error);

// The synopsis printed after a bad argument, and the whole help text (--help).
extern const char* const kRunUsage;
// The whole help text (--help), with the named device sizes.
std::string RunHelp();

}  // namespace cc
