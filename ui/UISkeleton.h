// CUISkeleton: the widget that shows a skeleton (a CSkeletonSprite built from the definition's
// "SkeletonFile"). Its sprite is emptied whenever its interface leaves the scene and built
// again when it comes back; scripts play it through CLuaUI_Skeleton.
#pragma once

#include <string>

#include "ui/UIDefines.h"
#include "ui/UINode.h"

class CSkeletonSprite;

class CUISkeleton : public CUINode {
public:
    static CUISkeleton* create();
    ~CUISkeleton() override;

    int GetType() const override { return UINodeType_Skeleton; }
    // Takes the skeleton file name from the data.
    void InitData(CUIBaseData* data) override;
    // Makes the (empty) skeleton sprite, the node's visual, placed at the node's origin.
    void CreateNode() override;
    // Builds the skeleton of the data's "SkeletonFile", then fits the node.
    void InitNode() override;
    void FreeRes() override;
    void ReCreateRes() override;
    // The data's own field is the skeleton file the widget shows.
    void CopyNodeData(CUIBaseData* data) const override;
    // Colour and opacity go to the skeleton sprite, which lays them over every node it draws.
    void setOpacity(uint8_t opacity) override;
    void setColor(eng::Color3B color) override;

    // Builds the sprite from that skeleton file and keeps the name ("" empties the sprite).
    void SetSkeletonWithFile(const std::string& name);
    const std::string& GetSkeletonName() const { return m_strSkeletonName; }
    // Null before CreateNode.
    CSkeletonSprite* GetSkeletonSprite() const { return m_pSkeleton; }

private:
    CSkeletonSprite* m_pSkeleton = nullptr;  // retained
    std::string m_strSkeletonName;
};
