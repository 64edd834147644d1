// One touch as the delegates see it: its id, the current, previous and start locations in
// GL points, and the clock time it began.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location, double startTime)
        : id_(id), location_(location), previous_(location), start_(location), startTime_(startTime) {}

    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    // location − previous location.
    Vec2 delta() const { return location_ - previous_; }
    double startTime() const { return startTime_; }

    // The touch moved: the current location becomes the previous one.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    double startTime_ = 0;
};

}  // namespace eng
