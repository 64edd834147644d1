/*
 * Holds one skeleton node's key frames and, for each skin name, an array of picture animations.
 * Key frames are kept in frame order, on which the searches by frame rely. Sampling finds the two
 * key frames around a fractional frame and interpolates between them. For skins, the creating and
 * inserting methods add a missing array, while the reading and removing ones treat a missing skin
 * as empty.
 */
#include "skeleton/SpriteKeyFrameData.h"

CSpriteKeyFrameData* CSpriteKeyFrameData::create(int tag) {
    auto* node = new CSpriteKeyFrameData(tag);
    node->autorelease();
    return node;
}

CKeyFrameData* CSpriteKeyFrameData::CreateKeyFrameData(unsigned int frame) {
    // Asking twice for the same frame gives the same object, so this path does not add a second
    // key frame for a frame.
    if (CKeyFrameData* existing = GetKeyFrameData(frame)) return existing;
    CKeyFrameData* keyFrame = CKeyFrameData::create(frame);
    InsertKeyFrameData(keyFrame);
    return keyFrame;
}

void CSpriteKeyFrameData::InsertKeyFrameData(CKeyFrameData* keyFrame) { cc::InsertByFrame(m_keyFrames, keyFrame); }

bool CSpriteKeyFrameData::RemoveKeyFrameData(unsigned int index) {
    if (index >= m_keyFrames.size()) return false;
    m_keyFrames.erase(index);
    return true;
}

bool CSpriteKeyFrameData::ChangeKeyFrameData(unsigned int oldIndex, unsigned int newIndex) {
    return cc::MoveKeepingFrames(m_keyFrames, oldIndex, newIndex);
}

CKeyFrameData* CSpriteKeyFrameData::GetKeyFrameData(unsigned int frame) const {
    const std::size_t at = cc::LowerBoundByFrame(m_keyFrames, frame);
    // The search gives the first key frame at or after the frame, which may be past the end or
    // belong to a later frame, so both are tested.
    return at < m_keyFrames.size() && m_keyFrames[at]->GetFrame() == frame ? m_keyFrames[at] : nullptr;
}

int CSpriteKeyFrameData::GetKeyFrameData(float frame, CKeyFrameData** prev, CKeyFrameData** next) const {
    // Returns 0 and leaves both outputs untouched, so a caller must test the result before using
    // them.
    if (m_keyFrames.empty()) return 0;
    CKeyFrameData* first = m_keyFrames[0];
    CKeyFrameData* last = m_keyFrames[m_keyFrames.size() - 1];
    // A double holds every unsigned int frame number exactly, while a float would round large ones
    // in the comparisons.
    const double f = frame;
    CKeyFrameData* before = nullptr;
    CKeyFrameData* after = nullptr;
    if (f <= first->GetFrame()) {
        before = after = first;
    } else if (f >= last->GetFrame()) {
        before = after = last;
    } else {
        // The first key frame at or after f (never the first); the one before it is at or
        // before f.
        const std::size_t low = cc::PartitionByFrame(m_keyFrames, [f](unsigned int at) { return at < f; });
        // Both indices are valid because f lies strictly between the first and last frames. With
        // key frames at 0, 10 and 20, 12.5 gives low 2 and the pair 10 and 20; exactly 10 gives
        // low 1 and the pair 0 and 10.
        before = m_keyFrames[low - 1];
        after = m_keyFrames[low];
    }
    if (prev) *prev = before;
    if (next) *next = after;
    return 1;
}

// Without key frames, out keeps its previous values and the result is false.
bool CSpriteKeyFrameData::SampleKeyFrame(float frame, CKeyFrameData& out) const {
    CKeyFrameData* prev = nullptr;
    CKeyFrameData* next = nullptr;
    if (!GetKeyFrameData(frame, &prev, &next)) return false;
    out.Lerp(*prev, *next, frame);
    return true;
}

// Does not return null, but a mere request for an unknown skin stores an empty array under that
// name.
CKeyFrameAnimationArray* CSpriteKeyFrameData::CreateKeyFrameAnimationArray(const std::string& skin) {
    if (CKeyFrameAnimationArray* existing = m_animations.at(skin)) return existing;
    CKeyFrameAnimationArray* animations = CKeyFrameAnimationArray::create();
    m_animations.insert(skin, animations);
    return animations;
}

unsigned int CSpriteKeyFrameData::GetKeyFrameAnimationNum(const std::string& skin) const {
    const CKeyFrameAnimationArray* animations = m_animations.at(skin);
    return animations ? static_cast<unsigned int>(animations->m_items.size()) : 0;
}

CKeyFrameAnimation* CSpriteKeyFrameData::CreateKeyFrameAnimation(const std::string& skin, unsigned int frame) {
    return CreateKeyFrameAnimationArray(skin)->Create(frame);
}

void CSpriteKeyFrameData::InsertKeyFrameAnimation(const std::string& skin, CKeyFrameAnimation* animation) {
    // Null is tested first, so that it does not leave an empty array for the skin.
    if (animation) CreateKeyFrameAnimationArray(skin)->Insert(animation);
}

bool CSpriteKeyFrameData::RemoveKeyFrameAnimation(const std::string& skin, unsigned int index) {
    CKeyFrameAnimationArray* animations = m_animations.at(skin);
    if (!animations || index >= animations->m_items.size()) return false;
    // The skin's array stays in the map even when its last animation is removed.
    animations->m_items.erase(index);
    return true;
}

bool CSpriteKeyFrameData::ChangeKeyFrameAnimation(const std::string& skin, unsigned int oldIndex,
                                                  unsigned int newIndex) {
    CKeyFrameAnimationArray* animations = m_animations.at(skin);
    return animations && cc::MoveKeepingFrames(animations->m_items, oldIndex, newIndex);
}

CKeyFrameAnimation* CSpriteKeyFrameData::GetKeyFrameAnimationByFrame(const std::string& skin,
                                                                     unsigned int frame) const {
    const CKeyFrameAnimationArray* animations = m_animations.at(skin);
    return animations ? animations->GetByFrame(frame) : nullptr;
}

CKeyFrameAnimation* CSpriteKeyFrameData::GetKeyFrameAnimationByIndex(const std::string& skin,
                                                                     unsigned int index) const {
    const CKeyFrameAnimationArray* animations = m_animations.at(skin);
    return animations ? animations->m_items.at(index) : nullptr;
}

// Drops the pictures of every skin but keeps the animations and their picture names.
// CSkeletonSprite::ResolvePictures loads only where the picture is null, so it can fill them in
// again.
void CSpriteKeyFrameData::ReleaseAnimSpriteFrame() {
    for (const auto& [skin, animations] : m_animations) {
        for (CKeyFrameAnimation* animation : animations->m_items) animation->SetSpriteFrame(nullptr);
    }
}
