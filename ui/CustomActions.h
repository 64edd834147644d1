// The game's own actions, run through the engine's action manager like the built-in ones:
// a sequence that can grow while it runs, a repeating instant action, wrap-around rolling,
// a number counter on a text widget, a progress run on a picture widget, a delayed child
// removal, and a script call. None of them is copied or reversed.
#pragma once

#include <string>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

class CUIText;
class CUITexture;

// Runs its actions one after another on its target. Actions can be added while it exists;
// its duration is the sum of theirs. When one ends, the next starts at once and is given
// the time the ended one ran over. Done when the last one is (at once with none).
class CCSequenceEx : public eng::IntervalAction {
public:
    static CCSequenceEx* create();
    // Appends an action (retained); null is ignored.
    void addAction(eng::FiniteTimeAction* action);
    std::size_t actionCount() const { return m_actions.size(); }

    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return m_nIndex >= m_actions.size(); }

private:
    CCSequenceEx() = default;
    eng::RefVector<eng::FiniteTimeAction> m_actions;
    std::size_t m_nIndex = 0;
};

// Fires its instant action once each time its accumulated time reaches the interval,
// keeping the remainder. Never done.
class CCRepeatForeverEx : public eng::IntervalAction {
public:
    // Null without an action.
    static CCRepeatForeverEx* create(eng::InstantAction* action, float interval);
    ~CCRepeatForeverEx() override;

    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

    // A step fires at most this many times (a tiny interval cannot stall the frame).
    static constexpr int kMaxFiresPerStep = 100;

private:
    CCRepeatForeverEx() = default;
    eng::InstantAction* m_pAction = nullptr;  // retained
    float m_fInterval = 0;
    double m_dTime = 0;
};

enum RollDir { RollDir_DecreaseX = 0, RollDir_IncreaseX = 1, RollDir_IncreaseY = 2, RollDir_DecreaseY = 3 };

// Moves its target `distance` points over its duration in the direction; a coordinate
// that passes the limit continues from the reset coordinate by the amount it overshot
// (wrap-around scrolling).
class CCRepeatRoll : public eng::IntervalAction {
public:
    static CCRepeatRoll* create(int direction, float distance, float duration, float limit, float reset);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    CCRepeatRoll() = default;
    int m_nDirection = RollDir_DecreaseX;
    float m_fDistance = 0;
    float m_fLimit = 0;
    float m_fReset = 0;
    eng::Vec2 m_startPos;
};

// Sets a CUIText target's text to from + (to - from) x progress, formatted "%.0f". Any
// other target gets an "Assert error" box and the action ends at once.
class CCTimeRolling : public eng::IntervalAction {
public:
    static CCTimeRolling* create(float duration, float from, float to);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    bool isDone() const override { return !m_pText || eng::IntervalAction::isDone(); }

private:
    CCTimeRolling() = default;
    float m_fFrom = 0;
    double m_dSpan = 0;  // to - from, which may not fit a float
    CUIText* m_pText = nullptr;  // the target
};

// Sets a CUITexture target's progress to from + (to - from) x progress; other targets are
// left alone.
class CCUITextureProgressTimer : public eng::IntervalAction {
public:
    static CCUITextureProgressTimer* create(float duration, float from, float to);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    CCUITextureProgressTimer() = default;
    float m_fFrom = 0;
    float m_fTo = 0;
    CUITexture* m_pTexture = nullptr;  // the target
};

// At `removeTime` removes the target's child with the tag (with clean-up). When the keep
// time is not below the remove time, the child is kept alive (retained) until `keepTime`.
// Its duration is the larger time; done once that has passed and the child is released.
class CCRemoveChild : public eng::IntervalAction {
public:
    static CCRemoveChild* create(int childTag, float removeTime, float keepTime);
    ~CCRemoveChild() override;

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override { return eng::IntervalAction::isDone() && !m_pChild; }

private:
    CCRemoveChild() = default;
    void releaseChild();

    int m_nChildTag = 0;
    float m_fRemoveTime = 0;
    float m_fKeepTime = 0;
    eng::Node* m_pChild = nullptr;  // retained between removal and the keep time
    bool m_bRemoved = false;
};

// Calls the named global script function when it fires; an empty name calls nothing. The
// name must be a Lua name: the call is run as script text.
class CCExecuteScriptFunction : public eng::InstantAction {
public:
    static CCExecuteScriptFunction* create(const std::string& function);
    bool initWithScripteFunction(const std::string& function);
    const std::string& function() const { return m_strFunction; }

    void update(float t) override;

private:
    CCExecuteScriptFunction() = default;
    std::string m_strFunction;
};
