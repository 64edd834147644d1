/*
 * Plays one skeleton node's key frames on a scene node. Each step turns elapsed time into a frame
 * number, and when that number has changed, picks the picture for it and applies the sampled
 * transform and colour. In relative mode the picture is left alone, and position and scale are
 * offsets from the state given to SetTargetInitData, which therefore has to be set before the
 * action starts. Finishing takes two calls of isDone, and stop then puts the target back.
 */
#include "skeleton/SkeletonNodeAction.h"

#include "engine/core/Director.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "skeleton/KeyFrameData.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "skeleton/SpriteKeyFrameData.h"

namespace {

// The interpolation target shared by every node action: actions are stepped one at a time,
// so playing allocates nothing per frame.
CKeyFrameData& scratchKeyFrame() {
    // Made on first use and kept until the program ends. Its contents hold only until the next
    // sample, since UpdateNodeTransform changes them in place.
    static CKeyFrameData* scratch = new CKeyFrameData();
    return *scratch;
}

float contentScale() {
    // The result is used as a divisor, so a factor of 0 or less counts as 1.
    const float factor = eng::Director::shared()->contentScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

// A sprite stops showing any picture.
void clearPicture(eng::Sprite* sprite) {
    if (!sprite || !sprite->texture()) return;
    sprite->setTexture(nullptr);
    sprite->setTextureRect(eng::Rect());
}

void applyColor(eng::Node* target, const sKeyFrameValues& values) {
    // Targets without a colour interface are skipped, and the setters run only for a value that
    // differs.
    auto* colored = dynamic_cast<eng::ColorOpacity*>(target);
    if (!colored) return;
    const eng::Color3B color{values.r, values.g, values.b};
    if (!(colored->getColor() == color)) colored->setColor(color);
    if (colored->getOpacity() != values.opacity) colored->setOpacity(values.opacity);
}

}  // namespace

// A null node still gives an action: it does nothing when stepped and reports done at once.
CSkeletonNodeAction* CSkeletonNodeAction::create(float duration, CSpriteKeyFrameData* node, bool loop) {
    auto* action = new CSkeletonNodeAction();
    action->initWithKeyFrameData(duration, node, loop);
    action->autorelease();
    return action;
}

CSkeletonNodeAction* CSkeletonNodeAction::create(const char* partsFile, const char* nodeName, bool loop) {
    std::string name;
    CSkeletonKeyFrameData* skeleton = CSkeletonDataCache::sharedSkeletonDataCache()->LoadSkeletonParts(partsFile, name);
    CSpriteKeyFrameData* node = skeleton ? skeleton->GetSpriteKeyFrameDataByName(nodeName) : nullptr;
    CSkeletonNodeAction* action = create(skeleton ? skeleton->GetDuration() : 0.0f, node, loop);
    action->SetFinishClean(true);
    action->SetRelative(true);
    return action;
}

CSkeletonNodeAction::~CSkeletonNodeAction() {
    eng::safeRelease(m_pNodeData);
    eng::safeRelease(m_pAnimations);
    eng::safeRelease(m_pTargetInitData);
}

bool CSkeletonNodeAction::initWithKeyFrameData(float duration, CSpriteKeyFrameData* node, bool loop) {
    setDuration(duration);
    setTag(kActionTag);
    // Retaining before releasing keeps the node alive when the same one is set again.
    eng::safeRetain(node);
    eng::safeRelease(m_pNodeData);
    m_pNodeData = node;
    m_bLoop = loop;
    return node != nullptr;
}

void CSkeletonNodeAction::SetPartName(const char* skin) {
    m_strPartName = skin ? skin : "";
    // The pictures are looked up here, once, in the current node data, so the node has to be set
    // before the skin name. When nothing is found, UpdateFrameAnim leaves the sprite's picture as
    // it is.
    CKeyFrameAnimationArray* animations = m_pNodeData ? m_pNodeData->GetKeyFrameAnimationArray(m_strPartName) : nullptr;
    eng::safeRetain(animations);
    eng::safeRelease(m_pAnimations);
    m_pAnimations = animations;
}

void CSkeletonNodeAction::SetTargetInitData(const CKeyFrameData& data) {
    if (!m_pTargetInitData) m_pTargetInitData = new CKeyFrameData();
    m_pTargetInitData->Copy(data);
}

void CSkeletonNodeAction::SetCurrFrame(float frame) {
    m_fCurrFrame = frame;
    // Elapsed time is moved along with the frame so that later steps go on from there: frame 15 at
    // 30 frames per second is 0.5 s.
    if (m_pNodeData) elapsed_ = frame / static_cast<float>(m_pNodeData->GetFrameRate());
    UpdateAll(frame);
    m_fLastFrame = frame;
}

float CSkeletonNodeAction::GetActionTime() const {
    if (!m_pNodeData) return 0;
    return static_cast<float>(m_pNodeData->GetTotalFrames()) / static_cast<float>(m_pNodeData->GetFrameRate());
}

// Besides computing the frame, this wraps elapsed_ and counts the loops that isDone compares with
// m_nTimes, so it is more than a getter.
float CSkeletonNodeAction::GetFrame() {
    if (!m_pNodeData) return 0;
    duration_ = GetActionTime();
    if (duration_ > 0 && m_bLoop) {
        // With 30 frames at 30 per second, an elapsed time of 1.25 s wraps once to 0.25 s, which
        // is frame 7.5. A time exactly at the end does not wrap, so the last frame can show. The
        // cap bounds the work after a very long dt.
        for (int wraps = 0; elapsed_ > duration_ && wraps < kMaxLoopsPerStep; ++wraps) {
            elapsed_ -= duration_;
            ++m_nLoopsPlayed;
        }
    }
    const float totalFrames = static_cast<float>(m_pNodeData->GetTotalFrames());
    // elapsed / ticks per frame, worked out as a product so that whole frames stay whole.
    float frame = elapsed_ * static_cast<float>(m_pNodeData->GetFrameRate());
    // Reached when a run that does not loop passes its end, or when time is left over after the
    // wrap cap. Elapsed time is pinned to the duration, which still meets the end test in isDone.
    if (frame > totalFrames) {
        elapsed_ = duration_;
        frame = totalFrames;
    }
    return frame;
}

void CSkeletonNodeAction::UpdateAll(float frame) {
    UpdateFrameAnim(frame);
    UpdateNodeTransform(frame);
}

void CSkeletonNodeAction::UpdateFrameAnim(float frame) {
    if (!m_pNodeData || !target_ || !m_pAnimations || m_bRelative) return;
    auto* sprite = dynamic_cast<eng::Sprite*>(target_);
    if (!sprite) return;
    const CKeyFrameAnimation* animation = CSpriteKeyFrameData::GetKeyFrameAnimation(m_pAnimations, frame);
    eng::SpriteFrame* picture = animation ? animation->GetSpriteFrame() : nullptr;
    if (picture) {
        if (!sprite->isFrameDisplayed(picture)) sprite->setDisplayFrame(picture);
    } else {
        // A skin that has no picture at this frame blanks the sprite.
        clearPicture(sprite);
    }
}

void CSkeletonNodeAction::UpdateNodeTransform(float frame) {
    if (!m_pNodeData || !target_) return;
    CKeyFrameData& sample = scratchKeyFrame();
    // When no sample can be had, the target keeps its present state.
    if (!m_pNodeData->SampleKeyFrame(frame, sample)) return;
    sKeyFrameValues& values = sample.m_values;
    // Key frames are authored in pixels.
    const float scale = contentScale();
    values.posX /= scale;
    values.posY /= scale;
    // The start position is already in the target's units, so it is added after the division.
    // Scales combine as offsets from 1: a sampled 1.2 on an initial 1.5 gives 1.7. Skew, rotation,
    // visibility and colour replace the target's values even in relative mode.
    if (m_bRelative && m_pTargetInitData) {
        values.posX += m_startPosition.x;
        values.posY += m_startPosition.y;
        values.scaleX += m_pTargetInitData->m_values.scaleX - 1;
        values.scaleY += m_pTargetInitData->m_values.scaleY - 1;
    }
    eng::Node* node = target_;
    // Each setter is called only when its value differs, so a channel that holds still costs just
    // a comparison.
    if (node->getScaleX() != values.scaleX) node->setScaleX(values.scaleX);
    if (node->getScaleY() != values.scaleY) node->setScaleY(values.scaleY);
    const eng::Vec2 position{values.posX, values.posY};
    if (!(node->getPosition() == position)) node->setPosition(position);
    if (node->getSkewX() != values.skewX) node->setSkewX(values.skewX);
    if (node->getSkewY() != values.skewY) node->setSkewY(values.skewY);
    if (node->getRotation() != values.rotation) node->setRotation(values.rotation);
    if (node->isVisible() != values.visible) node->setVisible(values.visible);
    applyColor(node, values);
}

void CSkeletonNodeAction::InitTargetState() {
    if (!target_ || !m_pTargetInitData) return;
    const sKeyFrameValues& values = m_pTargetInitData->m_values;
    target_->setRotation(values.rotation);
    // The position is used as given, without the content scale division that sampled key frames
    // get.
    target_->setPosition(values.posX, values.posY);
    target_->setScaleX(values.scaleX);
    target_->setScaleY(values.scaleY);
    target_->setSkewX(values.skewX);
    target_->setSkewY(values.skewY);
    target_->setVisible(values.visible);
    applyColor(target_, values);
}

void CSkeletonNodeAction::ResetTargetState() {
    if (!target_) return;
    if (m_bRelative && m_pTargetInitData) {
        InitTargetState();
        // The start position replaces the initial one because startWithTarget changed the anchor,
        // which is not restored here; the initial position belongs to the old anchor.
        target_->setPosition(m_startPosition);
    }
    // An action stopped before it finished leaves its last picture showing.
    if (m_bFinished) clearPicture(dynamic_cast<eng::Sprite*>(target_));
}

void CSkeletonNodeAction::startWithTarget(eng::Node* target) {
    eng::IntervalAction::startWithTarget(target);
    if (!target || !m_bRelative || !m_pTargetInitData || !m_pNodeData) return;
    // The initial state goes in first, because the conversion below depends on the target's
    // transform.
    InitTargetState();
    // The anchor becomes the node's, the target staying where it shows: the point under the
    // new anchor becomes its position.
    const eng::Vec2 anchor = m_pNodeData->GetAnchorPoint();
    const eng::Size size = target->getContentSize();
    // The anchor is a fraction of the content size: (0.5, 0) on a 40 by 20 target is the local
    // point (20, 0), which is then converted to the parent's space.
    const eng::Vec2 shown = target->nodeToParent().apply({anchor.x * size.width, anchor.y * size.height});
    target->setAnchorPoint(anchor);
    target->setPosition(shown);
    m_startPosition = shown;
}

void CSkeletonNodeAction::step(float dt) {
    if (!m_pNodeData) return;
    // The first tick ignores dt, so playing begins exactly at frame 0 however late that tick
    // comes.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
        m_fCurrFrame = 0;
        m_fTotalTime = 0;
        // Nothing has been applied yet, so the first frame is applied at once.
        m_fLastFrame = -1;
    } else {
        elapsed_ += dt;
        m_fTotalTime += dt;
    }
    m_fCurrFrame = GetFrame();
    if (m_fCurrFrame != m_fLastFrame) {
        UpdateAll(m_fCurrFrame);
        m_fLastFrame = m_fCurrFrame;
    }
}

// Without m_bFinishClean an action that has node data does not end by itself and holds its last
// frame. Otherwise the call that detects the end only sets m_bFinished and returns false, and the
// next call returns true. ResetTargetState reads the same flag to decide whether to clear the
// picture.
bool CSkeletonNodeAction::isDone() const {
    if (!m_pNodeData || m_bFinished) return true;
    if (!m_bFinishClean) return false;
    // A limit of 0 in m_fMaxDuration or m_nTimes means no limit. m_fTotalTime is not wrapped by
    // loops, so the maximum duration spans all of them.
    const bool finishing = duration_ <= 0 || (elapsed_ >= duration_ && !m_bLoop) ||
                           (m_fMaxDuration > 0 && m_fTotalTime >= m_fMaxDuration) ||
                           (m_nTimes > 0 && m_nLoopsPlayed >= m_nTimes);
    if (finishing) m_bFinished = true;
    return false;
}

void CSkeletonNodeAction::stop() {
    // The reset works on target_, so it comes before the base class stops the action.
    ResetTargetState();
    eng::IntervalAction::stop();
}
