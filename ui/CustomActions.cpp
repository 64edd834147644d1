/*
 * Implements timed and instant actions on top of the engine's action base classes. The sequence
 * and the repeater override step() and drive inner actions themselves, while the others leave the
 * timing to the base and do their work in update(). Those tied to a target work from what
 * startWithTarget() recorded, such as the start position or the cast widget, so it has to run
 * before the first update. The create() functions return autoreleased objects, so a caller that
 * wants to keep one must retain it.
 */
#include "ui/CustomActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/ui/MessageBox.h"
#include "ui/UIScriptCalls.h"
#include "ui/UIWidgets.h"

namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// The time an action ran past its end (0 for instant actions).
float overshootOf(eng::FiniteTimeAction* action) {
    // The cast gives null for an action without a running time. An interval action of 0.5 s whose
    // elapsed time is 0.7 yields 0.2.
    auto* interval = dynamic_cast<eng::IntervalAction*>(action);
    return interval ? interval->elapsed() - interval->duration() : 0.0f;
}

// Accumulated time within this much of the interval counts as reaching it, so that frame
// times that add up to the interval in decimal fire on time.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// --- CCSequenceEx ---

CCSequenceEx* CCSequenceEx::create() { return autoreleased(new CCSequenceEx()); }

void CCSequenceEx::addAction(eng::FiniteTimeAction* action) {
    if (!action) return;
    // The total duration grows with each append, so the sequence's own progress is measured
    // against the new sum from then on.
    m_actions.pushBack(action);
    duration_ += action->duration();
}

void CCSequenceEx::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    // Only the first action is started here; step() starts each later one when its turn comes.
    m_nIndex = 0;
    if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

void CCSequenceEx::step(float dt) {
    eng::IntervalAction::step(dt);  // its own elapsed time; the actions get dt
    if (m_nIndex >= m_actions.size()) return;
    eng::FiniteTimeAction* running = m_actions[m_nIndex];
    running->step(dt);
    // A loop, because one long frame can finish several actions in a row, and instant ones finish
    // on their first tick.
    while (running->isDone()) {
        // Read before stop() and before the index moves on, while the ended action still holds its
        // elapsed time. An action of 0.5 s that reached 0.7 passes 0.2 to the next one.
        const float overshoot = overshootOf(running);
        running->stop();
        if (++m_nIndex >= m_actions.size()) return;
        running = m_actions[m_nIndex];
        running->startWithTarget(target_);
        // Without this tick the overshoot below would be spent as the first tick and the time
        // lost.
        running->step(0);  // its first tick, which takes no time
        if (overshoot > 0 && !running->isDone()) running->step(overshoot);
    }
}

void CCSequenceEx::stop() {
    // After the last action has ended the index equals the count and step() has already stopped
    // it, so there is nothing left to stop here.
    if (m_nIndex < m_actions.size()) m_actions[m_nIndex]->stop();
    eng::IntervalAction::stop();
}

// --- CCRepeatForeverEx ---

CCRepeatForeverEx* CCRepeatForeverEx::create(eng::InstantAction* action, float interval) {
    if (!action) return nullptr;
    auto* repeat = new CCRepeatForeverEx();
    // Balanced by the release in the destructor.
    action->retain();
    repeat->m_pAction = action;
    repeat->m_fInterval = interval;
    return autoreleased(repeat);
}

CCRepeatForeverEx::~CCRepeatForeverEx() {
    if (m_pAction) m_pAction->release();
}

void CCRepeatForeverEx::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    m_dTime = 0;
    m_pAction->startWithTarget(target);
}

void CCRepeatForeverEx::step(float dt) {
    // The base step is not called; time is kept in m_dTime, as a double so that small frame times
    // add up with little error.
    m_dTime += dt;
    // This case must stay ahead of the loop: an interval of 0 would run to the cap and then take
    // fmod by zero, which is not a number.
    if (m_fInterval <= 0) {  // no interval: once a frame
        m_dTime = 0;
        m_pAction->step(0);
        return;
    }
    // With an interval of 0.5 and 1.2 accumulated, this fires twice and leaves 0.2. The tolerance
    // can leave m_dTime a hair below zero, which the next interval makes up for.
    for (int fired = 0; m_dTime + kTimeTolerance >= m_fInterval; ++fired) {
        if (fired == kMaxFiresPerStep) {
            // Drops the whole intervals still owed and keeps only the fraction. Otherwise the
            // backlog would carry over and could hit the cap again in the following frames.
            m_dTime = std::fmod(m_dTime, static_cast<double>(m_fInterval));
            break;
        }
        m_dTime -= m_fInterval;
        m_pAction->step(0);
    }
}

void CCRepeatForeverEx::stop() {
    m_pAction->stop();
    eng::IntervalAction::stop();
}

// --- CCRepeatRoll ---

CCRepeatRoll* CCRepeatRoll::create(int direction, float distance, float duration, float limit, float reset) {
    auto* roll = new CCRepeatRoll();
    roll->duration_ = duration;
    roll->m_nDirection = direction;
    roll->m_fDistance = distance;
    roll->m_fLimit = limit;
    roll->m_fReset = reset;
    return autoreleased(roll);
}

void CCRepeatRoll::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    // update() computes each position from this point rather than from the last one, so rounding
    // errors do not build up.
    m_startPos = target->getPosition();
}

