// Touches from a file for cardcore-run, one step a line:
//   FRAME down|move|up X Y   the touch once FRAME frames have run (0: before the first)
//   +N down|move|up X Y      the touch N frames after the line before it was played
//   wait SCREEN SECONDS      the lines after it wait until, from the frame after the line
//                            before, the shown windows are SCREEN (the name --screens
//                            prints) and the game has settled (no answer awaited, no event
//                            waiting), at most SECONDS of wall clock
//   end                      the run ends here, as when its frames have run out
// X, Y are window pixels with the origin at the top left. Blank lines and lines starting with
// "#" are skipped. A recorded session played again this way runs headless; the waits let a
// session against a server follow the answers however long they take.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cc {

struct sFileTouch {
    enum Kind { Touch, Wait, End };
    enum Phase { Down, Move, Up };
    Kind kind = Touch;
    int line = 0;           // its line in the file
    int frame = 0;          // the frame it comes at, or frames after the line before (relative)
    bool relative = false;
    Phase phase = Down;
    float x = 0, y = 0;
    std::string screen;     // Wait: the screen waited for, and for how long at most
    double seconds = 0;
};

// Reads the steps of a file. A line that is not a step, frames that go back, a move or
// release without the finger down (or a press while it is down), or a line after "end" fail
// with "FILE:LINE: reason" in `error`.
bool ReadTouchFile(const std::string& path, std::vector<sFileTouch>& touches, std::string& error);

// Plays the steps of a touch file into the GL view (one finger), frame by frame.
class TouchFilePlayer {
public:
    enum Result { Going, Ended, Failed };
    // What the waits look at: the name of the windows shown, and whether the game has settled.
    struct Probe {
        std::function<std::string()> screen;
        std::function<bool()> settled;
    };

    void Load(std::string path, std::vector<sFileTouch> steps);
    // Plays the steps due once `framesRun` frames have run. Ended once the "end" line is
    // reached; Failed, with "FILE:LINE: reason" in `error`, when a wait runs past its seconds.
    Result Play(int framesRun, const Probe& probe, std::string& error);
    // The touches not played yet.
    std::size_t TouchesLeft() const;

private:
    using Clock = std::chrono::steady_clock;
    // Starts the wall clock of a wait when it becomes the next step.
    void Reached(int framesRun);

    std::string path_;
    std::vector<sFileTouch> steps_;
    std::size_t next_ = 0;
    int lastPlayed_ = 0;           // the frame the step before the next one was played at
    Clock::time_point reachedAt_;  // when the next step became the next one
};

}  // namespace cc
