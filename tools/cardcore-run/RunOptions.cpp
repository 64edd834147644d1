/*
 * Turns the command line into a RunOptions and holds the texts shown to the user. parseRunOptions
 * walks the arguments once, reading values with the small parsers above it, and judges
 * combinations of options after the walk, when the order they were typed in no longer matters. It
 * stops at the first bad argument with one reason. The table of named sizes serves both the size
 * parser and the help text, which RunHelp completes when it is called.
 */
#include "RunOptions.h"

#include <arpa/inet.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "res/ResourceServer.h"

namespace cc {

// The options are spelled out here, in the help text and in the branches of parseRunOptions, with
// nothing tying the three together: an option added or renamed in one has to be changed in the
// others by hand.
const char* const kRunUsage =
    "usage: cardcore-run [--resources DIR] [--writable DIR] [--keep-writable] [--frames N | --seconds S]\n"
    "                    [--realtime | --wait-for-server] [--size WxH] [--exec FILE.lua]\n"
    "                    [--server HOST:PORT] [--package FILE] [--keys FILE] [--channel ID]\n"
    "                    [--script-timeout S] [--trace-events] [--touches FILE] [--shot FILE.png]\n"
    "                    [--shots DIR [--every N]] [--screens DIR] [--window [--zoom Z]]\n"
    "                    [--resource-server URL [--ca-file FILE]]\n"
    "                    [--watch]\n"
    "(cardcore-run --help describes every option)";

// Not ready to print as it stands: "{sizes}" is a marker that RunHelp() replaces. The defaults and
// ranges quoted in the text (80 frames, 640x960, 5 seconds, 0.1-8) repeat the values in
// RunOptions.h and the limits in the parser, so they change together.
const char* const kRunHelpText =
    "usage: cardcore-run [OPTIONS]\n"
    "\n"
    "Runs the game core headless on a virtual clock at 38 frames per second, or in a window.\n"
    "\n"
    "options:\n"
    "  --resources DIR     the folder that stands in for the application archive, its files read\n"
    "                      as they are (directory mode) unless --package is given; needed\n"
    "                      without --package\n"
    "  --package FILE      package mode: FILE is the resource package (needs the key material)\n"
    "  --keys FILE         the key-material file (default: $CARDCORE_KEYS)\n"
    "  --server HOST:PORT  the game server the scripts log in to: HOST an IPv4 address or a host\n"
    "                      name (the connector speaks IPv4 only), PORT 1-65535. Without it no\n"
    "                      connection is tried and the login is skipped\n"
    "  --channel ID        the distribution channel, 1-2147483647 (default 200100100: the own\n"
    "                      accounts, quick login)\n"
    "  --writable DIR      the writable folder, made when missing and kept (default: a fresh\n"
    "                      temporary folder, removed when the run ends; see below)\n"
    "  --keep-writable     keep the temporary writable folder and print its path\n"
    "  --frames N          run N frames, 0-2147483647 (default 80, about 2.1 seconds)\n"
    "  --seconds S         run S seconds, 0-10000000 (fractions allowed); of --frames and\n"
    "                      --seconds the one given last counts\n"
    "  --realtime          pace the frames by the wall clock (use it against a real socket:\n"
    "                      on the virtual clock the answer timers run ahead of the socket)\n"
    "  --wait-for-server   stay on the virtual clock, but hold each frame while answers are\n"
    "                      awaited until the server's bytes have come (at most 0.1 s of wall\n"
    "                      clock a frame): which frame sees what then does not depend on how\n"
    "                      fast the machine is. Not with --realtime or --window\n"
    "  --size WxH | NAME   the frame size, 1-16384 each way (default 640x960), or a device\n"
    "                      name: {sizes}\n"
    "  --exec FILE.lua     a Lua file run right after GED_APPLICATION_INITED has been delivered;\n"
    "                      its <name>_OnEvent hears every later event. An error in the file\n"
    "                      ends the run at once; an error in <name>_OnEvent is shown once per\n"
    "                      distinct text and the run goes on\n"
    "  --script-timeout S  wall-clock seconds one call into a script may run (window scripts\n"
    "                      and the --exec file) before it is stopped with the Lua error\n"
    "                      \"script ran longer than S seconds\" (default 5; 0: no limit)\n"
    "  --trace-events      print each delivered event as \"[event] NAME arg1 arg2 ...\"\n"
    "  --touches FILE      play the touches of FILE, one a line: \"FRAME down|move|up X Y\", the\n"
    "                      touch coming after FRAME frames, X and Y window pixels from the top\n"
    "                      left; \"+N down|move|up X Y\" comes N frames after the line before;\n"
    "                      \"wait SCREEN SECONDS\" holds the lines after it until the shown\n"
    "                      windows are SCREEN (the name of --screens) with no answer awaited and\n"
    "                      no event waiting, and stops the run (exit 1) when SECONDS of wall\n"
    "                      clock pass first; \"end\" ends the run there.\n"
    "                      Blank lines and lines starting with # are skipped. A line that is\n"
    "                      not one of these (or frames that go back, a move without a press)\n"
    "                      stops the run before it starts, naming the line (exit 2)\n"
    "  --resource-server URL\n"
    "                      the resource server the Download state brings the resources up to\n"
    "                      date from: http:// or https://, a host, ending with \"/\" (default:\n"
    "                      the settings file's ResourceServer, else the build's; none: nothing\n"
    "                      is downloaded). While files download, \"[download] 3/7 files\" goes\n"
    "                      to standard error at every change\n"
    "  --ca-file FILE      PEM certificates that may vouch for an https resource server\n"
    "                      (default: the system's); the peer and its host name are always checked\n"
    "\n"
    "pictures and the window (every frame drawn by SDL's software renderer into one picture):\n"
    "  --shot FILE.png     write the last frame as a PNG (no display needed); prints\n"
    "                      \"[shot] FILE.png\"\n"
    "  --shots DIR         write every N-th frame (--every N, default 1) as DIR/NNNNNN.png,\n"
    "                      NNNNNN the number of frames run\n"
    "  --screens DIR       follow the screens (the set of shown windows): each time it changes,\n"
    "                      print \"[screen] NAME\" and write the last frame of the screen left as\n"
    "                      DIR/NN-NAME.png (NAME: the shown window scripts by z-order, joined\n"
    "                      by +); the last screen is written when the run ends\n"
    "  --window            show the picture in a window, the frames paced by the wall clock\n"
    "                      (--realtime implied); every other option works the same. The mouse\n"
    "                      is the touch, typed text goes to the focused text field (Backspace,\n"
    "                      Enter), losing the focus or minimising is the background and getting\n"
    "                      it back the foreground, F5 the GL reload; Esc or closing the window\n"
    "                      ends the run with status 0. It lasts until closed; after --frames N\n"
    "                      or --seconds S the last frame stays until then\n"
    "  --zoom Z            window pixels per frame pixel, 0.1-8 (default: the largest up to 1\n"
    "                      that fits the desktop); the window can be resized\n"
    "\n"
    "hot reload:\n"
    "  --watch             look at the window scripts and UI definitions of --resources a few\n"
    "                      times a second. A changed script runs again, then its\n"
    "                      <name>_OnReload() when it defines one (its event registrations\n"
    "                      stay), else its registrations go and <name>_Init() runs as at\n"
    "                      start-up; a changed definition builds its window again in the same\n"
    "                      interface, runs its script again and shows the window again if it\n"
    "                      was shown. The player data and the connection stay. Each reload\n"
    "                      prints \"[reload] FILE\"; a script that does not load shows its Lua\n"
    "                      error and the old one keeps running; a definition that does not\n"
    "                      parse leaves its window as it was. The list item definitions and\n"
    "                      required modules read so far are watched too: a changed item\n"
    "                      definition makes the items made after it; a changed module runs\n"
    "                      again through require, then the <name>_OnReload() of every shown\n"
    "                      window that defines one\n"
    "  --help              show this text\n"
    "\n"
    "Lua's print writes to standard output; message boxes (\"[MessageBox] TITLE: TEXT\"), the\n"
    "log and the runner's own lines (\"cardcore-run: ...\") go to standard error.\n"
    "\n"
    "exit status:\n"
    "  0  the run completed (a window script's error after start-up does not end it)\n"
    "  1  a start-up failure, named by the last line: no --resources, a package that cannot\n"
    "     be opened (or read with the wrong key set), resources without ui.tab, a window\n"
    "     script that fails to load or in its _Init, an account that cannot be saved, or an\n"
    "     --exec script that fails or runs longer than the script timeout; or a picture that\n"
    "     cannot be written (--shot, --shots, --screens) or a window that cannot be opened\n"
    "  2  bad arguments\n"
    "A script calling os.exit ends the run with its status; SIGINT and SIGTERM stop the running\n"
    "script and end the run by that signal. The temporary writable folder is removed on every\n"
    "one of these ends (a second signal before the first is handled ends the run at once).";

// Names are matched exactly and in lower case by parseSize. A new entry appears in the help text
// by itself, since RunHelp() lists the table in this order.
const sNamedSize kNamedSizes[] = {
    {"hvga", 320, 480},  {"wvga", 480, 800}, {"iphone4", 640, 960}, {"iphone5", 640, 1136},
    {"qhd", 540, 960},   {"hd", 720, 1280},  {"fhd", 1080, 1920},   {"ipad", 768, 1024},
};
// Exported beside the table because the header declares the array without its length, so a user of
// the header cannot work it out.
const std::size_t kNamedSizeCount = sizeof kNamedSizes / sizeof kNamedSizes[0];

// Builds the list from kNamedSizes on every call, so the help names the same sizes that parseSize
// accepts.
std::string RunHelp() {
    std::string sizes;
    for (std::size_t i = 0; i < kNamedSizeCount; ++i) {
        const sNamedSize& size = kNamedSizes[i];
        // Four sizes go on a line. The entry at index 4, qhd, therefore starts a new one, indented
        // to the column of the option descriptions.
        if (i > 0) sizes += i % 4 == 0 ? ",\n                      " : ", ";
        sizes += std::string(size.name) + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    std::string help = kRunHelpText;
    // 7 is the length of "{sizes}". The marker has to stay in kRunHelpText: without it find()
    // gives npos and replace() throws.
    help.replace(help.find("{sizes}"), 7, sizes);
    return help;
}

namespace {

// Reads a whole decimal number within min..max and leaves `out` alone on failure. The callers pass
// the default itself as `out`, so a refused value does not overwrite it.
bool parseInt(const char* text, int min, int max, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // An empty text fails on *text, and trailing characters fail on *end: "12x" stops at the x.
    // strtol clamps a number too large for a long, which the max test then refuses where long is
    // wider than int.
    if (!*text || *end || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

// Reads 0 to 10000000 seconds, fractions included, for --seconds and --script-timeout. The upper
// bound is the one the help text gives for --seconds.
bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // Written as !(value >= 0) so that "nan", which strtod accepts, is refused: every comparison
    // with it is false. "inf" fails the upper bound.
    if (!*text || *end || !(value >= 0) || value > 1e7) return false;
    out = value;
    return true;
}

// Tries the names first, then WxH split at the first x: "640x960" gives "640" and "960", each
// checked on its own. "640" alone has no x and fails, and "640x" fails on its empty height. The
// width may already be written when the height is refused.
bool parseSize(const char* text, int& width, int& height) {
    for (std::size_t i = 0; i < kNamedSizeCount; ++i) {
        if (std::strcmp(text, kNamedSizes[i].name) == 0) {
            width = kNamedSizes[i].width;
            height = kNamedSizes[i].height;
            return true;
        }
    }
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string w(text, x);
    return parseInt(w.c_str(), 1, 16384, width) && parseInt(x + 1, 1, 16384, height);
}

// HOST:PORT, split at the last colon; the port is a decimal number 1..65535.
bool parseServer(const char* text, std::string& host, std::string& port) {
    // Searching from the end leaves earlier colons in the host, so "[::1]:7000" gives the host
    // "[::1]" and the port 7000. parseRunOptions can then refuse the address with a reason of its
    // own instead of a general one.
    const char* colon = std::strrchr(text, ':');
    // A colon in first place would mean an empty host.
    if (!colon || colon == text) return false;
    int number = 0;
    if (!parseInt(colon + 1, 1, 65535, number)) return false;
    host.assign(text, colon);
    // Written back from the number, so "0080" is kept as "80".
    port = std::to_string(number);
    return true;
}

// An IPv6 address, bare ("::1") or in brackets ("[::1]").
bool isIpv6Address(std::string host) {
    // The size test leaves a bare "[]" as it is; inet_pton refuses it.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in6_addr address;
    return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// stat follows symbolic links, so a link to a folder counts as one. A path that cannot be examined
// counts as not a folder.
bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Only a regular file, or a link to one, passes; a folder, a pipe or a device does not. The answer
// holds for this moment, so whoever opens the file later still has to handle a failure.
bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// realpath resolves links and relative parts against the current folder, so the path stays right
// if that folder changes later. When it fails, the path is kept as it was given. The callers have
// already checked that the file or folder exists.
std::string absolutePath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

// Fills `options` in place, so on false it may hold the values read before the bad argument and
// should not be used for a run. When an option is repeated, the last value counts. --help has no
// branch here and would end as an unknown argument, and a missing --resources is not refused.
bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error) {
    // options.every is 1 by default, so its value alone cannot tell "--every 1" from no --every at
    // all.
    bool everyGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the value of this one and moves i onto it, so the loop's own
        // step then passes both. The next argument is taken whatever it looks like, even one that
        // begins with dashes.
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
            // Stored as typed and not checked: the folder need not exist yet, so there may be
            // nothing for realpath to resolve.
            options.writable = text;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            // The lower bound of 0 keeps the negative markers, -1 for not given and kUntilClosed
            // for a window, out of reach of the command line.
            if (!parseInt(text, 0, INT_MAX, options.frames)) {
                error = std::string("--frames: not a frame count: ") + text;
                return false;
            }
            // Of --frames and --seconds the last one wins, so each clears the other: "--seconds 2
            // --frames 50" ends with 50 frames and seconds at -1.
            options.seconds = -1;
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!parseSeconds(text, options.seconds)) {
                error = std::string("--seconds: not a number of seconds: ") + text;
                return false;
            }
            // The reverse of --frames: "--frames 50 --seconds 2" ends with 2 seconds and frames at
            // -1.
            options.frames = -1;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--wait-for-server") {
            options.waitForServer = true;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, options.width, options.height)) {
                error = std::string("--size: expected WxH or a size name, got ") + text;
                return false;
            }
        } else if (arg == "--exec") {
            if (!value(text)) return false;
            std::string file = text;
            // Five characters is the least that leaves a name before the ending, so ".lua" alone
            // is refused. The comparison is case-sensitive.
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
            // The reason is given here, before a connection is tried. A host name passes, since
            // inet_pton accepts nothing but written addresses and looks up no names.
            if (isIpv6Address(options.serverHost)) {
                error = "--server: " + options.serverHost +
                        " is an IPv6 address; the connector speaks IPv4 only (give an IPv4 address or a host name)";
                return false;
            }
        } else if (arg == "--package" || arg == "--keys") {
            if (!value(text)) return false;
            // Both options need an existing file and differ only in the field they fill; `arg`
            // puts the right option name into the message.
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
        } else if (arg == "--touches") {
            if (!value(text)) return false;
            // Only the file's presence is checked here. Its lines are checked by ReadTouchFile.
            if (!isFile(text)) {
                error = std::string("--touches: no such file: ") + text;
                return false;
            }
            options.touchFile = absolutePath(text);
        } else if (arg == "--resource-server") {
            if (!value(text)) return false;
            std::string why;
            // The check explains itself through `why`, which ends the message, so the rules for an
            // address stay in one place.
            if (!CheckResourceServerAddress(text, &why)) {
                error = std::string("--resource-server: ") + text + " is not a base address: " + why;
                return false;
            }
            options.resourceServer = text;
        } else if (arg == "--ca-file") {
            if (!value(text)) return false;
            if (!isFile(text)) {
                error = std::string("--ca-file: no such file: ") + text;
                return false;
            }
            options.caFile = absolutePath(text);
        } else if (arg == "--trace-events") {
            options.traceEvents = true;
        } else if (arg == "--keep-writable") {
            options.keepWritable = true;
        } else if (arg == "--script-timeout") {
            if (!value(text)) return false;
            // 0 passes and means no limit, unlike --every, where 0 is refused.
            if (!parseSeconds(text, options.scriptTimeout)) {
                error = std::string("--script-timeout: not a number of seconds: ") + text;
                return false;
            }
        } else if (arg == "--shot") {
            if (!value(text)) return false;
            options.shot = text;
            // The same rule as for --exec: at least one character before the ending, in lower
            // case. Whether the file exists is not asked, as the run is what writes it.
            if (options.shot.size() < 5 || options.shot.compare(options.shot.size() - 4, 4, ".png") != 0) {
                error = "--shot: expected a .png file, got " + options.shot;
                return false;
            }
        } else if (arg == "--shots" || arg == "--screens") {
            // The folder is not checked here, so a path that cannot be written is not found out
            // while parsing.
            if (!value(text)) return false;
            (arg == "--shots" ? options.shotsDir : options.screensDir) = text;
        } else if (arg == "--every") {
            if (!value(text)) return false;
            if (!parseInt(text, 1, INT_MAX, options.every)) {
                error = std::string("--every: not a frame count above 0: ") + text;
                return false;
            }
            everyGiven = true;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--zoom") {
            if (!value(text)) return false;
            char* end = nullptr;
            double zoom = std::strtod(text, &end);
            // The range is tested as !(inside) so that "nan" is refused as well.
            if (!*text || *end || !(zoom >= 0.1 && zoom <= 8)) {
                error = std::string("--zoom: expected a number from 0.1 to 8, got ") + text;
                return false;
            }
            // The smallest zoom accepted is 0.1, so the default of 0 still means that --zoom was
            // not given. The test after the loop relies on this.
            options.zoom = static_cast<float>(zoom);
        } else {
            error = "unknown argument: " + arg;
            return false;
        }
    }
    // From here on the options are judged together. Doing it after the loop lets "--every 5
    // --shots out" pass in either order.
    if (everyGiven && options.shotsDir.empty()) {
        error = "--every needs --shots DIR";
        return false;
    }
    // Refused even when --resources is given beside the package.
    if (options.watch && !options.package.empty()) {
        error = "--watch reads the files of --resources, not those of a --package";
        return false;
    }
    if (options.zoom > 0 && !options.window) {
        error = "--zoom needs --window";
        return false;
    }
    // Both conditions are tested before --window sets realtime below. The result would be the same
    // after it, but here the options still stand as the user gave them.
    if (options.waitForServer && (options.realtime || options.window)) {
        error = "--wait-for-server excludes --realtime and --window: the wall clock paces their frames";
        return false;
    }
    // A window's frames follow the wall clock, as the player sees them.
    if (options.window) options.realtime = true;
    // Both are negative only when neither option was given, because each sets its own field to 0
    // or more. A window then gets -2 and runs until closed; otherwise 80 frames are run. With
    // "--seconds 2" frames stays at -1.
    if (options.frames < 0 && options.seconds < 0) options.frames = options.window ? kUntilClosed : kDefaultFrames;
    return true;
}

}  // namespace cc
