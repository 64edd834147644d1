// Plays touches into the GL view as a finger would, through the same view-pixel entry the
// backends use. Points are GL points by default; Units::Pixels takes view pixels (origin
// top-left). One finger (id 0 unless changed).
#pragma once

#include "engine/base/Geometry.h"

namespace eng::testing {

class TouchPlayer {
public:
    enum class Units { Points, Pixels };
    explicit TouchPlayer(Units units = Units::Points, int id = 0) : units_(units), id_(id) {}

    void press(Vec2 p);
    void move(Vec2 p);
    // Ends the touch where it is now, or at p.
    void release();
    void release(Vec2 p);
    void cancel();
    // press, then release at the same place.
    void tap(Vec2 p);
    // press at a, `steps` moves along the straight line to b (the last one at b), release at b.
    void drag(Vec2 a, Vec2 b, int steps = 4);

    bool isDown() const { return down_; }
    Vec2 lastPoint() const { return last_; }

private:
    // The point in view pixels.
    Vec2 toView(Vec2 p) const;

    Units units_;
    int id_;
    bool down_ = false;
    Vec2 last_;
};

}  // namespace eng::testing
