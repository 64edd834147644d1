// Touches from a file for cardcore-run: one touch a line, "FRAME down|move|up X Y", where
// FRAME is how many frames have run when the touch comes (0: before the first) and X, Y are
// window pixels with the origin at the top left. Blank lines and lines starting with "#"
// are skipped. A recorded session played again this way runs headless.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cc {

struct sFileTouch {
    enum Phase { Down, Move, Up };
    int frame = 0;
    Phase phase = Down;
    float x = 0, y = 0;
};

// Reads the touches of a file. A line that is not a touch, frames that go back, or a move or
// release without the finger down (or a press while it is down) fail with
// "FILE:LINE: reason" in `error`.
bool ReadTouchFile(const std::string& path, std::vector<sFileTouch>& touches, std::string& error);

// Plays the touches due once `framesRun` frames have run, from `next` on, into the GL view
// (one finger); returns the index of the first touch still to come.
std::size_t PlayTouchesDue(const std::vector<sFileTouch>& touches, std::size_t next, int framesRun);

}  // namespace cc
