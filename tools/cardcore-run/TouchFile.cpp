/*
 * Reads a script of touches from a text file and plays it into the GL view as the frames go by.
 * ReadTouchFile checks the whole file before anything is played and gives the steps in file order.
 * TouchFilePlayer takes them through Load and is then asked through Play after frames have run; it
 * holds the steps strictly in order, so one that is not due or a wait not yet met delays all that
 * follow.
 */
#include "TouchFile.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/GLView.h"

namespace cc {

namespace {

// One finger plays every touch, which is why ReadTouchFile can follow its state with a single
// flag.
constexpr int kFinger = 0;

bool readFrame(const std::string& text, int& frame) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Signs are refused because the caller has already cut off the "+" of a relative line, so
    // "++5" and "+-5" fail.
    if (text.empty() || *end || text[0] == '-' || text[0] == '+' || value > INT_MAX) return false;
    frame = static_cast<int>(value);
    return true;
}

bool readCoordinate(const std::string& text, float& value) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The bound of a million keeps the number well within a float; negative coordinates are
    // allowed.
    if (text.empty() || *end || !std::isfinite(number) || std::fabs(number) > 1e6) return false;
    value = static_cast<float>(number);
    return true;
}

bool readPhase(const std::string& text, sFileTouch::Phase& phase) {
    if (text == "down")
        phase = sFileTouch::Down;
    else if (text == "move")
        phase = sFileTouch::Move;
    else if (text == "up")
        phase = sFileTouch::Up;
    else
        return false;
    return true;
}

bool readSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Unlike a frame, a wait may not be 0; the most is 86400 seconds, one day.
    if (text.empty() || *end || !std::isfinite(number) || number <= 0 || number > 86400) return false;
    seconds = number;
    return true;
}

}  // namespace

// Appends to `touches` without clearing it, and on failure leaves the steps read so far. A file
// without steps is accepted.
bool ReadTouchFile(const std::string& path, std::vector<sFileTouch>& touches, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the touch file " + path;
        return false;
    }
    std::string line;
    bool down = false, ended = false;
    int lastFrame = 0;
    for (int number = 1; std::getline(file, line); ++number) {
        // Lines ending in CR LF keep the CR after getline, which would otherwise show up in the
        // error texts.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        // Skipped lines still count in `number`, so errors name the line an editor shows.
        if (first.empty() || first[0] == '#') continue;
        auto fail = [&](const std::string& reason) {
            error = path + ":" + std::to_string(number) + ": " + reason;
            return false;
        };
        if (ended) return fail("a line after end");
        sFileTouch step;
        step.line = number;
        std::string extra;
        if (first == "end") {
            fields >> extra;
            if (!extra.empty()) return fail("expected end alone, got \"" + line + "\"");
            step.kind = sFileTouch::End;
            ended = true;
        } else if (first == "wait") {
            std::string seconds;
            fields >> step.screen >> seconds >> extra;
            if (step.screen.empty() || !readSeconds(seconds, step.seconds) || !extra.empty())
                return fail("expected wait SCREEN SECONDS, got \"" + line + "\"");
            step.kind = sFileTouch::Wait;
        } else {
            std::string phase, x, y;
            fields >> phase >> x >> y >> extra;
            step.relative = first[0] == '+';
            if (!readFrame(step.relative ? first.substr(1) : first, step.frame) || !readPhase(phase, step.phase) ||
                !readCoordinate(x, step.x) || !readCoordinate(y, step.y) || !extra.empty())
                return fail("expected FRAME down|move|up X Y, got \"" + line + "\"");
            if (!step.relative) {
                // Only absolute frames are compared, as the frame of a "+N" line is known only in
                // play. After "10", "+5" a line "12" passes, and then plays in the same call as
                // the one before.
                if (step.frame < lastFrame)
                    return fail("frame " + first + " comes before frame " + std::to_string(lastFrame));
                lastFrame = step.frame;
            }
            if (step.phase == sFileTouch::Down && down) return fail("down while the finger is already down");
            if (step.phase != sFileTouch::Down && !down) return fail(phase + " without the finger down");
            // A move keeps the finger down; the file may also end with it down.
            down = step.phase != sFileTouch::Up;
        }
        touches.push_back(std::move(step));
    }
    return true;
}

void TouchFilePlayer::Load(std::string path, std::vector<sFileTouch> steps) {
    path_ = std::move(path);
    steps_ = std::move(steps);
    next_ = 0;
    // Makes a first "+N" count from frame 0 and starts the clock of a first wait.
    Reached(0);
}

void TouchFilePlayer::Reached(int framesRun) {
    lastPlayed_ = framesRun;
    reachedAt_ = Clock::now();
}

// Plays every step that is due in one call, so several touches can fall on the same frame. End and
// a failed wait leave next_ where it is, so a further call meets the same step again.
TouchFilePlayer::Result TouchFilePlayer::Play(int framesRun, const Probe& probe, std::string& error) {
    eng::GLView* view = eng::GLView::shared();
    while (next_ < steps_.size()) {
        const sFileTouch& step = steps_[next_];
        if (step.kind == sFileTouch::End) return Ended;
        if (step.kind == sFileTouch::Wait) {
            // Looked at from the frame after the line before, which has seen what that
            // line's touch did.
            if (framesRun <= lastPlayed_) return Going;
            const std::string shown = probe.screen();
            const bool settled = probe.settled();
            if (shown != step.screen || !settled) {
                // The time runs from the moment the line before was done. It is looked at only
                // while the screen is wrong or unsettled, so a late screen that has arrived still
                // passes.
                if (Clock::now() - reachedAt_ <= std::chrono::duration<double>(step.seconds)) return Going;
                std::ostringstream message;
                message << path_ << ":" << step.line << ": the screen " << step.screen << " did not come within "
                        << step.seconds << " seconds (shown: " << (shown.empty() ? "nothing" : shown)
                        << (settled ? "" : ", waiting for the game") << ")";
                error = message.str();
                return Failed;
            }
        } else {
            // Counts from the frame at which the line before was really played: after a wait met
            // at frame 40, "+5" is due at 45.
            const int due = step.relative ? lastPlayed_ + step.frame : step.frame;
            if (due > framesRun) return Going;
            switch (step.phase) {
                case sFileTouch::Down: view->handleTouchBegan(kFinger, step.x, step.y); break;
                case sFileTouch::Move: view->handleTouchMoved(kFinger, step.x, step.y); break;
                case sFileTouch::Up: view->handleTouchEnded(kFinger, step.x, step.y); break;
            }
        }
        ++next_;
        Reached(framesRun);
    }
    return Going;
}

// Counts touches not yet played; waits and the end are left out.
std::size_t TouchFilePlayer::TouchesLeft() const {
    std::size_t left = 0;
    for (std::size_t index = next_; index < steps_.size(); ++index)
        if (steps_[index].kind == sFileTouch::Touch) ++left;
    return left;
}

}  // namespace cc
