// What the scrolling UI containers share (the note and float layers, the list menu): the
// inertia constants, the touch-begin test and the scissor that clips a node to its world
// rectangle.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class DrawContext;
class Node;
class Touch;
}

// Largest scroll speed, points per frame.
inline constexpr float s_fListMoveMaxSpeed = 35.0f;
// Scroll speed lost per second of inertia.
inline constexpr float s_fListMoveDecelerate = 5.0f;

namespace cc {

// The node-space rectangle (0, 0, size) through the node-to-world transform, in pixels:
// each value multiplied by the content scale factor and truncated.
eng::RectI WorldScissorRect(const eng::Node& node, eng::Size size);

// Whether a touch may begin on the node: it is running, it and all its ancestors are
// visible, and the point lies inside (0, 0, content size) in its space.
bool TouchBeginsOnNode(const eng::Node& node, const eng::Touch& touch);

// Clips what is drawn while it lives to the node's world rectangle; the scissor is off
// again afterwards (scissors do not nest).
class ScissorScope {
public:
    ScissorScope(eng::DrawContext& context, const eng::Node& node, eng::Size size);
    ~ScissorScope();
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    eng::DrawContext& context_;
};

}  // namespace cc
