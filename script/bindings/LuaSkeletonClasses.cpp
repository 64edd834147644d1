#include "script/bindings/LuaSkeletonClasses.h"

#include <cmath>

#include "res/SpriteFrameByFile.h"
#include "skeleton/KeyFrameData.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonKeyFrameData.h"

namespace {

CSkeletonKeyFrameData* loadSkeleton(const char* partsFile) {
    std::string name;
    return CSkeletonDataCache::sharedSkeletonDataCache()->LoadSkeletonParts(partsFile, name);
}

// --- CSkeletonNodeAction ---

CSkeletonNodeAction* create(const char* partsFile, const char* nodeName, bool loop) {
    return CSkeletonNodeAction::create(partsFile, nodeName, loop);
}

// The count comes through single precision, as the editor's scripts always passed it.
void setTimes(CSkeletonNodeAction* action, float times) { action->setTimes(eng::script::toInt(times)); }
void setMaxDuration(CSkeletonNodeAction* action, float seconds) { action->setMaxDuration(seconds); }

// That position and scale, every other value at the key-frame defaults.
void setTargetInitData(CSkeletonNodeAction* action, float x, float y, float scaleX, float scaleY) {
    CKeyFrameData data;
    data.m_values.posX = x;
    data.m_values.posY = y;
    data.m_values.scaleX = scaleX;
    data.m_values.scaleY = scaleY;
    action->SetTargetInitData(data);
}

float getActionTime(CSkeletonNodeAction* action) { return action->GetActionTime(); }

constexpr eng::script::BoundFunction kNodeActionFunctions[] = {
    eng::script::fn<&create>("create"),
    eng::script::method<&setTimes>("setTimes"),
    eng::script::method<&setMaxDuration>("setMaxDuration"),
    eng::script::method<&setTargetInitData>("setTargetInitData"),
    eng::script::method<&getActionTime>("getActionTime"),
};

// --- CSkeletonKeyFrameData ---

// Seconds; 0 when the skeleton cannot be loaded.
float GetAnimTotalTime(const char* partsFile) {
    const CSkeletonKeyFrameData* skeleton = loadSkeleton(partsFile);
    return skeleton ? skeleton->GetDuration() : 0.0f;
}

// Replaces the picture the node shows from exactly that frame, in the skin named after the
// file; nothing when there is no such entry.
void SetKeyFrameAnim(const char* partsFile, const char* nodeName, double frame, const char* pictureFile) {
    const CSkeletonKeyFrameData* skeleton = loadSkeleton(partsFile);
    CSpriteKeyFrameData* node = skeleton ? skeleton->GetSpriteKeyFrameDataByName(nodeName) : nullptr;
    const double whole = std::trunc(frame);
    if (!node || !(whole >= 0 && whole <= 4294967295.0)) return;
    CKeyFrameAnimation* animation = node->GetKeyFrameAnimationByFrame(skeleton->GetName(), static_cast<unsigned int>(whole));
    if (animation) animation->SetSpriteFrame(cc::spriteFrameByFile(pictureFile));
}

constexpr eng::script::BoundFunction kKeyFrameDataFunctions[] = {
    CC_SCRIPT_FN(GetAnimTotalTime),
    CC_SCRIPT_FN(SetKeyFrameAnim),
};

}  // namespace

const eng::script::BindingClass CLua_SkeletonNodeAction::Functions{"CSkeletonNodeAction", "CLua_SkeletonNodeAction",
                                                                  kNodeActionFunctions};
const eng::script::BindingClass CLua_SkeletonKeyFrameData::Functions{"CSkeletonKeyFrameData",
                                                                    "CLua_SkeletonKeyFrameData", kKeyFrameDataFunctions};
