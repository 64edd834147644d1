/*
 * Stacks text lines as labels inside one container node and scrolls them by moving that container
 * alone. Labels hang below the container's origin at negative y, so raising the container brings
 * later lines into view. The running total height is the shared state: placing a label grows it,
 * and the rest position, the scroll bounds and the side bar are worked out from it. A change of
 * size, offset or alignment therefore lays the labels out again from zero. A drag moves the
 * container and records a speed, which the per-frame update uses up after the finger lifts.
 */
#include "ui/NoteLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "ui/SideBar.h"
#include "ui/UINode.h"
#include "ui/UIScrolling.h"

namespace {

constexpr float kMinSpeed = 0.00001f;

}  // namespace

CCNoteLayer* CCNoteLayer::create(eng::Size size) {
    auto* layer = new CCNoteLayer();
    layer->m_pContainer = eng::Node::create();
    layer->addChild(layer->m_pContainer);
    layer->setSelfSize(size);
    layer->autorelease();
    return layer;
}

CCNoteLayer::~CCNoteLayer() {
    if (m_pSideBar) m_pSideBar->release();
}

void CCNoteLayer::setSelfSize(eng::Size size) {
    setContentSize(size);
    updateAllItemPos();
}

void CCNoteLayer::setSideBar(CCSideBar* sideBar) {
    // Retaining the new bar before releasing the old one keeps it alive when the same bar is
    // passed again.
    if (sideBar) sideBar->retain();
    if (m_pSideBar) m_pSideBar->release();
    m_pSideBar = sideBar;
    updateSideBar();
}

void CCNoteLayer::setNoteOffset(float offset) {
    m_fNoteOffset = offset;
    updateAllItemPos();
}

void CCNoteLayer::setPushAlignment(int alignment) {
    m_nPushAlignment = std::clamp(alignment, int(PushAlignment_Up), int(PushAlignment_Down));
    updateAllItemPos();
}

void CCNoteLayer::setTextAlignment(int alignment) {
    m_nTextAlignment = std::clamp(alignment, int(TextAlignment_Left), int(TextAlignment_Right));
    updateAllItemPos();
}

void CCNoteLayer::addNote(const std::string& utf8) {
    const float csf = eng::Director::shared()->contentScaleFactor();
    cc::ForEachRichTextLine(utf8, m_strFontName, m_fFontSize * csf, getContentSize().width * csf, m_textDefaults,
                            [this](const CCMultiStringParser& line) {
                                addNewNote(eng::Label::createWithPixels(line.lineData(), line.lineWidth(),
                                                                        line.lineHeight()));
                            });
    // addNewNote leaves the side bar alone, so it is refreshed once here, after the last line; a
    // direct caller of addNewNote has to call updateSideBar itself.
    updateSideBar();
}

// The anchor is the lower left corner, so the label's height is added before placing it and the
// gap after. With a gap of 5, two labels 20 high land at y -20 and -45 and the total becomes 50,
// which includes the gap below the last one.
void CCNoteLayer::placeLabel(eng::Label* label) {
    m_fTotalHeight += label->getContentSize().height;
    label->setAnchorPoint({0, 0});
    label->setPosition(getTextAlignmentX(label), -m_fTotalHeight);
    m_fTotalHeight += m_fNoteOffset;
}

void CCNoteLayer::addNewNote(eng::Label* label) {
    if (!label) return;
    placeLabel(label);
    m_pContainer->addChild(label);
    m_pContainer->setPosition(0, getPushAlignmentY());
}

void CCNoteLayer::clearAllNotes() {
    stopInertia();
    m_pContainer->removeAllChildren();
    // The total has to be zero before the rest position is asked for, since Up and Center depend
    // on it.
    m_fTotalHeight = 0;
    m_pContainer->setPosition(0, getPushAlignmentY());
    updateSideBar();
}

int CCNoteLayer::getNoteCount() const { return static_cast<int>(m_pContainer->getChildrenCount()); }

void CCNoteLayer::updateAllItemPos() {
    if (!m_pContainer) return;
    m_fTotalHeight = 0;
    // The cast is unchecked, so the container may hold nothing but labels.
    for (eng::Node* child : m_pContainer->children()) placeLabel(static_cast<eng::Label*>(child));
    m_pContainer->setPosition(0, getPushAlignmentY());
    updateSideBar();
}

void CCNoteLayer::updateSideBar() {
    if (!m_pSideBar || !m_pContainer) return;
    // Measured from the lower bound: with height 100 and total 300 the container's y runs from 100
    // to 300, and the bar is given 0 to 200.
    m_pSideBar->updateBar(m_pContainer->getPosition().y - getBottomY(), m_fTotalHeight);
}

