// The key-frame records of a skeleton node: a transform key frame (position, rotation, scale,
// skew, colour, opacity, visibility) with its interpolation, and a picture change of a skin
// with the sprite frame it resolves to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"

namespace eng {
class SpriteFrame;
}

class CKeyFrameBase : public eng::Object {
public:
    unsigned int GetFrame() const { return m_uFrame; }
    void SetFrame(unsigned int frame) { m_uFrame = frame; }

protected:
    explicit CKeyFrameBase(unsigned int frame) : m_uFrame(frame) {}

    unsigned int m_uFrame;
};

// The values of one transform key frame; a new one holds the defaults. Positions are in
// authoring pixels, angles in degrees.
struct sKeyFrameValues {
    float posX = 0, posY = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float skewX = 0, skewY = 0;
    uint8_t r = 255, g = 255, b = 255;
    uint8_t opacity = 255;
    bool visible = true;
    bool operator==(const sKeyFrameValues&) const = default;
};

class CKeyFrameData : public CKeyFrameBase {
public:
    // A new key frame with the defaults, autoreleased.
    static CKeyFrameData* create(unsigned int frame = 0);
    explicit CKeyFrameData(unsigned int frame = 0) : CKeyFrameBase(frame) {}

    // Every value but the frame number.
    void Copy(const CKeyFrameData& other) { m_values = other.m_values; }
    // The values at the fractional frame `frame` between key frames a and b: t = (frame − a) /
    // (b − a) (0 when both frames are equal); a's values for t ≤ 0, b's for t ≥ 1, else each
    // real linearly, colour and opacity linearly truncated to 8 bits, visibility from a.
    void Lerp(const CKeyFrameData& a, const CKeyFrameData& b, float frame);

    sKeyFrameValues m_values;
};

class CKeyFrameAnimation : public CKeyFrameBase {
public:
    static CKeyFrameAnimation* create(unsigned int frame = 0);
    explicit CKeyFrameAnimation(unsigned int frame = 0) : CKeyFrameBase(frame) {}
    ~CKeyFrameAnimation() override;

    // The picture name, in the multibyte code page.
    const std::string& GetSpriteFrameName() const { return m_strSpriteFrameName; }
    void SetSpriteFrameName(const std::string& name) { m_strSpriteFrameName = name; }
    // Null until resolved. Setting retains the new frame and releases the old one.
    eng::SpriteFrame* GetSpriteFrame() const { return m_pSpriteFrame; }
    void SetSpriteFrame(eng::SpriteFrame* frame);
    // The frame number and the name; the resolved frame is not copied.
    void Copy(const CKeyFrameAnimation& other);

private:
    std::string m_strSpriteFrameName;
    eng::SpriteFrame* m_pSpriteFrame = nullptr;
};

// The picture changes of one skin of one node, sorted by ascending frame, at most one per
// frame number.
class CKeyFrameAnimationArray : public eng::Object {
public:
    static CKeyFrameAnimationArray* create();

    // The entry i with frame(i) ≤ frame < frame(i+1); the first entry before it, the last one
    // at or after the last; null when empty.
    CKeyFrameAnimation* Find(float frame) const;
    // The entry of that frame number, or null.
    CKeyFrameAnimation* GetByFrame(unsigned int frame) const;
    // The entry of that frame number, made (empty name) and put in order when there is none.
    CKeyFrameAnimation* Create(unsigned int frame);
    // Puts the entry in frame order, replacing one of the same frame number.
    void Insert(CKeyFrameAnimation* animation);

    eng::RefVector<CKeyFrameAnimation> m_items;
};

namespace cc {

// The index in a frame-sorted list of the first entry for which `before(frame of the entry)`
// is false (every entry before it answers true).
template <class List, class Before>
std::size_t PartitionByFrame(const List& items, Before before) {
    const auto& list = items.items();
    const auto at = std::partition_point(list.begin(), list.end(),
                                         [&](const auto* item) { return before(item->GetFrame()); });
    return static_cast<std::size_t>(at - list.begin());
}

// The index of the first entry whose frame is not below `frame`.
template <class List>
std::size_t LowerBoundByFrame(const List& items, unsigned int frame) {
    return PartitionByFrame(items, [frame](unsigned int at) { return at < frame; });
}

// Puts `item` into the frame-sorted RefVector, replacing an entry of the same frame number.
template <class T>
void InsertByFrame(eng::RefVector<T>& items, T* item) {
    if (!item) return;
    const std::size_t at = LowerBoundByFrame(items, item->GetFrame());
    if (at < items.size() && items[at]->GetFrame() == item->GetFrame()) {
        if (items[at] == item) return;
        items.erase(at);
    }
    items.insert(at, item);
}

// Moves the values of the entry at `from` to the place `to`, the frame numbers staying in
// their places, so the list stays sorted. False for an index out of range.
template <class T>
bool MoveKeepingFrames(eng::RefVector<T>& items, std::size_t from, std::size_t to) {
    if (from >= items.size() || to >= items.size()) return false;
    if (from == to) return true;
    std::vector<T*>& list = items.mutableItems();
    std::vector<unsigned int> frames;
    frames.reserve(list.size());
    for (T* item : list) frames.push_back(item->GetFrame());
    T* moved = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), moved);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetFrame(frames[i]);
    return true;
}

}  // namespace cc