void CCRepeatRoll::update(float t) {
    if (!target_) return;
    const bool alongX = m_nDirection == RollDir_DecreaseX || m_nDirection == RollDir_IncreaseX;
    const bool decreasing = m_nDirection == RollDir_DecreaseX || m_nDirection == RollDir_DecreaseY;
    // An unknown direction leaves the target where it is.
    if (m_nDirection < RollDir_DecreaseX || m_nDirection > RollDir_DecreaseY) return;
    const float sign = decreasing ? -1.0f : 1.0f;
    const float offset = std::min(m_fDistance * t, m_fDistance);
    float value = (alongX ? m_startPos.x : m_startPos.y) + sign * offset;
    // Rolling down from 0 over 300 with limit -100 and reset 100, half way gives -150. That is 50
    // past the limit, so the target is put at 100 - 50 = 50.
    if (decreasing ? value < m_fLimit : value > m_fLimit) {
        float overshoot = std::fabs(value - m_fLimit);
        // Past one whole period the roll goes round again.
        const float period = std::fabs(m_fReset - m_fLimit);
        // When limit and reset coincide there is no period, and fmod by zero must be avoided.
        if (period > 0) overshoot = std::fmod(overshoot, period);
        value = m_fReset + sign * overshoot;
    }
    // The other axis is put back to its start value on each update.
    eng::Vec2 p = m_startPos;
    (alongX ? p.x : p.y) = value;
    target_->setPosition(p);
}

// --- CCTimeRolling ---

CCTimeRolling* CCTimeRolling::create(float duration, float from, float to) {
    auto* rolling = new CCTimeRolling();
    rolling->duration_ = duration;
    rolling->m_fFrom = from;
    // Widened before subtracting, since two large floats of opposite sign would overflow a float.
    rolling->m_dSpan = static_cast<double>(to) - from;
    return autoreleased(rolling);
}

void CCTimeRolling::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    m_pText = dynamic_cast<CUIText*>(target);
    if (!m_pText) eng::messageBox("CCTimeRolling runs only on a CUIText", "Assert error");
}

void CCTimeRolling::update(float t) {
    if (!m_pText) return;
    // Within the two floats a value has at most 39 integer digits, so the text always fits.
    char text[64];
    // Rounds to a whole number: from 100 to 200 at 0.256 is 125.6, shown as 126.
    std::snprintf(text, sizeof text, "%.0f", m_fFrom + m_dSpan * t);
    m_pText->SetText(text);
}

// --- CCUITextureProgressTimer ---

CCUITextureProgressTimer* CCUITextureProgressTimer::create(float duration, float from, float to) {
    auto* timer = new CCUITextureProgressTimer();
    timer->duration_ = duration;
    timer->m_fFrom = from;
    timer->m_fTo = to;
    return autoreleased(timer);
}

void CCUITextureProgressTimer::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    // With another kind of target the pointer is null, and the action runs out its duration
    // without effect.
    m_pTexture = dynamic_cast<CUITexture*>(target);
}

void CCUITextureProgressTimer::update(float t) {
    if (m_pTexture) m_pTexture->SetProgress(m_fFrom + (m_fTo - m_fFrom) * t);
}

// --- CCRemoveChild ---

CCRemoveChild* CCRemoveChild::create(int childTag, float removeTime, float keepTime) {
    auto* remove = new CCRemoveChild();
    remove->m_nChildTag = childTag;
    remove->m_fRemoveTime = removeTime;
    remove->m_fKeepTime = keepTime;
    // The 0 keeps negative times from giving a negative duration. Remove at 1 and keep until 3
    // gives 3.
    remove->duration_ = std::max({removeTime, keepTime, 0.0f});
    return autoreleased(remove);
}

CCRemoveChild::~CCRemoveChild() { releaseChild(); }

void CCRemoveChild::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    // A restart may find a child still held from the run before.
    releaseChild();
    m_bRemoved = false;
}

void CCRemoveChild::update(float t) {
    (void)t;  // the two times are compared with the elapsed time
    if (!target_) return;
    if (!m_bRemoved && elapsed_ >= m_fRemoveTime) {
        // Set even when no child has the tag, so the lookup happens once per run and a child added
        // later under that tag stays.
        m_bRemoved = true;
        if (eng::Node* child = target_->getChildByTag(m_nChildTag)) {
            if (m_fKeepTime >= m_fRemoveTime) {
                // Must come before removeChild(), which gives up the parent's reference and could
                // destroy the child.
                child->retain();
                m_pChild = child;
            }
            target_->removeChild(child, true);
        }
    }
    // Equal times retain and release the child within the same update.
    if (m_pChild && elapsed_ >= m_fKeepTime) releaseChild();
}

void CCRemoveChild::stop() {
    // Stopping early gives up the held child at once, without waiting for the keep time.
    releaseChild();
    eng::IntervalAction::stop();
}

void CCRemoveChild::releaseChild() {
    if (!m_pChild) return;
    eng::Node* child = m_pChild;
    // Cleared before the release, which may destroy the child, so the member never points at a
    // dead node.
    m_pChild = nullptr;
    child->release();
}

// --- CCExecuteScriptFunction ---

CCExecuteScriptFunction* CCExecuteScriptFunction::create(const std::string& function) {
    auto* action = new CCExecuteScriptFunction();
    action->initWithScripteFunction(function);
    return autoreleased(action);
}

bool CCExecuteScriptFunction::initWithScripteFunction(const std::string& function) {
    m_strFunction = function;
    return true;
}

void CCExecuteScriptFunction::update(float t) {
    (void)t;
    if (!m_strFunction.empty()) cc::CallUIScriptFunction(m_strFunction.c_str());
}
