/*
 * Scrolls lines of rich text as ready-made pictures through two reusable labels. addNote() has the
 * shared parser cut the text and queues a copy of each line's pixels, and showNextLine() loads the
 * front one into a free label. update() then moves the labels, frees those that have left on the
 * left side and times the next line. It is scheduled only while there is something to move;
 * m_bRunning records that, so scheduling and unscheduling stay paired.
 */
#include "ui/FloatLayer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "ui/UINode.h"
#include "ui/UIScriptCalls.h"
#include "ui/UIScrolling.h"

namespace {
constexpr float kMinFloatSpeed = 0.00001f;
constexpr float kLineRoomPoints = 1024;
}  // namespace

CCFloatLayer* CCFloatLayer::create(eng::Size size) {
    auto* layer = new CCFloatLayer();
    for (sSlot& slot : layer->m_slots) {
        slot.label = eng::Label::create("", layer->m_strFontName, layer->m_fFontSize);
        // With the anchor at the lower left corner, a label's x is its left edge, which
        // startPoint() and the edge tests in update() rely on.
        slot.label->setAnchorPoint({0, 0});
        slot.label->setVisible(false);
        layer->addChild(slot.label);
    }
    layer->setSelfSize(size);
    layer->autorelease();
    return layer;
}

void CCFloatLayer::setSelfSize(eng::Size size) { setContentSize(size); }

// A zero or negative speed would never bring a line to the left edge, so the layer would stay busy
// and refuse further notes.
void CCFloatLayer::setFloatSpeed(float speed) { m_fFloatSpeed = speed < kMinFloatSpeed ? kDefaultFloatSpeed : speed; }

bool CCFloatLayer::isAbleToAddNewNote() const {
    return m_lines.empty() && !m_slots[0].showing && !m_slots[1].showing;
}

int CCFloatLayer::getNoteCount() const {
    return static_cast<int>(m_lines.size()) + (m_slots[0].showing ? 1 : 0) + (m_slots[1].showing ? 1 : 0);
}

bool CCFloatLayer::addNote(const std::string& utf8) {
    if (!isAbleToAddNewNote()) return false;
    const float csf = eng::Director::shared()->contentScaleFactor();
    // The parser works in pixels, so points are scaled first: at a scale of 2 a 30-point font is
    // cut and drawn at 60 pixels.
    cc::ForEachRichTextLine(utf8, m_strFontName, m_fFontSize * csf, kLineRoomPoints * csf, m_textDefaults,
                            [this](const CCMultiStringParser& line) {
                                const uint8_t* data = line.lineData();
                                const std::size_t bytes = static_cast<std::size_t>(line.lineWidth()) * line.lineHeight() * 4;
                                // The pixels are copied because the parser reuses its buffer for
                                // the next line.
                                m_lines.push_back({std::vector<uint8_t>(data, data + bytes), line.lineWidth(), line.lineHeight()});
                            });
    // Text that yields no lines, such as an empty string or one in an unknown font, still counts
    // as accepted.
    if (m_lines.empty()) return true;
    showNextLine();
    if (!m_bRunning) {
        m_bRunning = true;
        scheduleUpdate();
    }
    return true;
}

eng::Vec2 CCFloatLayer::startPoint(const eng::Label* label) const {
    const eng::Size size = getContentSize();
    // Starts just outside the right edge. With a layer 40 high, a label 30 high and an offset of
    // 5, y is 10.
    return {size.width, (size.height - label->getContentSize().height) / 2 + m_fNoteOffset};
}

bool CCFloatLayer::showNextLine() {
    if (m_lines.empty()) return false;
    for (sSlot& slot : m_slots) {
        if (slot.showing) continue;
        const sLine& line = m_lines.front();
        slot.label->setPixels(line.rgba.data(), line.width, line.height);
        // Comes after setPixels(), because the start point depends on the height of the new line.
        slot.label->setPosition(startPoint(slot.label));
        slot.label->setVisible(true);
        slot.showing = true;
        slot.cameIn = false;
        // Removed only now, since `line` refers to the front element.
        m_lines.pop_front();
        return true;
    }
    return false;
}

