/*
 * Connects the game's own actions to Lua. Each adapter class has a bound function array and a
 * BindingClass that ties the array to a script class name. RegisterActionExFunctions passes these
 * descriptors to the engine, which adds the functions to the class tables. When a script calls
 * one, the adapter passes its arguments on unchanged to the native action class and keeps no state
 * itself. The class tables must exist first, so tolua_ActionEx_open calls registerClasses before
 * it comes here.
 */
#include "script/bindings/ActionExFunctions.h"

namespace {

using eng::script::BoundFunction;
using eng::script::ScriptClass;

// Reads the name from the header's ScriptClass specialisation. kActionClasses spells the same
// names as literals, so a rename has to be made in both places for the functions to reach their
// table.
template <class T>
constexpr const char* scriptName = ScriptClass<T>::name;

constexpr BoundFunction kRepeatRoll[] = {eng::script::fn<&CLua_RepeatRoll::create>("create")};
constexpr BoundFunction kExecuteScriptFunction[] = {eng::script::fn<&CLua_ExecuteScriptFunction::create>("create")};
constexpr BoundFunction kRemoveChild[] = {eng::script::fn<&CLua_RemoveChild::create>("create")};
constexpr BoundFunction kTimeRolling[] = {eng::script::fn<&CLua_TimeRolling::create>("create")};
// addAction is bound with method because its first parameter is the object it is called on; create
// has no such object.
constexpr BoundFunction kSequenceEx[] = {
    eng::script::fn<&CLua_SequenceEx::create>("create"),
    eng::script::method<&CLua_SequenceEx::addAction>("addAction"),
};
constexpr BoundFunction kUITextureProgressTimer[] = {eng::script::fn<&CLua_UITextureProgressTimer::create>("create")};
constexpr BoundFunction kRepeatForeverEx[] = {eng::script::fn<&CLua_CCRepeatForeverEx::create>("create")};

}  // namespace

const eng::script::BindingClass CLua_RepeatRoll::Functions{scriptName<CCRepeatRoll>, "CLua_RepeatRoll", kRepeatRoll};
const eng::script::BindingClass CLua_ExecuteScriptFunction::Functions{
    scriptName<CCExecuteScriptFunction>, "CLua_ExecuteScriptFunction", kExecuteScriptFunction};
const eng::script::BindingClass CLua_RemoveChild::Functions{scriptName<CCRemoveChild>, "CLua_RemoveChild", kRemoveChild};
const eng::script::BindingClass CLua_TimeRolling::Functions{scriptName<CCTimeRolling>, "CLua_TimeRolling", kTimeRolling};
const eng::script::BindingClass CLua_SequenceEx::Functions{scriptName<CCSequenceEx>, "CLua_SequenceEx", kSequenceEx};
const eng::script::BindingClass CLua_UITextureProgressTimer::Functions{
    scriptName<CCUITextureProgressTimer>, "CLua_UITextureProgressTimer", kUITextureProgressTimer};
const eng::script::BindingClass CLua_CCRepeatForeverEx::Functions{scriptName<CCRepeatForeverEx>,
                                                                  "CLua_CCRepeatForeverEx", kRepeatForeverEx};

CCRepeatRoll* CLua_RepeatRoll::create(int direction, float distance, float duration, float limit, float reset) {
    return CCRepeatRoll::create(direction, distance, duration, limit, reset);
}

CCExecuteScriptFunction* CLua_ExecuteScriptFunction::create(const char* function) {
    return CCExecuteScriptFunction::create(function);
}

CCRemoveChild* CLua_RemoveChild::create(int childTag, float removeTime, float keepTime) {
    return CCRemoveChild::create(childTag, removeTime, keepTime);
}

CCTimeRolling* CLua_TimeRolling::create(float duration, float from, float to) {
    return CCTimeRolling::create(duration, from, to);
}

CCSequenceEx* CLua_SequenceEx::create() { return CCSequenceEx::create(); }

// Takes interval actions only: CCRemoveChild is registered as one, CCExecuteScriptFunction as an
// instant action.
void CLua_SequenceEx::addAction(CCSequenceEx* sequence, eng::IntervalAction* action) { sequence->addAction(action); }

CCUITextureProgressTimer* CLua_UITextureProgressTimer::create(float duration, float from, float to) {
    return CCUITextureProgressTimer::create(duration, from, to);
}

// The repeated action is an instant one, while the repeating action itself is registered as an
// interval action.
CCRepeatForeverEx* CLua_CCRepeatForeverEx::create(eng::InstantAction* action, float interval) {
    return CCRepeatForeverEx::create(action, interval);
}

// A new adapter needs its descriptor in this list as well as an entry in kActionClasses.
void RegisterActionExFunctions(lua_State* L) {
    eng::script::addGroupFunctions(L, {&CLua_RepeatRoll::Functions, &CLua_ExecuteScriptFunction::Functions,
                                       &CLua_RemoveChild::Functions, &CLua_TimeRolling::Functions,
                                       &CLua_SequenceEx::Functions, &CLua_UITextureProgressTimer::Functions,
                                       &CLua_CCRepeatForeverEx::Functions});
}
