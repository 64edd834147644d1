// CSpriteKeyFrameData: one node of a skeleton — its name, tag and parent tag, anchor point,
// transform key frames sorted by frame, and per skin the sorted picture changes — with the
// key-frame and picture searches that playback and the inspector share.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "skeleton/KeyFrameData.h"

class CSpriteKeyFrameData : public eng::Object {
public:
    static constexpr int kDefaultFrameRate = 30;
    // The parent tag of a root node.
    static constexpr int kRootParentTag = -1;

    // A new node, autoreleased.
    static CSpriteKeyFrameData* create(int tag);

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    int GetTag() const { return m_nTag; }
    void SetTag(int tag) { m_nTag = tag; }
    int GetParentTag() const { return m_nParentTag; }
    void SetParentTag(int tag) { m_nParentTag = tag; }
    unsigned int GetTotalFrames() const { return m_uTotalFrames; }
    void SetTotalFrames(unsigned int frames) { m_uTotalFrames = frames; }
    // A rate of 0 or less is stored as 1, so the rate is never 0.
    void SetFrameRate(int rate) { m_nFrameRate = rate > 0 ? rate : 1; }
    int GetFrameRate() const { return m_nFrameRate; }
    float GetTicksPerFrame() const { return 1.0f / static_cast<float>(m_nFrameRate); }
    eng::Vec2 GetAnchorPoint() const { return m_anchorPoint; }
    void SetAnchorPoint(eng::Vec2 anchor) { m_anchorPoint = anchor; }

    // --- transform key frames ---
    // The key frame of that number, made with the defaults and put in order when absent.
    CKeyFrameData* CreateKeyFrameData(unsigned int frame);
    // Puts the key frame in frame order, replacing one of the same number.
    void InsertKeyFrameData(CKeyFrameData* keyFrame);
    // False for an index out of range.
    bool RemoveKeyFrameData(unsigned int index);
    // Moves the values at oldIndex to newIndex; the frame numbers keep their places.
    bool ChangeKeyFrameData(unsigned int oldIndex, unsigned int newIndex);
    CKeyFrameData* GetKeyFrameData(unsigned int frame) const;
    CKeyFrameData* GetKeyFrameDataByIndex(unsigned int index) const { return m_keyFrames.at(index); }
    unsigned int GetKeyFrameDataNum() const { return static_cast<unsigned int>(m_keyFrames.size()); }
    // The key frames around the fractional frame f: both the first at or before it, both the
    // last at or after it, else the first pair with frame(i) ≤ f ≤ frame(i+1). 0 without key
    // frames, else 1.
    int GetKeyFrameData(float frame, CKeyFrameData** prev, CKeyFrameData** next) const;
    // The interpolated values at the fractional frame into `out`; false (out untouched)
    // without key frames.
    bool SampleKeyFrame(float frame, CKeyFrameData& out) const;

    // --- picture changes per skin ---
    CKeyFrameAnimationArray* CreateKeyFrameAnimationArray(const std::string& skin);
    CKeyFrameAnimationArray* GetKeyFrameAnimationArray(const std::string& skin) const {
        return m_animations.at(skin);
    }
    unsigned int GetKeyFrameAnimationNum(const std::string& skin) const;
    CKeyFrameAnimation* CreateKeyFrameAnimation(const std::string& skin, unsigned int frame);
    void InsertKeyFrameAnimation(const std::string& skin, CKeyFrameAnimation* animation);
    bool RemoveKeyFrameAnimation(const std::string& skin, unsigned int index);
    bool ChangeKeyFrameAnimation(const std::string& skin, unsigned int oldIndex, unsigned int newIndex);
    CKeyFrameAnimation* GetKeyFrameAnimationByFrame(const std::string& skin, unsigned int frame) const;
    CKeyFrameAnimation* GetKeyFrameAnimationByIndex(const std::string& skin, unsigned int index) const;
    // The picture shown at the fractional frame by one skin's array; null for a null or
    // empty array.
    static CKeyFrameAnimation* GetKeyFrameAnimation(const CKeyFrameAnimationArray* animations, float frame) {
        return animations ? animations->Find(frame) : nullptr;
    }
    const eng::RefMap<std::string, CKeyFrameAnimationArray>& GetAnimations() const { return m_animations; }
    // Drops every resolved sprite frame, keeping the names.
    void ReleaseAnimSpriteFrame();

    // --- tree ---
    void AddChildNodeTag(int tag) { m_vChildTags.push_back(tag); }
    void RemoveAllChildNodeTag() { m_vChildTags.clear(); }
    const std::vector<int>& GetChildNodeTags() const { return m_vChildTags; }

private:
    explicit CSpriteKeyFrameData(int tag) : m_nTag(tag) {}

    std::string m_strName;
    int m_nTag;
    int m_nParentTag = kRootParentTag;
    unsigned int m_uTotalFrames = 0;
    int m_nFrameRate = kDefaultFrameRate;
    eng::Vec2 m_anchorPoint;
    eng::RefVector<CKeyFrameData> m_keyFrames;
    eng::RefMap<std::string, CKeyFrameAnimationArray> m_animations;
    std::vector<int> m_vChildTags;
};
