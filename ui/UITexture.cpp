/*
 * Shows one picture scaled to the node, or uses it as a progress bar by showing only part of it.
 * SetTextrue loads the picture and records its rectangle in the texture; SetProgressType takes the
 * bar's measures from that rectangle, so the picture must be set first. SetProgress then cuts the
 * texture rectangles anew through ShowProgress. A two-ended bar has a second sprite for its right
 * end.
 */
#include "ui/UITexture.h"

#include "engine/scene/Sprite.h"
#include "res/FileName.h"
#include "ui/UIData.h"
#include "ui/UIPicture.h"

CUITexture* CUITexture::create() {
    auto* node = new CUITexture();
    node->autorelease();
    return node;
}

CUITexture::~CUITexture() = default;

void CUITexture::CreateNode() {
    if (m_pSprite) return;
    m_pSprite = eng::Sprite::create();
    m_pSprite->setName(GetUIName());
    SetUINode(m_pSprite);
}

void CUITexture::InitNode() {
    if (auto* data = dynamic_cast<CUIData_Texture*>(m_pData)) SetTextrue(data->m_strImage.c_str());
    CUINode::InitNode();
}

void CUITexture::UpdateUISize() {
    if (m_nBarType == kNoBar) {
        TransformNodeSize(m_pSprite);
        return;
    }
    FitBarSprite(m_pSprite);
    FitBarSprite(m_pSecondSprite);
    // Runs after the fitting because the right end's position depends on the first sprite's scale.
    ShowProgress();
}

void CUITexture::FitBarSprite(eng::Sprite* sprite) const {
    // Zero measures mean no picture was there when the bar type was set; this also avoids dividing
    // by zero.
    if (!sprite || m_fBarWidth == 0 || m_fBarHeight == 0) return;
    // The scale comes from the full picture, not the visible strip, so less progress gives a
    // shorter strip instead of one stretched over the node.
    sprite->setScaleX(GetAbsoluteSize().width / m_fBarWidth);
    sprite->setScaleY(GetAbsoluteSize().height / m_fBarHeight);
    sprite->setAnchorPoint({0, 0});
}

void CUITexture::SetTextrue(const char* name) {
    if (!m_pSprite) CreateNode();
    if (!name || !*name) {
        cc::ClearPicture(m_pSprite);
        cc::ClearPicture(m_pSecondSprite);
        m_strTexture.clear();
        m_pictureRect = eng::Rect();
        return;
    }
    // On failure the stored name and rectangle remain those of the last picture that loaded.
    if (!cc::ShowPicture(m_pSprite, name)) return;
    m_strTexture = cc::fileBaseName(name);
    m_pictureRect = m_pSprite->textureRect();
    m_bPictureRotated = m_pSprite->isTextureRectRotated();
    if (m_pSecondSprite) cc::ShowPicture(m_pSecondSprite, name);
    if (m_nBarType == kNoBar) {
        TransformNodeSize(m_pSprite);
    } else {
        UpdateUISize();
    }
}

void CUITexture::SetProgressType(int type) {
    if (type != ProgressBar_TwoEnded && type != ProgressBar_LeftToRight) return;
    if (!m_pSprite) CreateNode();
    m_nBarType = type;
    // Without a picture both are 0, and the bar stays blank until this is called again with one
    // shown.
    m_fBarWidth = m_pictureRect.size.width;
    m_fBarHeight = m_pictureRect.size.height;
    if (type == ProgressBar_TwoEnded && !m_pSecondSprite) {
        m_pSecondSprite = eng::Sprite::create();
        m_pSecondSprite->setName(GetUIName() + ".right");
        // The setters reach only sprites that exist, so a new one has to take over the current
        // colour and opacity.
        m_pSecondSprite->setColor(getColor());
        m_pSecondSprite->setOpacity(getOpacity());
        if (!m_strTexture.empty()) cc::ShowPicture(m_pSecondSprite, m_strTexture.c_str());
        addChild(m_pSecondSprite, -1);
    }
    // Switching to left-to-right hides the second sprite but keeps it for a later switch back.
    if (m_pSecondSprite) m_pSecondSprite->setVisible(type == ProgressBar_TwoEnded);
    // Choosing a type empties the bar, so SetProgress has to come after it.
    m_fProgress = 0;
    UpdateUISize();
}

void CUITexture::SetProgress(float progress) {
    if (!(progress >= 0 && progress <= 1)) return;  // NaN too
    m_fProgress = progress;
    ShowProgress();
}

void CUITexture::ShowProgress() {
    if (m_nBarType == kNoBar || !m_pSprite || m_strTexture.empty()) return;
    const float W = m_fBarWidth, H = m_fBarHeight, p = m_fProgress;
    const eng::Vec2 corner = m_pictureRect.origin;
    if (m_nBarType == ProgressBar_LeftToRight) {
        m_pSprite->setTextureRect(eng::Rect(corner.x, corner.y, p * W, H), m_bPictureRotated);
        return;
    }
    // The left end grows rightwards from the middle's left, the right end leftwards from
    // the middle's right: both ends of the picture stay visible.
    const float half = p * W / 2;
    m_pSprite->setTextureRect(eng::Rect(corner.x, corner.y, half, H), m_bPictureRotated);
    if (!m_pSecondSprite) return;
    // With W = 200 and p = 0.5, half is 50: the left sprite shows 0 to 50 of the picture and the
    // right one 150 to 200. At p = 1 they meet at 100 and show it whole.
    m_pSecondSprite->setTextureRect(eng::Rect(corner.x + (1 - p / 2) * W, corner.y, half, H), m_bPictureRotated);
    // The right end starts where the scaled left end stops, so the two stay joined: half = 50 at
    // scale 2 puts it 100 further right.
    m_pSecondSprite->setPosition(m_pSprite->getPosition().x + half * m_pSprite->getScaleX(),
                                 m_pSprite->getPosition().y);
}

void CUITexture::SetDrawRect(eng::Rect rect) {
    if (!m_pSprite || m_strTexture.empty()) return;
    // The rectangle is given relative to the picture's own corner: for a picture at (64, 32) in
    // its texture, (10, 0) becomes (74, 32). It is not clamped to the picture.
    rect.origin = rect.origin + m_pictureRect.origin;
    m_pSprite->setTextureRect(rect, m_bPictureRotated);
}

// The name and the recorded rectangle are kept, which is what lets ReCreateRes load the picture
// again.
void CUITexture::FreeRes() {
    cc::ClearPicture(m_pSprite);
    cc::ClearPicture(m_pSecondSprite);
}

void CUITexture::ReCreateRes() {
    // A copy is passed because SetTextrue writes to m_strTexture while it still uses the name it
    // was given.
    const std::string name = m_strTexture;
    SetTextrue(name.c_str());
    ShowProgress();
}

void CUITexture::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    if (auto* texture = dynamic_cast<CUIData_Texture*>(data)) texture->m_strImage = m_strTexture;
}

void CUITexture::setColor(eng::Color3B color) {
    CUINode::setColor(color);
    if (m_pSprite) m_pSprite->setColor(color);
    if (m_pSecondSprite) m_pSecondSprite->setColor(color);
}

// Both halves of a two-ended bar fade together.
void CUITexture::setOpacity(uint8_t opacity) {
    CUINode::setOpacity(opacity);
    if (m_pSprite) m_pSprite->setOpacity(opacity);
    if (m_pSecondSprite) m_pSecondSprite->setOpacity(opacity);
}
