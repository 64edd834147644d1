/*
 * Keeps a skeleton's nodes in two views that must change together: an ordered list, which is the
 * draw order, and a map from tag to node. Lookups by tag go through the map, and the tag versions
 * of remove and reorder turn the tag into an index and hand over to the index versions. Adding,
 * removing and moving nodes leaves the root and child tags as they were, so RefreshNodeTierInfo
 * has to run afterwards.
 */
#include "skeleton/SkeletonKeyFrameData.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The program-wide source of fresh node tags.
int g_lastFreshTag = 0;

}  // namespace

CSkeletonKeyFrameData* CSkeletonKeyFrameData::create(const std::string& name) {
    auto* skeleton = new CSkeletonKeyFrameData(name);
    skeleton->autorelease();
    return skeleton;
}

CSpriteKeyFrameData* CSkeletonKeyFrameData::CreateSpriteKeyFrameData(int tag, unsigned int totalFrames) {
    if (tag == kFreshTag) {
        // A fresh tag beats both the counter and this skeleton's own tags, which may have been
        // given explicitly: with the counter at 5 and tags 3 and 9 in use, the new tag and the
        // counter both become 10.
        int highest = g_lastFreshTag;
        for (const auto& [used, node] : m_byTag) highest = std::max(highest, used);
        if (highest == INT_MAX) return nullptr;  // no tag left above the used ones
        tag = g_lastFreshTag = highest + 1;
    } else if (CSpriteKeyFrameData* existing = GetSpriteKeyFrameDataByTag(tag)) {
        return existing;
    }
    CSpriteKeyFrameData* node = CSpriteKeyFrameData::create(tag);
    node->SetTotalFrames(totalFrames);
    m_nodes.pushBack(node);
    m_byTag[tag] = node;
    return node;
}

CSpriteKeyFrameData* CSkeletonKeyFrameData::GetSpriteKeyFrameDataByTag(int tag) const {
    auto it = m_byTag.find(tag);
    return it == m_byTag.end() ? nullptr : it->second;
}

int CSkeletonKeyFrameData::GetSpriteKeyFrameDataIndexByTag(int tag) const {
    const CSpriteKeyFrameData* node = GetSpriteKeyFrameDataByTag(tag);
    return node ? static_cast<int>(m_nodes.indexOf(node)) : -1;
}

CSpriteKeyFrameData* CSkeletonKeyFrameData::GetSpriteKeyFrameDataByName(const char* name) const {
    if (!name) return nullptr;
    for (CSpriteKeyFrameData* node : m_nodes) {
        if (node->GetName() == name) return node;
    }
    return nullptr;
}

bool CSkeletonKeyFrameData::RemoveSpriteKeyFrameDataByTag(int tag) {
    const int index = GetSpriteKeyFrameDataIndexByTag(tag);
    return index >= 0 && RemoveSpriteKeyFrameDataByIndex(static_cast<unsigned int>(index));
}

bool CSkeletonKeyFrameData::RemoveSpriteKeyFrameDataByIndex(unsigned int index) {
    CSpriteKeyFrameData* node = m_nodes.at(index);
    if (!node) return false;
    // The tag is read from the node, so the map entry goes first, while the list still holds the
    // node.
    m_byTag.erase(node->GetTag());
    m_nodes.erase(index);
    return true;
}

bool CSkeletonKeyFrameData::ChangeSpriteOrder(int tag, unsigned int newIndex) {
    const int index = GetSpriteKeyFrameDataIndexByTag(tag);
    // The cast selects the index overload; a plain int would call this function again with the
    // index taken as a tag.
    return index >= 0 && ChangeSpriteOrder(static_cast<unsigned int>(index), newIndex);
}

bool CSkeletonKeyFrameData::ChangeSpriteOrder(unsigned int oldIndex, unsigned int newIndex) {
    if (oldIndex >= m_nodes.size() || newIndex >= m_nodes.size()) return false;
    std::vector<CSpriteKeyFrameData*>& list = m_nodes.mutableItems();
    CSpriteKeyFrameData* moved = list[oldIndex];
    // newIndex is the place in the finished list: moving index 0 to 2 in A B C D gives B C D, then
    // B C A D. Only raw pointers move, so no reference count changes.
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, moved);
    return true;
}

void CSkeletonKeyFrameData::RefreshNodeTierInfo() {
    m_vRootTags.clear();
    // All child lists are emptied before any is filled, because a child may stand before its
    // parent in the list. A node whose parent tag matches no node ends up neither a root nor a
    // child.
    for (CSpriteKeyFrameData* node : m_nodes) node->RemoveAllChildNodeTag();
    for (CSpriteKeyFrameData* node : m_nodes) {
        if (node->GetParentTag() == CSpriteKeyFrameData::kRootParentTag) {
            m_vRootTags.push_back(node->GetTag());
        } else if (CSpriteKeyFrameData* parent = GetSpriteKeyFrameDataByTag(node->GetParentTag())) {
            parent->AddChildNodeTag(node->GetTag());
        }
    }
}

void CSkeletonKeyFrameData::ReleaseKeyFrameRes() {
    for (CSpriteKeyFrameData* node : m_nodes) node->ReleaseAnimSpriteFrame();
}
