// The skeleton script classes of the action family: CSkeletonNodeAction (implemented by
// CLua_SkeletonNodeAction: a relative, self-finishing node action from a skeleton file) and
// CSkeletonKeyFrameData (implemented by CLua_SkeletonKeyFrameData: a skeleton's length, and
// swapping one picture of it).
#pragma once

#include "engine/script/Binding.h"
#include "skeleton/SkeletonNodeAction.h"

template <>
struct eng::script::ScriptClass<CSkeletonNodeAction> {
    static constexpr const char* name = "CSkeletonNodeAction";
};

class CLua_SkeletonNodeAction {
public:
    static const eng::script::BindingClass Functions;
};

class CLua_SkeletonKeyFrameData {
public:
    static const eng::script::BindingClass Functions;
};
