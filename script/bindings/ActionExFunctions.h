// The script classes of the game's own actions (CCRepeatRoll ... CCRepeatForeverEx): their
// tolua++ names, and their adapter classes CLua_*, whose functions are added to the class
// tables that tolua_ActionEx_open made.
#pragma once

#include "engine/action/Action.h"
#include "engine/script/ScriptTypes.h"
#include "engine/script/Binding.h"
#include "ui/CustomActions.h"

#define CARDCORE_ACTION_SCRIPT_CLASS(Class, Name) \
    template <>                                   \
    struct eng::script::ScriptClass<Class> {      \
        static constexpr const char* name = Name; \
    };

CARDCORE_ACTION_SCRIPT_CLASS(CCRepeatRoll, "CCRepeatRoll")
CARDCORE_ACTION_SCRIPT_CLASS(CCExecuteScriptFunction, "CCExecuteScriptFunction")
CARDCORE_ACTION_SCRIPT_CLASS(CCRemoveChild, "CCRemoveChild")
CARDCORE_ACTION_SCRIPT_CLASS(CCTimeRolling, "CCTimeRolling")
CARDCORE_ACTION_SCRIPT_CLASS(CCSequenceEx, "CCSequenceEx")
CARDCORE_ACTION_SCRIPT_CLASS(CCUITextureProgressTimer, "CCUITextureProgressTimer")
CARDCORE_ACTION_SCRIPT_CLASS(CCRepeatForeverEx, "CCRepeatForeverEx")

#undef CARDCORE_ACTION_SCRIPT_CLASS

// CCRepeatRoll:create(direction, distance, duration, limit, reset).
class CLua_RepeatRoll {
public:
    static CCRepeatRoll* create(int direction, float distance, float duration, float limit, float reset);
    static const eng::script::BindingClass Functions;
};

// CCExecuteScriptFunction:create(function name).
class CLua_ExecuteScriptFunction {
public:
    static CCExecuteScriptFunction* create(const char* function);
    static const eng::script::BindingClass Functions;
};

// CCRemoveChild:create(child tag, remove time, keep time).
class CLua_RemoveChild {
public:
    static CCRemoveChild* create(int childTag, float removeTime, float keepTime);
    static const eng::script::BindingClass Functions;
};

// CCTimeRolling:create(duration, from, to).
class CLua_TimeRolling {
public:
    static CCTimeRolling* create(float duration, float from, float to);
    static const eng::script::BindingClass Functions;
};

// CCSequenceEx:create(), sequence:addAction(interval action).
class CLua_SequenceEx {
public:
    static CCSequenceEx* create();
    static void addAction(CCSequenceEx* sequence, eng::IntervalAction* action);
    static const eng::script::BindingClass Functions;
};

// CCUITextureProgressTimer:create(duration, from, to).
class CLua_UITextureProgressTimer {
public:
    static CCUITextureProgressTimer* create(float duration, float from, float to);
    static const eng::script::BindingClass Functions;
};

// CCRepeatForeverEx:create(instant action, interval).
class CLua_CCRepeatForeverEx {
public:
    static CCRepeatForeverEx* create(eng::InstantAction* action, float interval);
    static const eng::script::BindingClass Functions;
};

// Adds the functions above to their class tables (registered before).
void RegisterActionExFunctions(lua_State* L);
