// The built-in instant actions: CallFunc (a std::function), Show, Hide, ToggleVisibility,
// Place and RemoveSelf. Each fires in its update(1), once.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace eng {

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

private:
    CallFunc() = default;
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    void update(float t) override;

private:
    Vec2 position_;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

}  // namespace eng
