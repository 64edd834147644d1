/*
 * Exposes nodes, layers, scenes, sprites, labels, the director and the scheduler to Lua. Methods
 * read their object from stack index 1 and their arguments from index 2 on, call the engine and
 * return the number of values they pushed. The create functions do not read index 1, which holds
 * the class in a colon call. openEngineBindings lists the functions by class, registers them
 * together with the base types, and then opens the action bindings, which build on those types.
 */
#include "engine/script/EngineBindings.h"

#include "engine/script/ActionBindings.h"
#include "engine/script/ClassTables.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/script/LuaArgs.h"
#include "engine/script/ScriptTypes.h"

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

// Every function here checks its arguments in order and raises before it creates any C++
// object with a destructor (Lua errors unwind by longjmp).

namespace eng::script {
namespace {

// --- Node ---
int node_create(lua_State* L) {
    pushObject(L, Node::create(), kNode);
    return 1;
}
int node_addChild(lua_State* L) {
    Node* n = self<Node>(L, kNode, "addChild");
    auto* child = static_cast<Node*>(toUserType(L, 2, kNode));
    if (!child) return raiseArgError(L, kNode, "addChild", 2, kNode);
    // Both extras are optional: addChild(child, 5) gives z 5 and no tag, addChild(child, nil, 7)
    // gives z 0 and tag 7. A value that is not a number takes the default and raises nothing.
    int z = isNumber(L, 3) ? toInt(L, 3) : 0;
    int tag = isNumber(L, 4) ? toInt(L, 4) : Node::kNoTag;
    n->addChild(child, z, tag);
    return 0;
}
int node_removeFromParentAndCleanup(lua_State* L) {
    Node* n = self<Node>(L, kNode, "removeFromParentAndCleanup");
    // A missing or non-boolean argument means cleanup; only an explicit false turns it off.
    bool cleanup = isBool(L, 2) ? lua_toboolean(L, 2) != 0 : true;
    n->removeFromParentAndCleanup(cleanup);
    return 0;
}
int node_getChildByTag(lua_State* L) {
    Node* n = self<Node>(L, kNode, "getChildByTag");
    needNumber(L, 2, kNode, "getChildByTag");
    pushObject(L, n->getChildByTag(toInt(L, 2)), kNode);
    return 1;
}
int node_setVisible(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setVisible");
    // The argument is required here, unlike the cleanup flag above: Lua would read a missing value
    // as false and hide the node.
    needBool(L, 2, kNode, "setVisible");
    n->setVisible(lua_toboolean(L, 2) != 0);
    return 0;
}
int node_isVisible(lua_State* L) {
    lua_pushboolean(L, self<Node>(L, kNode, "isVisible")->isVisible());
    return 1;
}
int node_setPosition(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setPosition");
    needNumber(L, 2, kNode, "setPosition");
    // Both coordinates are checked before the position changes, so a bad y leaves the node where
    // it was.
    needNumber(L, 3, kNode, "setPosition");
    n->setPosition(toFloat(L, 2), toFloat(L, 3));
    return 0;
}
int node_getPosition(lua_State* L) {
    Vec2 p = self<Node>(L, kNode, "getPosition")->getPosition();
    // Two plain numbers, x pushed first, so a script writes local x, y = node:getPosition().
    lua_pushnumber(L, p.x);
    lua_pushnumber(L, p.y);
    return 2;
}
int node_setAnchorPoint(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setAnchorPoint");
    needNumber(L, 2, kNode, "setAnchorPoint");
    needNumber(L, 3, kNode, "setAnchorPoint");
    n->setAnchorPoint({toFloat(L, 2), toFloat(L, 3)});
    return 0;
}
int node_setScale(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setScale");
    needNumber(L, 2, kNode, "setScale");
    n->setScale(toFloat(L, 2));
    return 0;
}
int node_getScale(lua_State* L) {
    lua_pushnumber(L, self<Node>(L, kNode, "getScale")->getScale());
    return 1;
}
int node_setRotation(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setRotation");
    needNumber(L, 2, kNode, "setRotation");
    n->setRotation(toFloat(L, 2));
    return 0;
}
// Nodes without the colour protocol ignore it, as the fade actions do.
int node_setOpacity(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setOpacity");
    // The number is checked before the cast, so a wrong argument raises for nodes without colour
    // too.
    needNumber(L, 2, kNode, "setOpacity");
    // ColorOpacity is a separate base beside Node, as in Sprite, so it takes a dynamic_cast to get
    // from one to the other; null means the node has no opacity to set.
    if (auto* c = dynamic_cast<ColorOpacity*>(n)) c->setOpacity(toByte(L, 2));
    return 0;
}
int node_getTag(lua_State* L) {
    lua_pushnumber(L, self<Node>(L, kNode, "getTag")->getTag());
    return 1;
}
int node_setTag(lua_State* L) {
    Node* n = self<Node>(L, kNode, "setTag");
    needNumber(L, 2, kNode, "setTag");
    n->setTag(toInt(L, 2));
    return 0;
}
int node_getContentSize(lua_State* L) {
    Size s = self<Node>(L, kNode, "getContentSize")->getContentSize();
    lua_pushnumber(L, s.width);
    lua_pushnumber(L, s.height);
    return 2;
}
int node_getChildrenCount(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(self<Node>(L, kNode, "getChildrenCount")->getChildrenCount()));
    return 1;
}
int node_isRunning(lua_State* L) {
    lua_pushboolean(L, self<Node>(L, kNode, "isRunning")->isRunning());
    return 1;
}

// --- Layer, Scene ---
int layer_create(lua_State* L) {
    pushObject(L, Layer::create(), kLayer);
    return 1;
}
int scene_create(lua_State* L) {
    pushObject(L, Scene::create(), kScene);
    return 1;
}

// --- Sprite ---
// Sprite:create() or Sprite:create(file); nil when the picture cannot be loaded.
int sprite_create(lua_State* L) {
    // The class is argument 1, so Sprite:create() has a top of 1. Sprite:create(nil) has a top of
    // 2 and goes on to needString, which refuses it.
    if (lua_gettop(L) < 2) {
        pushObject(L, Sprite::create(), kSprite);
        return 1;
    }
    needString(L, 2, kSprite, "create");
    // The file name's string dies before anything that could raise.
    Sprite* sprite = Sprite::create(lua_tostring(L, 2));
    pushObject(L, sprite, kSprite);
    return 1;
}

// --- Label ---
int label_create(lua_State* L) {
    needString(L, 2, kLabel, "create");
    needString(L, 3, kLabel, "create");
    needNumber(L, 4, kLabel, "create");
    // The temporary strings for text and font are gone when this statement ends; pushObject, where
    // Lua may raise, comes only afterwards.
    Label* label = Label::create(lua_tostring(L, 2), lua_tostring(L, 3), toFloat(L, 4));
    pushObject(L, label, kLabel);
    return 1;
}
int label_setString(lua_State* L) {
    Label* label = self<Label>(L, kLabel, "setString");
    needString(L, 2, kLabel, "setString");
    // setString is virtual, so a text field reached as a label changes its typed text, not just
    // what shows.
    label->setString(lua_tostring(L, 2));
    return 0;
}
int label_getString(lua_State* L) {
    Label* label = self<Label>(L, kLabel, "getString");
    // getString returns a reference, so both calls see the same string; passing its size keeps
    // zero bytes inside the text.
    lua_pushlstring(L, label->getString().data(), label->getString().size());
    return 1;
}

// --- Director, Scheduler ---
int director_shared(lua_State* L) {
    // Director is registered without a base, so it is pushed as a plain tolua++ value and not
    // through pushObject, which takes an Object.
    tolua_pushusertype(L, Director::shared(), kDirector);
    return 1;
}
int director_getWinSize(lua_State* L) {
    Size s = self<Director>(L, kDirector, "getWinSize")->winSize();
    lua_pushnumber(L, s.width);
    lua_pushnumber(L, s.height);
    return 2;
}
int director_getContentScaleFactor(lua_State* L) {
    lua_pushnumber(L, self<Director>(L, kDirector, "getContentScaleFactor")->contentScaleFactor());
    return 1;
}
int director_getRunningScene(lua_State* L) {
    // The result is typed as Scene, so scripts get Node's methods on it by inheritance.
    pushObject(L, self<Director>(L, kDirector, "getRunningScene")->runningScene(), kScene);
    return 1;
}
int director_getScheduler(lua_State* L) {
    pushObject(L, self<Director>(L, kDirector, "getScheduler")->scheduler(), kScheduler);
    return 1;
}
int scheduler_setTimeScale(lua_State* L) {
    Scheduler* s = self<Scheduler>(L, kScheduler, "setTimeScale");
    needNumber(L, 2, kScheduler, "setTimeScale");
    s->setTimeScale(toFloat(L, 2));
    return 0;
}
int scheduler_getTimeScale(lua_State* L) {
    lua_pushnumber(L, self<Scheduler>(L, kScheduler, "getTimeScale")->timeScale());
    return 1;
}

}  // namespace

