/*
 * Blends transform key frames and keeps the picture changes of a skin in frame order. Lerp fills a
 * key frame from its two neighbours, while CKeyFrameAnimationArray finds, makes and inserts
 * entries by binary search, which holds only as long as the list stays sorted by frame.
 */
#include "skeleton/KeyFrameData.h"

#include "engine/scene/SpriteFrame.h"

namespace {

// Callers that keep the object past the autorelease pool's next drain must retain it or store it
// in a retaining container.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

float mix(float a, float b, float t) { return a == b ? a : a + (b - a) * t; }

// Works in float so that a falling channel does not wrap: 20 to 10 at t = 0.25 gives 17.5, stored
// as 17.
uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

}  // namespace

CKeyFrameData* CKeyFrameData::create(unsigned int frame) { return autoreleased(new CKeyFrameData(frame)); }

void CKeyFrameData::Lerp(const CKeyFrameData& a, const CKeyFrameData& b, float frame) {
    // Frame numbers are 32-bit: the span is worked out in double so that large ones keep
    // their distance.
    const double span = static_cast<double>(b.GetFrame()) - static_cast<double>(a.GetFrame());
    // Between frames 10 and 20, frame 15 gives t = 0.5. The zero span is caught first to avoid
    // dividing by it. This object's own frame number is left alone on every path.
    const float t = span == 0 ? 0.0f : static_cast<float>((frame - static_cast<double>(a.GetFrame())) / span);
    if (t <= 0) {
        Copy(a);
        return;
    }
    if (t >= 1) {
        Copy(b);
        return;
    }
    const sKeyFrameValues& from = a.m_values;
    const sKeyFrameValues& to = b.m_values;
    m_values.rotation = mix(from.rotation, to.rotation, t);
    m_values.scaleX = mix(from.scaleX, to.scaleX, t);
    m_values.scaleY = mix(from.scaleY, to.scaleY, t);
    m_values.skewX = mix(from.skewX, to.skewX, t);
    m_values.skewY = mix(from.skewY, to.skewY, t);
    m_values.posX = mix(from.posX, to.posX, t);
    m_values.posY = mix(from.posY, to.posY, t);
    m_values.r = mixByte(from.r, to.r, t);
    m_values.g = mixByte(from.g, to.g, t);
    m_values.b = mixByte(from.b, to.b, t);
    m_values.opacity = mixByte(from.opacity, to.opacity, t);
    m_values.visible = from.visible;
}

CKeyFrameAnimation* CKeyFrameAnimation::create(unsigned int frame) {
    return autoreleased(new CKeyFrameAnimation(frame));
}

CKeyFrameAnimation::~CKeyFrameAnimation() { eng::safeRelease(m_pSpriteFrame); }

void CKeyFrameAnimation::SetSpriteFrame(eng::SpriteFrame* frame) {
    if (frame == m_pSpriteFrame) return;
    // Retaining before releasing keeps the new frame alive even if the old one held the last other
    // reference to it.
    eng::safeRetain(frame);
    eng::safeRelease(m_pSpriteFrame);
    m_pSpriteFrame = frame;
}

void CKeyFrameAnimation::Copy(const CKeyFrameAnimation& other) {
    m_uFrame = other.m_uFrame;
    m_strSpriteFrameName = other.m_strSpriteFrameName;
}

CKeyFrameAnimationArray* CKeyFrameAnimationArray::create() { return autoreleased(new CKeyFrameAnimationArray()); }

// With entries at 0, 10 and 20, frame 15 gives after = 2 and so the entry at 10; frame 25 gives
// after = 3 and the entry at 20.
CKeyFrameAnimation* CKeyFrameAnimationArray::Find(float frame) const {
    if (m_items.empty()) return nullptr;
    // The last entry whose frame is not after `frame`; the first when all are after it.
    const std::size_t after = cc::PartitionByFrame(m_items, [frame](unsigned int at) { return at <= double(frame); });
    return m_items[after == 0 ? 0 : after - 1];
}

CKeyFrameAnimation* CKeyFrameAnimationArray::GetByFrame(unsigned int frame) const {
    const std::size_t at = cc::LowerBoundByFrame(m_items, frame);
    // The search stops at the first entry not below `frame`, which may be a later one or the end,
    // so both are checked.
    return at < m_items.size() && m_items[at]->GetFrame() == frame ? m_items[at] : nullptr;
}

CKeyFrameAnimation* CKeyFrameAnimationArray::Create(unsigned int frame) {
    if (CKeyFrameAnimation* existing = GetByFrame(frame)) return existing;
    CKeyFrameAnimation* animation = CKeyFrameAnimation::create(frame);
    Insert(animation);
    return animation;
}

void CKeyFrameAnimationArray::Insert(CKeyFrameAnimation* animation) { cc::InsertByFrame(m_items, animation); }
