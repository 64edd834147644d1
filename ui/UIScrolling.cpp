/*
 * Gives scrolling containers their touch test and their clipping: WorldScissorRect turns a node's
 * box into a pixel rectangle, and ScissorScope keeps it set on the renderer for its own lifetime.
 */
#include "ui/UIScrolling.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace cc {

eng::RectI WorldScissorRect(const eng::Node& node, eng::Size size) {
    const eng::Affine world = node.nodeToWorld();
    const eng::Vec2 corners[] = {world.apply({0, 0}), world.apply({size.width, 0}), world.apply({0, size.height}),
                                 world.apply({size.width, size.height})};
    // All four corners are compared because a rotated or mirrored node can have any of them
    // outermost; the result is the upright box around them.
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const eng::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    const float csf = eng::Director::shared()->contentScaleFactor();
    // With a scale factor of 2, left 10.3 and right 50.6 give x 20 and width 80 (from 20.6 and
    // 80.6).
    return {static_cast<int>(left * csf), static_cast<int>(bottom * csf), static_cast<int>((right - left) * csf),
            static_cast<int>((top - bottom) * csf)};
}

bool TouchBeginsOnNode(const eng::Node& node, const eng::Touch& touch) {
    if (!node.isRunning()) return false;
    for (const eng::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const eng::Vec2 local = node.convertToNodeSpace(touch.location());
    const eng::Size size = node.getContentSize();
    // Both edges count as inside, so a touch exactly on a border shared by two nodes passes for
    // both.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

ScissorScope::ScissorScope(eng::DrawContext& context, const eng::Node& node, eng::Size size) : context_(context) {
    context_.renderer().setScissor(WorldScissorRect(node, size));
}

ScissorScope::~ScissorScope() { context_.renderer().setScissor(std::nullopt); }

}  // namespace cc
