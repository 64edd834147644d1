// CSkeletonKeyFrameData: one skeleton — its name, total frames and frame rate, its nodes in
// file order (which is the draw order) and the tags of its root nodes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "skeleton/SpriteKeyFrameData.h"

class CSkeletonKeyFrameData : public eng::Object {
public:
    // The tag that asks CreateSpriteKeyFrameData for a fresh one.
    static constexpr int kFreshTag = -1;

    // An empty skeleton, autoreleased.
    static CSkeletonKeyFrameData* create(const std::string& name = {});

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    unsigned int GetTotalFrames() const { return m_uTotalFrames; }
    void SetTotalFrames(unsigned int frames) { m_uTotalFrames = frames; }
    // A rate of 0 or less is stored as 1.
    void SetFrameRate(int rate) { m_nFrameRate = rate > 0 ? rate : 1; }
    int GetFrameRate() const { return m_nFrameRate; }
    // Total frames / frame rate, in seconds.
    float GetDuration() const { return static_cast<float>(m_uTotalFrames) / static_cast<float>(m_nFrameRate); }

    // The node with that tag; made (with `totalFrames`) and appended when there is none. Tag -1
    // takes the next value of a program-wide counter, raised above every tag of this skeleton.
    CSpriteKeyFrameData* CreateSpriteKeyFrameData(int tag, unsigned int totalFrames = 0);
    unsigned int GetSpriteKeyFrameDataNum() const { return static_cast<unsigned int>(m_nodes.size()); }
    CSpriteKeyFrameData* GetSpriteKeyFrameDataByIndex(unsigned int index) const { return m_nodes.at(index); }
    CSpriteKeyFrameData* GetSpriteKeyFrameDataByTag(int tag) const;
    // The node's place in the draw order, or -1.
    int GetSpriteKeyFrameDataIndexByTag(int tag) const;
    // The first node with that name, or null.
    CSpriteKeyFrameData* GetSpriteKeyFrameDataByName(const char* name) const;
    bool RemoveSpriteKeyFrameDataByTag(int tag);
    bool RemoveSpriteKeyFrameDataByIndex(unsigned int index);
    // Moves a node to another place of the draw order; false for an unknown tag or an index
    // out of range.
    bool ChangeSpriteOrder(int tag, unsigned int newIndex);
    bool ChangeSpriteOrder(unsigned int oldIndex, unsigned int newIndex);
    const eng::RefVector<CSpriteKeyFrameData>& GetNodes() const { return m_nodes; }

    // Rebuilds every node's child tags and the root tags from the parent tags, in node order.
    void RefreshNodeTierInfo();
    const std::vector<int>& GetRootTags() const { return m_vRootTags; }
    // Drops the resolved sprite frames of every node, keeping the picture names.
    void ReleaseKeyFrameRes();

private:
    explicit CSkeletonKeyFrameData(const std::string& name) : m_strName(name) {}

    std::string m_strName;
    unsigned int m_uTotalFrames = 0;
    int m_nFrameRate = CSpriteKeyFrameData::kDefaultFrameRate;
    eng::RefVector<CSpriteKeyFrameData> m_nodes;
    std::unordered_map<int, CSpriteKeyFrameData*> m_byTag;  // the nodes of m_nodes by tag
    std::vector<int> m_vRootTags;
};
