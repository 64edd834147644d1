/*
 * Exposes the engine's actions to Lua. Each C function takes its arguments from the Lua stack,
 * where index 1 is the class or object before the colon and the real arguments start at 2, calls
 * the engine and pushes what it gives back, actions through pushObject under their script type
 * name. openActionBindings puts these functions into tables: new classes go through
 * registerClasses, while methods of Node, Action and FiniteTimeAction are added to tables that
 * exist already. A further action needs a create function here and an entry in the class list.
 */
#include "engine/script/ActionBindings.h"

#include "engine/action/Action.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/script/ClassTables.h"
#include "engine/script/LuaArgs.h"
#include "engine/script/ScriptTypes.h"

extern "C" {
#include <lua.h>
}

#include <algorithm>
#include <vector>

// As in the other bindings: all checks come before any C++ object with a destructor.

namespace eng::script {
namespace {

// --- Node ---
int node_runAction(lua_State* L) {
    auto* node = self<Node>(L, kNode, "runAction");
    // toUserType gives null when argument 2 is not an action, so the pointer is tested before the
    // node sees it.
    auto* action = static_cast<Action*>(toUserType(L, 2, kAction));
    if (!action) return raiseArgError(L, kNode, "runAction", 2, kAction);
    // Returns the action to the script, so a call such as node:runAction(a):setTag(7) works.
    pushObject(L, node->runAction(action), kAction);
    return 1;
}
int node_stopAllActions(lua_State* L) {
    auto* node = self<Node>(L, kNode, "stopAllActions");
    node->stopAllActions();
    return 0;
}
int node_stopActionByTag(lua_State* L) {
    auto* node = self<Node>(L, kNode, "stopActionByTag");
    needNumber(L, 2, kNode, "stopActionByTag");
    node->stopActionByTag(toInt(L, 2));
    return 0;
}
int node_getActionByTag(lua_State* L) {
    auto* node = self<Node>(L, kNode, "getActionByTag");
    needNumber(L, 2, kNode, "getActionByTag");
    pushObject(L, node->getActionByTag(toInt(L, 2)), kAction);
    return 1;
}
int node_numberOfRunningActions(lua_State* L) {
    auto* node = self<Node>(L, kNode, "numberOfRunningActions");
    lua_pushnumber(L, static_cast<lua_Number>(node->numberOfRunningActions()));
    return 1;
}

// --- Action ---
int action_getTag(lua_State* L) {
    lua_pushnumber(L, self<Action>(L, kAction, "getTag")->tag());
    return 1;
}
int action_setTag(lua_State* L) {
    Action* action = self<Action>(L, kAction, "setTag");
    needNumber(L, 2, kAction, "setTag");
    action->setTag(toInt(L, 2));
    return 0;
}
int action_isDone(lua_State* L) {
    lua_pushboolean(L, self<Action>(L, kAction, "isDone")->isDone());
    return 1;
}
int finite_getDuration(lua_State* L) {
    // Asks for FiniteTimeAction, not Action, because the duration belongs to that type, and the
    // method is registered on that type alone.
    auto* action = self<FiniteTimeAction>(L, kFiniteTimeAction, "getDuration");
    lua_pushnumber(L, action->duration());
    return 1;
}

// --- interval actions: Class:create(duration, ...) ---
int moveTo_create(lua_State* L) {
    // The two indices are the first and last argument that must be numbers: duration at 2, x at 3,
    // y at 4.
    needNumbers(L, 2, 4, "MoveTo", "create");
    pushObject(L, MoveTo::create(toFloat(L, 2), {toFloat(L, 3), toFloat(L, 4)}), "MoveTo");
    return 1;
}
int moveBy_create(lua_State* L) {
    needNumbers(L, 2, 4, "MoveBy", "create");
    pushObject(L, MoveBy::create(toFloat(L, 2), {toFloat(L, 3), toFloat(L, 4)}), "MoveBy");
    return 1;
}
int scaleTo_create(lua_State* L) {
    needNumbers(L, 2, 3, "ScaleTo", "create");
    // The vertical scale is optional: ScaleTo:create(1, 2) takes 2 for both axes, and
    // ScaleTo:create(1, 2, 3) takes 3 for y. A fourth argument that is not a number counts as
    // missing and raises nothing.
    float sy = isNumber(L, 4) ? toFloat(L, 4) : toFloat(L, 3);
    pushObject(L, ScaleTo::create(toFloat(L, 2), toFloat(L, 3), sy), "ScaleTo");
    return 1;
}
int scaleBy_create(lua_State* L) {
    needNumbers(L, 2, 3, "ScaleBy", "create");
    float sy = isNumber(L, 4) ? toFloat(L, 4) : toFloat(L, 3);
    pushObject(L, ScaleBy::create(toFloat(L, 2), toFloat(L, 3), sy), "ScaleBy");
    return 1;
}
int rotateTo_create(lua_State* L) {
    needNumbers(L, 2, 3, "RotateTo", "create");
    pushObject(L, RotateTo::create(toFloat(L, 2), toFloat(L, 3)), "RotateTo");
    return 1;
}
int rotateBy_create(lua_State* L) {
    needNumbers(L, 2, 3, "RotateBy", "create");
    pushObject(L, RotateBy::create(toFloat(L, 2), toFloat(L, 3)), "RotateBy");
    return 1;
}
int skewTo_create(lua_State* L) {
    needNumbers(L, 2, 4, "SkewTo", "create");
    pushObject(L, SkewTo::create(toFloat(L, 2), toFloat(L, 3), toFloat(L, 4)), "SkewTo");
    return 1;
}
int skewBy_create(lua_State* L) {
    needNumbers(L, 2, 4, "SkewBy", "create");
    pushObject(L, SkewBy::create(toFloat(L, 2), toFloat(L, 3), toFloat(L, 4)), "SkewBy");
    return 1;
}
int fadeIn_create(lua_State* L) {
    needNumber(L, 2, "FadeIn", "create");
    pushObject(L, FadeIn::create(toFloat(L, 2)), "FadeIn");
    return 1;
}
int fadeOut_create(lua_State* L) {
    needNumber(L, 2, "FadeOut", "create");
    pushObject(L, FadeOut::create(toFloat(L, 2)), "FadeOut");
    return 1;
}
int fadeTo_create(lua_State* L) {
    needNumbers(L, 2, 3, "FadeTo", "create");
    pushObject(L, FadeTo::create(toFloat(L, 2), toByte(L, 3)), "FadeTo");
    return 1;
}
int tintTo_create(lua_State* L) {
    needNumbers(L, 2, 5, "TintTo", "create");
    pushObject(L, TintTo::create(toFloat(L, 2), {toByte(L, 3), toByte(L, 4), toByte(L, 5)}), "TintTo");
    return 1;
}
int blink_create(lua_State* L) {
    needNumbers(L, 2, 3, "Blink", "create");
    // A negative count becomes 0 before the cast; without that, -1 would turn into the largest
    // unsigned value.
    pushObject(L, Blink::create(toFloat(L, 2), static_cast<unsigned>(std::max(toInt(L, 3), 0))), "Blink");
    return 1;
}
int delayTime_create(lua_State* L) {
    needNumber(L, 2, "DelayTime", "create");
    pushObject(L, DelayTime::create(toFloat(L, 2)), "DelayTime");
    return 1;
}

// --- composites ---
// Checks arguments 2..top as actions of the type; at least one.
void needActions(lua_State* L, const char* cls, const char* type) {
    // The stack top is also the number of arguments, so Sequence:create() has top 1 and fails for
    // argument 2.
    int top = lua_gettop(L);
    if (top < 2) raiseArgError(L, cls, "create", 2, type);
    for (int i = 2; i <= top; ++i)
        if (!toUserType(L, i, type)) raiseArgError(L, cls, "create", i, type);
}
std::vector<FiniteTimeAction*> actionArgs(lua_State* L) {
    // Call only after needActions: the vector has a destructor, which a Lua error raised here
    // would skip, and the arguments are taken as actions without another check.
    std::vector<FiniteTimeAction*> actions;
    for (int i = 2; i <= lua_gettop(L); ++i)
        actions.push_back(static_cast<FiniteTimeAction*>(toUserType(L, i, kFiniteTimeAction)));
    return actions;
}
int sequence_create(lua_State* L) {
    needActions(L, "Sequence", kFiniteTimeAction);
    // The temporary vector, {a, b} for Sequence:create(a, b), is destroyed at the end of this
    // statement. That is before pushObject, where Lua may still raise, for example when memory
    // runs out, so only a plain pointer is alive by then.
    Sequence* sequence = Sequence::create(actionArgs(L));
    pushObject(L, sequence, "Sequence");
    return 1;
}
int spawn_create(lua_State* L) {
    needActions(L, "Spawn", kFiniteTimeAction);
    Spawn* spawn = Spawn::create(actionArgs(L));
    pushObject(L, spawn, "Spawn");
    return 1;
}
int repeat_create(lua_State* L) {
    auto* action = static_cast<FiniteTimeAction*>(toUserType(L, 2, kFiniteTimeAction));
    // The action is checked before the count, so with both wrong the script is told of argument 2.
    if (!action) return raiseArgError(L, "Repeat", "create", 2, kFiniteTimeAction);
    needNumber(L, 3, "Repeat", "create");
    // As for Blink, a negative count is raised to 0 before it becomes unsigned.
    pushObject(L, Repeat::create(action, static_cast<unsigned>(std::max(toInt(L, 3), 0))), "Repeat");
    return 1;
}
IntervalAction* intervalArg(lua_State* L, const char* cls) {
    // Asks for ActionInterval, so an instant action such as Show is refused.
    auto* action = static_cast<IntervalAction*>(toUserType(L, 2, kActionInterval));
    // raiseArgError leaves by a Lua error, so the return below is reached only with an action, and
    // callers do not test for null.
    if (!action) raiseArgError(L, cls, "create", 2, kActionInterval);
    return action;
}
int repeatForever_create(lua_State* L) {
    // intervalArg runs before create, so a wrong argument raises before a native action is made;
    // the ease functions below do the same.
    pushObject(L, RepeatForever::create(intervalArg(L, "RepeatForever")), "RepeatForever");
    return 1;
}
int easeSineIn_create(lua_State* L) {
    pushObject(L, EaseSineIn::create(intervalArg(L, "EaseSineIn")), "EaseSineIn");
    return 1;
}
int easeSineOut_create(lua_State* L) {
    pushObject(L, EaseSineOut::create(intervalArg(L, "EaseSineOut")), "EaseSineOut");
    return 1;
}
int easeSineInOut_create(lua_State* L) {
    pushObject(L, EaseSineInOut::create(intervalArg(L, "EaseSineInOut")), "EaseSineInOut");
    return 1;
}
int easeExponentialIn_create(lua_State* L) {
    pushObject(L, EaseExponentialIn::create(intervalArg(L, "EaseExponentialIn")), "EaseExponentialIn");
    return 1;
}
int easeExponentialOut_create(lua_State* L) {
    pushObject(L, EaseExponentialOut::create(intervalArg(L, "EaseExponentialOut")), "EaseExponentialOut");
    return 1;
}

// --- instant actions ---
int show_create(lua_State* L) {
    pushObject(L, Show::create(), "Show");
    return 1;
}
int hide_create(lua_State* L) {
    pushObject(L, Hide::create(), "Hide");
    return 1;
}
int place_create(lua_State* L) {
    needNumbers(L, 2, 3, "Place", "create");
    pushObject(L, Place::create({toFloat(L, 2), toFloat(L, 3)}), "Place");
    return 1;
}
int removeSelf_create(lua_State* L) {
    // Cleanup is on unless a boolean says otherwise: create() and create(nil) give true,
    // create(false) gives false.
    bool cleanup = isBool(L, 2) ? lua_toboolean(L, 2) != 0 : true;
    pushObject(L, RemoveSelf::create(cleanup), "RemoveSelf");
    return 1;
}

}  // namespace

void openActionBindings(lua_State* L) {
    // Order matters: a base stands before its derived classes, so MoveBy comes before MoveTo,
    // ScaleTo before ScaleBy and SkewBy before SkewTo. Each entry has its own create; without it
    // MoveTo:create would find the inherited one and make a MoveBy. The function lists live only
    // as long as this array, so they must be used before the function returns.
    const BoundClass classes[] = {
        {"MoveBy", kActionInterval, {{"create", moveBy_create}}},
        {"MoveTo", "MoveBy", {{"create", moveTo_create}}},
        {"ScaleTo", kActionInterval, {{"create", scaleTo_create}}},
        {"ScaleBy", "ScaleTo", {{"create", scaleBy_create}}},
        {"RotateTo", kActionInterval, {{"create", rotateTo_create}}},
        {"RotateBy", kActionInterval, {{"create", rotateBy_create}}},
        {"SkewBy", kActionInterval, {{"create", skewBy_create}}},
        {"SkewTo", "SkewBy", {{"create", skewTo_create}}},
        {"FadeIn", kActionInterval, {{"create", fadeIn_create}}},
        {"FadeOut", kActionInterval, {{"create", fadeOut_create}}},
        {"FadeTo", kActionInterval, {{"create", fadeTo_create}}},
        {"TintTo", kActionInterval, {{"create", tintTo_create}}},
        {"Blink", kActionInterval, {{"create", blink_create}}},
        {"DelayTime", kActionInterval, {{"create", delayTime_create}}},
        {"Sequence", kActionInterval, {{"create", sequence_create}}},
        {"Spawn", kActionInterval, {{"create", spawn_create}}},
        {"Repeat", kActionInterval, {{"create", repeat_create}}},
        {"RepeatForever", kActionInterval, {{"create", repeatForever_create}}},
        {"EaseSineIn", kActionInterval, {{"create", easeSineIn_create}}},
        {"EaseSineOut", kActionInterval, {{"create", easeSineOut_create}}},
        {"EaseSineInOut", kActionInterval, {{"create", easeSineInOut_create}}},
        {"EaseExponentialIn", kActionInterval, {{"create", easeExponentialIn_create}}},
        {"EaseExponentialOut", kActionInterval, {{"create", easeExponentialOut_create}}},
        {"Show", kActionInstant, {{"create", show_create}}},
        {"Hide", kActionInstant, {{"create", hide_create}}},
        {"Place", kActionInstant, {{"create", place_create}}},
        {"RemoveSelf", kActionInstant, {{"create", removeSelf_create}}},
    };
    // Methods added to the base classes the engine bindings registered.
    const BoundClass methods[] = {
        {kNode, "",
         {{"runAction", node_runAction},
          {"stopAllActions", node_stopAllActions},
          {"stopActionByTag", node_stopActionByTag},
          {"getActionByTag", node_getActionByTag},
          {"numberOfRunningActions", node_numberOfRunningActions}}},
        {kAction, "", {{"getTag", action_getTag}, {"setTag", action_setTag}, {"isDone", action_isDone}}},
        {kFiniteTimeAction, "", {{"getDuration", finite_getDuration}}},
    };
    registerClasses(L, classes);
    // Adds to the existing tables; registerClasses would declare Node and the others again, with
    // the empty base given here, which this call does not read.
    addClassFunctions(L, methods);
}

}  // namespace eng::script
