// Command-line options of cardcore-run, the headless runner of the core.
#pragma once

#include <string>

namespace cc {

// Frames run when neither --frames nor --seconds is given (about 2.1 seconds at 38 per second).
constexpr int kDefaultFrames = 80;
// Wall-clock seconds a call into the scripts may run unless --script-timeout says otherwise.
constexpr double kDefaultScriptTimeout = 5;

struct RunOptions {
    std::string resources;  // folder standing in for the application archive
    std::string writable;   // empty: a fresh temporary folder
    int frames = -1;        // frames to run; -1 when --seconds was given
    double seconds = -1;    // virtual seconds to run; -1 when --frames was given
    bool realtime = false;
    int width = 640;
    int height = 960;
    std::string execFile;   // absolute path of a .lua file, empty when none
    std::string serverHost; // --server HOST:PORT, both empty when not given
    std::string serverPort;
    std::string package;    // --package FILE: package mode, FILE is the resource package
    std::string keys;       // --keys FILE: the key-material file
    int channel = 200100100;  // distribution channel: the own account system, quick login
    bool traceEvents = false;
    bool keepWritable = false;  // keep the temporary writable folder (its path is printed)
    double scriptTimeout = kDefaultScriptTimeout;  // seconds; 0: no limit
    std::string touchFile;  // --touches FILE: touches to play, empty when none
};

// Parses argv into options. On a bad argument returns false with a one-line reason.
bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error);

// The synopsis printed after a bad argument, and the whole help text (--help).
extern const char* const kRunUsage;
extern const char* const kRunHelp;

}  // namespace cc