void CCFloatLayer::update(float dt) {
    // Counted down before the labels move, so a wait that begins in this frame is not shortened by
    // the same dt.
    if (m_bWaiting) m_fWaitLeft -= dt;
    const float width = getContentSize().width;
    for (sSlot& slot : m_slots) {
        if (!slot.showing) continue;
        eng::Vec2 p = slot.label->getPosition();
        p.x -= m_fFloatSpeed * dt;
        slot.label->setPosition(p);
        const float lineWidth = slot.label->getContentSize().width;
        // In a layer 300 wide, a line of 200 is wholly in at x 100 and gone at x -200. cameIn
        // makes the wait start once per line.
        if (!slot.cameIn && p.x + lineWidth <= width) {
            slot.cameIn = true;
            m_bWaiting = true;
            m_fWaitLeft = m_fNoteInterval;
        }
        if (p.x + lineWidth <= 0) slot.showing = false;
    }
    cleanUsedNotes();
    // A line that is due waits for a free label.
    if (m_bWaiting && m_fWaitLeft <= 0 && (m_lines.empty() || showNextLine())) m_bWaiting = false;
    if (m_lines.empty() && !m_slots[0].showing && !m_slots[1].showing) {
        m_bRunning = false;
        // A wait may still be running when the last line leaves; left set, it would carry over
        // into the next note.
        m_bWaiting = false;
        unscheduleUpdate();
    }
}

void CCFloatLayer::resetSlot(sSlot& slot) {
    slot.showing = false;
    slot.cameIn = false;
    // Hiding the label also marks the slot as cleaned, so cleanUsedNotes() passes over it from
    // then on.
    slot.label->setVisible(false);
    slot.label->setTexture(nullptr);
    slot.label->setTextureRect(eng::Rect());
    slot.label->setPosition(startPoint(slot.label));
}

void CCFloatLayer::cleanUsedNotes() {
    for (sSlot& slot : m_slots)
        if (!slot.showing && slot.label->isVisible()) resetSlot(slot);
}

void CCFloatLayer::clearAllNotes() {
    m_lines.clear();
    // Resets both slots whatever their state, so a line in mid-flight disappears at once.
    for (sSlot& slot : m_slots) resetSlot(slot);
    m_bWaiting = false;
    if (m_bRunning) {
        m_bRunning = false;
        unscheduleUpdate();
    }
}

void CCFloatLayer::onLeft() {
    if (!m_strOnLeft.empty()) cc::CallUIScriptFunction(m_strOnLeft.c_str());
}

void CCFloatLayer::onRight() {
    if (!m_strOnRight.empty()) cc::CallUIScriptFunction(m_strOnRight.c_str());
}

void CCFloatLayer::registerWithTouchDispatcher() {
    eng::Director::shared()->touchDispatcher()->addTargeted(this, CUINode::kWidgetTouchPriority, true);
}

bool CCFloatLayer::touchBegan(eng::Touch& touch) {
    return cc::TouchBeginsOnNode(*this, touch);
}

// A rightward swipe calls "OnLeft" (the one before), a leftward one "OnRight", as the
// list's page turns do.
void CCFloatLayer::touchEnded(eng::Touch& touch) {
    // Only the horizontal distance between start and end counts: 100 to 135 calls onLeft(), 100 to
    // 120 calls nothing.
    const float dx = touch.location().x - touch.startLocation().x;
    if (dx >= kSwipeDistance)
        onLeft();
    else if (dx <= -kSwipeDistance)
        onRight();
}

void CCFloatLayer::visit(eng::DrawContext& context) {
    if (!isVisible()) return;
    // Needed because lines start and end outside the layer. The named object keeps the clip in
    // force until the children have been drawn.
    cc::ScissorScope clip(context, *this, getContentSize());
    eng::Layer::visit(context);
}
