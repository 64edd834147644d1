// Global functions: windows and UI animation.
#include "script/EngineScriptClasses.h"
#include "script/bindings/GlobalScriptFuntion.h"
#include "ui/UIWindowManager.h"

namespace {

eng::Layer* GetUIRootLayer() { return CUIWindowManager::SharedManager()->GetUIRootLayer(); }

constexpr cc::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetUIRootLayer),
};

}  // namespace

const cc::script::BindingClass CGlobalScriptFuntion::Windows{kTableName, kClassName, kFunctions};
