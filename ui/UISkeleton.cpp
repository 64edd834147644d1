/*
 * Shows a skeleton as a node's visual, with the file name as the lasting state: InitNode builds
 * from it, FreeRes empties the sprite but leaves the name alone, and ReCreateRes builds from it
 * again.
 */
#include "ui/UISkeleton.h"

#include "skeleton/SkeletonSprite.h"
#include "ui/UIData.h"

CUISkeleton* CUISkeleton::create() {
    auto* node = new CUISkeleton();
    node->autorelease();
    return node;
}

CUISkeleton::~CUISkeleton() { eng::safeRelease(m_pSkeleton); }

void CUISkeleton::CreateNode() {
    if (m_pSkeleton) return;
    m_pSkeleton = CSkeletonSprite::create();
    // This reference is the widget's own, released in the destructor, so the pointer stays valid
    // even if the sprite leaves the tree.
    m_pSkeleton->retain();
    m_pSkeleton->setAnchorPoint({0, 0});
    m_pSkeleton->setPosition(0, 0);
    // Opacity and colour set before the sprite existed reached only the base node, so they are
    // carried over here.
    m_pSkeleton->setOpacity(getOpacity());
    m_pSkeleton->setColor(getColor());
    SetUINode(m_pSkeleton);
}

void CUISkeleton::InitData(CUIBaseData* data) {
    CUINode::InitData(data);
    if (const auto* skeleton = dynamic_cast<const CUIData_Skeleton*>(data)) m_strSkeletonName = skeleton->m_strSkeletonFile;
}

void CUISkeleton::InitNode() {
    SetSkeletonWithFile(m_strSkeletonName);
    CUINode::InitNode();
}

// Before CreateNode only the name is kept; a later InitNode or ReCreateRes builds from it.
void CUISkeleton::SetSkeletonWithFile(const std::string& name) {
    m_strSkeletonName = name;
    if (m_pSkeleton) m_pSkeleton->InitWithSkeletonParts(name.c_str(), nullptr);
}

void CUISkeleton::FreeRes() {
    if (m_pSkeleton) m_pSkeleton->InitWithSkeletonParts("", nullptr);
}

void CUISkeleton::ReCreateRes() {
    if (m_pSkeleton) m_pSkeleton->InitWithSkeletonParts(m_strSkeletonName.c_str(), nullptr);
}

void CUISkeleton::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (auto* skeleton = dynamic_cast<CUIData_Skeleton*>(data)) skeleton->m_strSkeletonFile = m_strSkeletonName;
}

void CUISkeleton::setOpacity(uint8_t opacity) {
    CUINode::setOpacity(opacity);
    if (m_pSkeleton) m_pSkeleton->setOpacity(opacity);
}

void CUISkeleton::setColor(eng::Color3B color) {
    CUINode::setColor(color);
    if (m_pSkeleton) m_pSkeleton->setColor(color);
}
