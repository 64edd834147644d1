/*
 * Draws a scroll indicator from two sprites stretched over computed rectangles. Size and scroll
 * position are remembered, so a change of either goes through updateBar, which derives the thumb's
 * length and offset, and then layout, which places the sprites. A new picture needs only layout.
 */
#include "ui/SideBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "ui/UIPicture.h"

namespace {

// A name that finds nothing leaves the sprite empty.
void showPicture(eng::Sprite* sprite, const std::string& file) {
    if (!cc::ShowPicture(sprite, file.c_str())) cc::ClearPicture(sprite);
}

// Scales the sprite's picture to fill (x, y, w, h) of the bar.
void fit(eng::Sprite* sprite, eng::Rect rect) {
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(rect.origin);
    eng::Size picture = sprite->getContentSize();
    // The scale depends on the picture's own size, so fit has to run again after each picture
    // change. An empty picture keeps scale 1, which avoids dividing by zero.
    sprite->setScaleX(picture.width > 0 ? rect.size.width / picture.width : 1);
    sprite->setScaleY(picture.height > 0 ? rect.size.height / picture.height : 1);
}

}  // namespace

CCSideBar* CCSideBar::create(const std::string& barFile, const std::string& baseFile, float width, float size) {
    auto* bar = new CCSideBar();
    bar->initWithBase(barFile, baseFile, width, size);
    bar->autorelease();
    return bar;
}

bool CCSideBar::initWithBase(const std::string& barFile, const std::string& baseFile, float width, float size) {
    // A second call reuses the sprites and only changes pictures and size.
    if (!m_pBase) {
        m_pBase = eng::Sprite::create();
        addChild(m_pBase, 0);
        m_pBar = eng::Sprite::create();
        addChild(m_pBar, 1);
    }
    showPicture(m_pBar, barFile);
    showPicture(m_pBase, baseFile);
    setAllSize(width, size, m_bVertical);
    return true;
}

void CCSideBar::setBarTexture(const std::string& barFile) {
    showPicture(m_pBar, barFile);
    layout();
}

void CCSideBar::setBaseTexture(const std::string& baseFile) {
    showPicture(m_pBase, baseFile);
    layout();
}

void CCSideBar::setAllSize(float width, float size, bool vertical) {
    m_fWidth = std::max(width, 0.0f);
    m_fSize = std::max(size, 0.0f);
    m_bVertical = vertical;
    setContentSize(vertical ? eng::Size{m_fWidth, m_fSize} : eng::Size{m_fSize, m_fWidth});
    updateBar(m_fPosition, m_fRange);
}

void CCSideBar::updateBar(float position, float range) {
    m_fPosition = position;
    m_fRange = range;
    // With a visible length of 100 and a range of 400 the thumb is 25 long; position 200 puts it
    // at 50, and the clamp stops it at 75, where it touches the track's end.
    if (range > m_fSize && range > 0) {
        m_fThumbLength = m_fSize * m_fSize / range;
        m_fThumbOffset = std::clamp(position / range * m_fSize, 0.0f, m_fSize - m_fThumbLength);
    } else {
        m_fThumbLength = m_fSize;
        m_fThumbOffset = 0;
    }
    layout();
}

void CCSideBar::layout() {
    if (!m_pBase) return;
    if (m_bVertical) {
        fit(m_pBase, {{0, 0}, {m_fWidth, m_fSize}});
        // y grows upwards while the offset counts from the top, so it is turned round: 100 - 50 -
        // 25 gives a lower edge of 25.
        fit(m_pBar, {{0, m_fSize - m_fThumbOffset - m_fThumbLength}, {m_fWidth, m_fThumbLength}});
    } else {
        fit(m_pBase, {{0, 0}, {m_fSize, m_fWidth}});
        fit(m_pBar, {{m_fThumbOffset, 0}, {m_fThumbLength, m_fWidth}});
    }
}
