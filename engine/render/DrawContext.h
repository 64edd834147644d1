// The CPU matrix stack of one scene visit, and the renderer the visit draws into.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace eng {

class Renderer;

class DrawContext {
public:
    explicit DrawContext(Renderer& renderer) : renderer_(renderer) {}

    void push() { stack_.push_back(current_); }
    void pop() {
        if (stack_.empty()) return;
        current_ = stack_.back();
        stack_.pop_back();
    }
    // current := current · m (m applies first, as a child's transform does).
    void multiply(const Affine& m) { current_ = current_ * m; }
    const Affine& current() const { return current_; }
    std::size_t depth() const { return stack_.size(); }
    Renderer& renderer() { return renderer_; }

private:
    Renderer& renderer_;
    Affine current_;
    std::vector<Affine> stack_;
};

}  // namespace eng
