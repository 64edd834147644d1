#include "TouchFile.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/GLView.h"

namespace cc {

namespace {

constexpr int kFinger = 0;

bool readFrame(const std::string& text, int& frame) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || text[0] == '-' || text[0] == '+' || value > INT_MAX) return false;
    frame = static_cast<int>(value);
    return true;
}

bool readCoordinate(const std::string& text, float& value) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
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

}  // namespace

bool ReadTouchFile(const std::string& path, std::vector<sFileTouch>& touches, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the touch file " + path;
        return false;
    }
    std::string line;
    bool down = false;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string frame, phase, x, y, extra;
        fields >> frame;
        if (frame.empty() || frame[0] == '#') continue;
        fields >> phase >> x >> y >> extra;
        auto fail = [&](const std::string& reason) {
            error = path + ":" + std::to_string(number) + ": " + reason;
            return false;
        };
        sFileTouch touch;
        if (!readFrame(frame, touch.frame) || !readPhase(phase, touch.phase) || !readCoordinate(x, touch.x) ||
            !readCoordinate(y, touch.y) || !extra.empty())
            return fail("expected FRAME down|move|up X Y, got \"" + line + "\"");
        if (!touches.empty() && touch.frame < touches.back().frame)
            return fail("frame " + frame + " comes before frame " + std::to_string(touches.back().frame));
        if (touch.phase == sFileTouch::Down && down) return fail("down while the finger is already down");
        if (touch.phase != sFileTouch::Down && !down) return fail(phase + " without the finger down");
        down = touch.phase != sFileTouch::Up;
        touches.push_back(touch);
    }
    return true;
}

std::size_t PlayTouchesDue(const std::vector<sFileTouch>& touches, std::size_t next, int framesRun) {
    eng::GLView* view = eng::GLView::shared();
    for (; next < touches.size() && touches[next].frame <= framesRun; ++next) {
        const sFileTouch& touch = touches[next];
        switch (touch.phase) {
            case sFileTouch::Down: view->handleTouchBegan(kFinger, touch.x, touch.y); break;
            case sFileTouch::Move: view->handleTouchMoved(kFinger, touch.x, touch.y); break;
            case sFileTouch::Up: view->handleTouchEnded(kFinger, touch.x, touch.y); break;
        }
    }
    return next;
}

}  // namespace cc
