// CUITexture: the picture widget. A sprite fitted to the node's size, which can also show a
// part of its picture as a progress bar, growing from the left or, with a second sprite,
// from the middle so that both ends of the bar picture stay visible.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "ui/UINode.h"

namespace eng {
class Sprite;
}

enum EnumProgressBarType {
    ProgressBar_TwoEnded = 0,
    ProgressBar_LeftToRight = 1,
};

class CUITexture : public CUINode {
public:
    static CUITexture* create();
    ~CUITexture() override;

    int GetType() const override { return UINodeType_Texture; }
    void CreateNode() override;
    // Shows the definition's picture, then fits it.
    void InitNode() override;
    void UpdateUISize() override;
    void FreeRes() override;
    void ReCreateRes() override;
    void CopyNodeData(CUIBaseData* data) const override;
    void setColor(eng::Color3B color) override;
    void setOpacity(uint8_t opacity) override;

    // Shows the named picture fitted to the node; an unknown name changes nothing, null or
    // "" takes the picture away.
    void SetTextrue(const char* name);
    const std::string& GetTextrueName() const { return m_strTexture; }
    // Makes the picture a bar of the type, of the sprite's present size, at progress 0.
    void SetProgressType(int type);
    int GetProgressType() const { return m_nBarType; }
    // Ignored outside 0-1. Shown only once the picture is a bar.
    virtual void SetProgress(float progress);
    float GetProgress() const { return m_fProgress; }
    // Shows that rectangle of the picture (points, from the picture's own corner).
    void SetDrawRect(eng::Rect rect);

    eng::Sprite* GetSprite() const { return m_pSprite; }
    eng::Sprite* GetSecondSprite() const { return m_pSecondSprite; }

private:
    // No bar: the whole picture shows.
    static constexpr int kNoBar = -1;

    void ShowProgress();
    // Fits a bar sprite by the bar's full size, whatever part of it shows.
    void FitBarSprite(eng::Sprite* sprite) const;

    eng::Sprite* m_pSprite = nullptr;        // the visual child
    eng::Sprite* m_pSecondSprite = nullptr;  // a child, for the two-ended bar
    std::string m_strTexture;
    eng::Rect m_pictureRect;  // the picture's rectangle in its texture
    bool m_bPictureRotated = false;
    float m_fBarWidth = 0;
    float m_fBarHeight = 0;
    float m_fProgress = 0;
    int m_nBarType = kNoBar;
};
