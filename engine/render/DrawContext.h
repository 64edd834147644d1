// The CPU matrix stack of one scene visit, and the renderer the visit draws into.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace eng {

class Renderer;

class DrawContext {
public:
    explicit DrawContext(Renderer& renderer) : renderer_(renderer), stack_(own_) {}
    // With a matrix stack that the caller keeps from one visit to the next (emptied here),
    // so that a frame's visit allocates nothing once the deepest tree has been drawn.
    DrawContext(Renderer& renderer, std::vector<Affine>& stack) : renderer_(renderer), stack_(stack) {
        stack_.clear();
    }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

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
    std::vector<Affine> own_;
    std::vector<Affine>& stack_;
};

}  // namespace eng
