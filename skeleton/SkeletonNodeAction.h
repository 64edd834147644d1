// CSkeletonNodeAction: the interval action that plays one skeleton node on a target node.
// Every frame it turns elapsed time into a fractional frame, interpolates the node's key
// frames onto the target (only the properties that changed are written) and, for a sprite,
// shows the picture of the current skin. In relative mode it animates any node from its own
// starting state (effects built in the skeleton editor).
#pragma once

#include <string>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

class CKeyFrameAnimationArray;
class CKeyFrameData;
class CSpriteKeyFrameData;

class CSkeletonNodeAction : public eng::IntervalAction {
public:
    // The tag of every node action, by which a node sprite's action is found.
    static constexpr int kActionTag = -101;
    // How many whole loops one step may wrap at most.
    static constexpr int kMaxLoopsPerStep = 100;

    // A new action (autoreleased) playing the node for `duration` seconds.
    static CSkeletonNodeAction* create(float duration, CSpriteKeyFrameData* node, bool loop);
    // The node of that name of the skeleton file (loaded through the cache), for the skeleton's
    // whole length, relative and finishing by itself. Without the file or the node the action
    // has no node data and is done at once.
    static CSkeletonNodeAction* create(const char* partsFile, const char* nodeName, bool loop);
    ~CSkeletonNodeAction() override;

    bool initWithKeyFrameData(float duration, CSpriteKeyFrameData* node, bool loop);

    // Takes the node's pictures of that skin (none when it has no such skin).
    void SetPartName(const char* skin);
    const std::string& GetPartName() const { return m_strPartName; }
    void SetFinishClean(bool finishClean) { m_bFinishClean = finishClean; }
    void setTimes(int times) { m_nTimes = times; }
    int getTimes() const { return m_nTimes; }
    void setMaxDuration(float seconds) { m_fMaxDuration = seconds; }
    float getMaxDuration() const { return m_fMaxDuration; }
    void SetLoop(bool loop) { m_bLoop = loop; }
    void SetRelative(bool relative) { m_bRelative = relative; }
    // Makes the target's initial data when absent and copies the values into it.
    void SetTargetInitData(const CKeyFrameData& data);
    const CKeyFrameData* GetTargetInitData() const { return m_pTargetInitData; }

    // Jumps to a frame and applies it at once.
    void SetCurrFrame(float frame);
    float GetCurrFrame() const { return m_fCurrFrame; }
    int GetLoopsPlayed() const { return m_nLoopsPlayed; }
    // Node total frames / node frame rate; 0 without node data.
    float GetActionTime() const;
    CSpriteKeyFrameData* GetNodeData() const { return m_pNodeData; }

    // The frame of the elapsed time, wrapping loops (and counting them) when looping, clamped
    // at the last frame otherwise.
    float GetFrame();
    void UpdateFrameAnim(float frame);
    void UpdateNodeTransform(float frame);
    void UpdateAll(float frame);
    // Applies the target's initial data to it.
    void InitTargetState();
    // Puts a relative target back where it started; a finished sprite shows nothing.
    void ResetTargetState();

    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    // Finishing conditions are noticed at one check and reported done at the next.
    bool isDone() const override;
    void stop() override;

private:
    CSkeletonNodeAction() = default;

    CSpriteKeyFrameData* m_pNodeData = nullptr;
    CKeyFrameAnimationArray* m_pAnimations = nullptr;
    std::string m_strPartName;
    float m_fCurrFrame = 0;
    float m_fLastFrame = -1;
    float m_fTotalTime = 0;
    float m_fMaxDuration = 0;
    int m_nLoopsPlayed = 0;
    int m_nTimes = 0;
    bool m_bLoop = false;
    bool m_bRelative = false;
    mutable bool m_bFinished = false;
    bool m_bFinishClean = false;
    eng::Vec2 m_startPosition;
    CKeyFrameData* m_pTargetInitData = nullptr;
};
