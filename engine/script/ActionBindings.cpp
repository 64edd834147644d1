#include "engine/script/ActionBindings.h"

#include "engine/action/Action.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/script/LuaArgs.h"
#include "engine/script/ScriptEngine.h"
#include "engine/script/ScriptTypes.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <tolua++.h>

#include <algorithm>
#include <vector>

// As in the other bindings: all checks come before any C++ object with a destructor.

namespace eng::script {
namespace {

void push(lua_State* L, Object* object, const char* type) {
    if (ScriptEngine* engine = ScriptEngineManager::shared()->engine())
        engine->pushObject(object, type);
    else
        tolua_pushusertype(L, object, type);
}

// Checks arguments first..last as numbers (argument 1 is the class table).
void needNumbers(lua_State* L, const char* cls, const char* method, int first, int last) {
    for (int i = first; i <= last; ++i)
        if (!isNumber(L, i)) raiseArgError(L, cls, method, i, "Number");
}

uint8_t toByte(lua_State* L, int index) { return static_cast<uint8_t>(std::clamp(toInt(L, index), 0, 255)); }

// --- Node ---
int node_runAction(lua_State* L) {
    auto* node = static_cast<Node*>(toUserType(L, 1, kNode));
    if (!node) return raiseArgError(L, kNode, "runAction", 1, kNode);
    auto* action = static_cast<Action*>(toUserType(L, 2, kAction));
    if (!action) return raiseArgError(L, kNode, "runAction", 2, kAction);
    push(L, node->runAction(action), kAction);
    return 1;
}
int node_stopAllActions(lua_State* L) {
    auto* node = static_cast<Node*>(toUserType(L, 1, kNode));
    if (!node) return raiseArgError(L, kNode, "stopAllActions", 1, kNode);
    node->stopAllActions();
    return 0;
}
int node_stopActionByTag(lua_State* L) {
    auto* node = static_cast<Node*>(toUserType(L, 1, kNode));
    if (!node) return raiseArgError(L, kNode, "stopActionByTag", 1, kNode);
    needNumbers(L, kNode, "stopActionByTag", 2, 2);
    node->stopActionByTag(toInt(L, 2));
    return 0;
}
int node_getActionByTag(lua_State* L) {
    auto* node = static_cast<Node*>(toUserType(L, 1, kNode));
    if (!node) return raiseArgError(L, kNode, "getActionByTag", 1, kNode);
    needNumbers(L, kNode, "getActionByTag", 2, 2);
    push(L, node->getActionByTag(toInt(L, 2)), kAction);
    return 1;
}
int node_numberOfRunningActions(lua_State* L) {
    auto* node = static_cast<Node*>(toUserType(L, 1, kNode));
    if (!node) return raiseArgError(L, kNode, "numberOfRunningActions", 1, kNode);
    lua_pushnumber(L, static_cast<lua_Number>(node->numberOfRunningActions()));
    return 1;
}

// --- Action ---
Action* selfAction(lua_State* L, const char* method) {
    auto* action = static_cast<Action*>(toUserType(L, 1, kAction));
    if (!action) raiseArgError(L, kAction, method, 1, kAction);
    return action;
}
int action_getTag(lua_State* L) {
    lua_pushnumber(L, selfAction(L, "getTag")->tag());
    return 1;
}
int action_setTag(lua_State* L) {
    Action* action = selfAction(L, "setTag");
    needNumbers(L, kAction, "setTag", 2, 2);
    action->setTag(toInt(L, 2));
    return 0;
}
int action_isDone(lua_State* L) {
    lua_pushboolean(L, selfAction(L, "isDone")->isDone());
    return 1;
}
int finite_getDuration(lua_State* L) {
    auto* action = static_cast<FiniteTimeAction*>(toUserType(L, 1, kFiniteTimeAction));
    if (!action) return raiseArgError(L, kFiniteTimeAction, "getDuration", 1, kFiniteTimeAction);
    lua_pushnumber(L, action->duration());
    return 1;
}

// --- interval actions: Class:create(duration, ...) ---
int moveTo_create(lua_State* L) {
    needNumbers(L, "MoveTo", "create", 2, 4);
    push(L, MoveTo::create(toFloat(L, 2), {toFloat(L, 3), toFloat(L, 4)}), "MoveTo");
    return 1;
}
int moveBy_create(lua_State* L) {
    needNumbers(L, "MoveBy", "create", 2, 4);
    push(L, MoveBy::create(toFloat(L, 2), {toFloat(L, 3), toFloat(L, 4)}), "MoveBy");
    return 1;
}
int scaleTo_create(lua_State* L) {
    needNumbers(L, "ScaleTo", "create", 2, 3);
    float sy = isNumber(L, 4) ? toFloat(L, 4) : toFloat(L, 3);
    push(L, ScaleTo::create(toFloat(L, 2), toFloat(L, 3), sy), "ScaleTo");
    return 1;
}
int scaleBy_create(lua_State* L) {
    needNumbers(L, "ScaleBy", "create", 2, 3);
    float sy = isNumber(L, 4) ? toFloat(L, 4) : toFloat(L, 3);
    push(L, ScaleBy::create(toFloat(L, 2), toFloat(L, 3), sy), "ScaleBy");
    return 1;
}
int rotateTo_create(lua_State* L) {
    needNumbers(L, "RotateTo", "create", 2, 3);
    push(L, RotateTo::create(toFloat(L, 2), toFloat(L, 3)), "RotateTo");
    return 1;
}
int rotateBy_create(lua_State* L) {
    needNumbers(L, "RotateBy", "create", 2, 3);
    push(L, RotateBy::create(toFloat(L, 2), toFloat(L, 3)), "RotateBy");
    return 1;
}
int skewTo_create(lua_State* L) {
    needNumbers(L, "SkewTo", "create", 2, 4);
    push(L, SkewTo::create(toFloat(L, 2), toFloat(L, 3), toFloat(L, 4)), "SkewTo");
    return 1;
}
int skewBy_create(lua_State* L) {
    needNumbers(L, "SkewBy", "create", 2, 4);
    push(L, SkewBy::create(toFloat(L, 2), toFloat(L, 3), toFloat(L, 4)), "SkewBy");
    return 1;
}
int fadeIn_create(lua_State* L) {
    needNumbers(L, "FadeIn", "create", 2, 2);
    push(L, FadeIn::create(toFloat(L, 2)), "FadeIn");
    return 1;
}
int fadeOut_create(lua_State* L) {
    needNumbers(L, "FadeOut", "create", 2, 2);
    push(L, FadeOut::create(toFloat(L, 2)), "FadeOut");
    return 1;
}
int fadeTo_create(lua_State* L) {
    needNumbers(L, "FadeTo", "create", 2, 3);
    push(L, FadeTo::create(toFloat(L, 2), toByte(L, 3)), "FadeTo");
    return 1;
}
int tintTo_create(lua_State* L) {
    needNumbers(L, "TintTo", "create", 2, 5);
    push(L, TintTo::create(toFloat(L, 2), {toByte(L, 3), toByte(L, 4), toByte(L, 5)}), "TintTo");
    return 1;
}
int blink_create(lua_State* L) {
    needNumbers(L, "Blink", "create", 2, 3);
    push(L, Blink::create(toFloat(L, 2), static_cast<unsigned>(std::max(toInt(L, 3), 0))), "Blink");
    return 1;
}
int delayTime_create(lua_State* L) {
    needNumbers(L, "DelayTime", "create", 2, 2);
    push(L, DelayTime::create(toFloat(L, 2)), "DelayTime");
    return 1;
}

// --- composites ---
// Checks arguments 2..top as actions of the type; at least one.
void needActions(lua_State* L, const char* cls, const char* type) {
    int top = lua_gettop(L);
    if (top < 2) raiseArgError(L, cls, "create", 2, type);
    for (int i = 2; i <= top; ++i)
        if (!toUserType(L, i, type)) raiseArgError(L, cls, "create", i, type);
}
std::vector<FiniteTimeAction*> actionArgs(lua_State* L) {
    std::vector<FiniteTimeAction*> actions;
    for (int i = 2; i <= lua_gettop(L); ++i)
        actions.push_back(static_cast<FiniteTimeAction*>(toUserType(L, i, kFiniteTimeAction)));
    return actions;
}
int sequence_create(lua_State* L) {
    needActions(L, "Sequence", kFiniteTimeAction);
    Sequence* sequence = Sequence::create(actionArgs(L));
    push(L, sequence, "Sequence");
    return 1;
}
int spawn_create(lua_State* L) {
    needActions(L, "Spawn", kFiniteTimeAction);
    Spawn* spawn = Spawn::create(actionArgs(L));
    push(L, spawn, "Spawn");
    return 1;
}
int repeat_create(lua_State* L) {
    auto* action = static_cast<FiniteTimeAction*>(toUserType(L, 2, kFiniteTimeAction));
    if (!action) return raiseArgError(L, "Repeat", "create", 2, kFiniteTimeAction);
    needNumbers(L, "Repeat", "create", 3, 3);
    push(L, Repeat::create(action, static_cast<unsigned>(std::max(toInt(L, 3), 0))), "Repeat");
    return 1;
}
IntervalAction* intervalArg(lua_State* L, const char* cls) {
    auto* action = static_cast<IntervalAction*>(toUserType(L, 2, kActionInterval));
    if (!action) raiseArgError(L, cls, "create", 2, kActionInterval);
    return action;
}
int repeatForever_create(lua_State* L) {
    push(L, RepeatForever::create(intervalArg(L, "RepeatForever")), "RepeatForever");
    return 1;
}
int easeSineIn_create(lua_State* L) {
    push(L, EaseSineIn::create(intervalArg(L, "EaseSineIn")), "EaseSineIn");
    return 1;
}
int easeSineOut_create(lua_State* L) {
    push(L, EaseSineOut::create(intervalArg(L, "EaseSineOut")), "EaseSineOut");
    return 1;
}
int easeSineInOut_create(lua_State* L) {
    push(L, EaseSineInOut::create(intervalArg(L, "EaseSineInOut")), "EaseSineInOut");
    return 1;
}
int easeExponentialIn_create(lua_State* L) {
    push(L, EaseExponentialIn::create(intervalArg(L, "EaseExponentialIn")), "EaseExponentialIn");
    return 1;
}
int easeExponentialOut_create(lua_State* L) {
    push(L, EaseExponentialOut::create(intervalArg(L, "EaseExponentialOut")), "EaseExponentialOut");
    return 1;
}

// --- instant actions ---
int show_create(lua_State* L) {
    push(L, Show::create(), "Show");
    return 1;
}
int hide_create(lua_State* L) {
    push(L, Hide::create(), "Hide");
    return 1;
}
int place_create(lua_State* L) {
    needNumbers(L, "Place", "create", 2, 3);
    push(L, Place::create({toFloat(L, 2), toFloat(L, 3)}), "Place");
    return 1;
}
int removeSelf_create(lua_State* L) {
    bool cleanup = isBool(L, 2) ? lua_toboolean(L, 2) != 0 : true;
    push(L, RemoveSelf::create(cleanup), "RemoveSelf");
    return 1;
}

struct ClassDef {
    const char* name;
    const char* base;
    std::initializer_list<luaL_Reg> functions;
};

}  // namespace

void openActionBindings(lua_State* L) {
    const ClassDef classes[] = {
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
    const ClassDef methods[] = {
        {kNode, "",
         {{"runAction", node_runAction},
          {"stopAllActions", node_stopAllActions},
          {"stopActionByTag", node_stopActionByTag},
          {"getActionByTag", node_getActionByTag},
          {"numberOfRunningActions", node_numberOfRunningActions}}},
        {kAction, "", {{"getTag", action_getTag}, {"setTag", action_setTag}, {"isDone", action_isDone}}},
        {kFiniteTimeAction, "", {{"getDuration", finite_getDuration}}},
    };
    for (const ClassDef& c : classes) tolua_usertype(L, c.name);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    for (const ClassDef& c : classes) {
        tolua_cclass(L, c.name, c.name, c.base, nullptr);
        tolua_beginmodule(L, c.name);
        for (const luaL_Reg& f : c.functions) tolua_function(L, f.name, f.func);
        tolua_endmodule(L);
    }
    for (const ClassDef& c : methods) {
        tolua_beginmodule(L, c.name);
        for (const luaL_Reg& f : c.functions) tolua_function(L, f.name, f.func);
        tolua_endmodule(L);
    }
    tolua_endmodule(L);
}

}  // namespace eng::script
