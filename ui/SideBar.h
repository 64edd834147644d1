// CCSideBar: the scroll indicator of lists and note pads. A track picture (the base) along
// the visible length and a thumb picture (the bar) whose share of the track is the visible
// share of the scrolled area and whose place follows the scroll position. Vertical bars
// run from the top down, horizontal ones from the left.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class CCSideBar : public eng::Node {
public:
    // Pictures by name (atlas frames or files); a name that finds nothing leaves that
    // sprite empty. `width` across the bar, `size` the visible length along it.
    static CCSideBar* create(const std::string& barFile, const std::string& baseFile, float width, float size);
    bool initWithBase(const std::string& barFile, const std::string& baseFile, float width, float size);

    void setBarTexture(const std::string& barFile);
    void setBaseTexture(const std::string& baseFile);
    // Sizes track and thumb; the last scroll position is shown again.
    void setAllSize(float width, float size, bool vertical);
    // `position`: how far the area is scrolled from its start (0 .. range - size); `range`:
    // the length of the whole area. A range not above the visible length fills the track.
    void updateBar(float position, float range);

    float width() const { return m_fWidth; }
    float size() const { return m_fSize; }
    bool isVertical() const { return m_bVertical; }
    // Where the thumb is: its start along the track (from the top or the left) and length.
    float thumbOffset() const { return m_fThumbOffset; }
    float thumbLength() const { return m_fThumbLength; }
    eng::Sprite* barSprite() const { return m_pBar; }
    eng::Sprite* baseSprite() const { return m_pBase; }

private:
    CCSideBar() = default;
    void layout();

    eng::Sprite* m_pBase = nullptr;  // child
    eng::Sprite* m_pBar = nullptr;   // child
    float m_fWidth = 0;
    float m_fSize = 0;
    bool m_bVertical = true;
    float m_fPosition = 0;
    float m_fRange = 0;
    float m_fThumbOffset = 0;
    float m_fThumbLength = 0;
};
