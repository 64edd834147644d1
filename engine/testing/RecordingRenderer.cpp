/*
 * Collects the quads drawn between beginFrame and endFrame in a working list, then copies that
 * list to the one the queries read. drawQuad stamps the scissor in force on each quad, so a later
 * setScissor leaves earlier quads as they were. Once a frame has ended, the queries keep answering
 * from the last finished frame, even while the next one is being drawn.
 */
#include "engine/testing/RecordingRenderer.h"

#include <algorithm>

namespace eng::testing {

Rect RecordingRenderer::Quad::bounds() const {
    // Starts from the first corner, not from zero, so a quad wholly at negative coordinates still
    // gets true bounds.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RecordingRenderer::beginFrame(Color4B clear) {
    lastClear = clear;
    current_.clear();
    scissor_.reset();
}

void RecordingRenderer::endFrame() {
    last_ = current_;
    current_.clear();
    frameEnded_ = true;
    ++frames;
}

TextureId RecordingRenderer::upload(const Image&) {
    ++uploads;
    // Counts up from kNoTexture, so the first id already differs from it; released ids are not
    // handed out again.
    return ++nextId_;
}

void RecordingRenderer::release(TextureId) { ++releases; }

void RecordingRenderer::drawQuad(const QuadCmd& cmd) {
    Quad q;
    q.name = cmd.name;
    q.textureKey = cmd.textureKey;
    q.texture = cmd.texture;
    std::copy(std::begin(cmd.uv), std::end(cmd.uv), q.uv);
    std::copy(std::begin(cmd.corners), std::end(cmd.corners), q.corners);
    q.color = cmd.color;
    q.opacity = cmd.opacity;
    q.blend = cmd.blend;
    q.scissor = scissor_;
    current_.push_back(q);
}

// The pointer goes into the recorded list, so use it before the next drawing or frame call.
const RecordingRenderer::Quad* RecordingRenderer::find(const std::string& name) const {
    for (const Quad& q : lastFrame())
        if (q.name == name) return &q;
    return nullptr;
}

int RecordingRenderer::orderOf(const std::string& a, const std::string& b) const {
    const auto& quads = lastFrame();
    auto ia = std::find_if(quads.begin(), quads.end(), [&](const Quad& q) { return q.name == a; });
    auto ib = std::find_if(quads.begin(), quads.end(), [&](const Quad& q) { return q.name == b; });
    if (ia == quads.end() || ib == quads.end()) return 0;
    return ia < ib ? -1 : 1;
}

std::vector<std::string> RecordingRenderer::visibleInside(RectI pixels, float contentScale) const {
    auto meets = [](const Rect& r, const RectI& p) {
        // Strict comparisons, so touching edges do not count: at scale 2 a quad ending at x = 50
        // ends at pixel 100 and misses a region that starts there.
        return r.minX() < p.x + p.width && r.maxX() > p.x && r.minY() < p.y + p.height && r.maxY() > p.y;
    };
    std::vector<std::string> names;
    for (const Quad& q : lastFrame()) {
        Rect b = q.bounds();
        Rect px(b.origin.x * contentScale, b.origin.y * contentScale, b.size.width * contentScale,
                b.size.height * contentScale);
        if (!meets(px, pixels)) continue;
        if (q.scissor && !meets(px, *q.scissor)) continue;
        names.push_back(q.name);
    }
    return names;
}

}  // namespace eng::testing