void openEngineBindings(lua_State* L) {
    // Base classes before the classes that derive from them.
    const BoundClass classes[] = {
        {kObject, "", {}},
        {kNode, kObject,
         {{"create", node_create},
          {"addChild", node_addChild},
          {"removeFromParentAndCleanup", node_removeFromParentAndCleanup},
          {"getChildByTag", node_getChildByTag},
          {"setVisible", node_setVisible},
          {"isVisible", node_isVisible},
          {"setPosition", node_setPosition},
          {"getPosition", node_getPosition},
          {"setAnchorPoint", node_setAnchorPoint},
          {"setScale", node_setScale},
          {"getScale", node_getScale},
          {"setRotation", node_setRotation},
          {"setOpacity", node_setOpacity},
          {"getTag", node_getTag},
          {"setTag", node_setTag},
          {"getContentSize", node_getContentSize},
          {"getChildrenCount", node_getChildrenCount},
          {"isRunning", node_isRunning}}},
        {kLayer, kNode, {{"create", layer_create}}},
        {kScene, kNode, {{"create", scene_create}}},
        {kSprite, kNode, {{"create", sprite_create}}},
        {kLabel, kSprite,
         {{"create", label_create}, {"setString", label_setString}, {"getString", label_getString}}},
        {kBitmapLabel, kSprite, {}},
        {kAction, kObject, {}},
        {kFiniteTimeAction, kAction, {}},
        {kActionInterval, kFiniteTimeAction, {}},
        {kActionInstant, kFiniteTimeAction, {}},
        {kDirector, "",
         {{"shared", director_shared},
          {"getWinSize", director_getWinSize},
          {"getContentScaleFactor", director_getContentScaleFactor},
          {"getRunningScene", director_getRunningScene},
          {"getScheduler", director_getScheduler}}},
        {kScheduler, kObject, {{"setTimeScale", scheduler_setTimeScale}, {"getTimeScale", scheduler_getTimeScale}}},
    };
    // Action and FiniteTimeAction are listed with no functions because openActionBindings adds
    // theirs later. ActionInterval and ActionInstant are there as bases for the action classes.
    registerClasses(L, classes);
    // Must come after registerClasses: the action classes name ActionInterval and ActionInstant as
    // bases, and runAction and the other action methods are added to the Node table made there.
    openActionBindings(L);
}

}  // namespace eng::script