float CCNoteLayer::getTextAlignmentX(const eng::Label* label) const {
    const float room = getContentSize().width - label->getContentSize().width;
    switch (m_nTextAlignment) {
        case TextAlignment_Left: return 0;
        case TextAlignment_Right: return room;
        default: return room / 2;
    }
}

// A y equal to the height puts the first line's top at the layer's top edge; a y equal to the
// total puts the end of the stack at the bottom edge. For height 100 and total 40 this gives Up
// 40, Center 70, Down 100.
float CCNoteLayer::getPushAlignmentY() const {
    const float height = getContentSize().height;
    switch (m_nPushAlignment) {
        case PushAlignment_Up: return m_fTotalHeight;
        case PushAlignment_Center: return (height + m_fTotalHeight) / 2;
        default: return height;
    }
}

// Must not fall below getBottomY, because std::clamp needs ordered bounds. While the notes fit,
// both bounds equal the rest position and nothing scrolls; once they overflow, the range is height
// to total for each alignment.
float CCNoteLayer::getCeilY() const {
    const float height = getContentSize().height;
    switch (m_nPushAlignment) {
        case PushAlignment_Up: return m_fTotalHeight;
        case PushAlignment_Center: return m_fTotalHeight > height ? m_fTotalHeight : (height + m_fTotalHeight) / 2;
        default: return std::max(height, m_fTotalHeight);
    }
}

float CCNoteLayer::getBottomY() const {
    const float height = getContentSize().height;
    switch (m_nPushAlignment) {
        case PushAlignment_Up: return std::min(m_fTotalHeight, height);
        case PushAlignment_Center: return m_fTotalHeight > height ? height : (height + m_fTotalHeight) / 2;
        default: return height;
    }
}

// --- scrolling ---

void CCNoteLayer::registerWithTouchDispatcher() {
    eng::Director::shared()->touchDispatcher()->addTargeted(this, CUINode::kWidgetTouchPriority, true);
}

bool CCNoteLayer::touchBegan(eng::Touch& touch) {
    if (!cc::TouchBeginsOnNode(*this, touch)) return false;
    stopInertia();
    return true;
}

void CCNoteLayer::touchMoved(eng::Touch& touch) {
    const float dy = touch.delta().y;
    // A move with no vertical travel leaves the last speed and direction as they were.
    if (std::fabs(dy) > kMinSpeed) {
        m_fScrollDirection = dy > 0 ? 1.0f : -1.0f;
        m_fScrollSpeed = std::min(std::fabs(dy), s_fListMoveMaxSpeed);
    }
    const float y = std::clamp(m_pContainer->getPosition().y + dy, getBottomY(), getCeilY());
    m_pContainer->setPosition(0, y);
    updateSideBar();
}

void CCNoteLayer::touchEnded(eng::Touch& touch) {
    (void)touch;
    if (m_fScrollSpeed > kMinSpeed) startInertia();
}

void CCNoteLayer::touchCancelled(eng::Touch& touch) { touchEnded(touch); }

void CCNoteLayer::startInertia() {
    // The flag keeps scheduleUpdate and unscheduleUpdate paired, one of each per run.
    if (m_bScrolling) return;
    m_bScrolling = true;
    scheduleUpdate();
}

void CCNoteLayer::stopInertia() {
    m_fScrollSpeed = 0;
    if (!m_bScrolling) return;
    m_bScrolling = false;
    unscheduleUpdate();
}

void CCNoteLayer::updateSelfPos(float dt) {
    m_fScrollSpeed -= dt * s_fListMoveDecelerate;
    if (m_fScrollSpeed <= 0) {
        stopInertia();
        return;
    }
    const float bottom = getBottomY(), ceil = getCeilY();
    // The speed is a distance per frame, taken from one touch move, so it is not multiplied by dt;
    // only the slowing down is.
    float y = m_pContainer->getPosition().y + m_fScrollDirection * m_fScrollSpeed;
    if (y <= bottom || y >= ceil) {
        y = std::clamp(y, bottom, ceil);
        // Stopping zeroes the speed, so it comes after y has been worked out; the final position
        // is still applied below.
        stopInertia();
    }
    m_pContainer->setPosition(0, y);
    updateSideBar();
}

void CCNoteLayer::onExit() {
    stopInertia();
    eng::Layer::onExit();
}

void CCNoteLayer::visit(eng::DrawContext& context) {
    if (!isVisible()) return;
    // The scope object has to live until the children are drawn, or they would not be clipped.
    cc::ScissorScope clip(context, *this, getContentSize());
    eng::Layer::visit(context);
}
