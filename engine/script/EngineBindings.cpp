/*
 * Exposes scene nodes, the director and the scheduler to Lua. Small free functions adapt native
 * calls that need default arguments, converted values or a nil result, while other entries bind
 * member functions directly. Constant tables pair script names with adapters, and kClasses joins
 * those tables to class names and bases for registration. The tables have static storage because
 * registered functions must outlive the interpreter.
 */
#include "engine/script/EngineBindings.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/script/ActionBindings.h"
#include "engine/script/Binding.h"

// Functions that hand out objects push nil for a missing one, as the engine's bindings always
// have; so they take the result sink.

namespace eng::script {
namespace {

// T cannot be deduced from the arguments, so each table names it, as in &create<Node>.
template <class T>
void create(Out& out) {
    out.object(T::create());
}

// --- Node ---
void addChild(Node* node, Node* child, std::optional<int> z, std::optional<int> tag) {
    // An optional argument of the wrong kind counts as absent and raises nothing, yet keeps its
    // position: node:addChild(child, "5", 7) gives z 0 and tag 7.
    node->addChild(child, z.value_or(0), tag.value_or(Node::kNoTag));
}
void removeFromParentAndCleanup(Node* node, std::optional<bool> cleanup) {
    // Only a real false turns cleanup off; nil or 0 leaves the optional empty and so means true.
    node->removeFromParentAndCleanup(cleanup.value_or(true));
}
// Out takes up no argument position, so node is still argument 1 and tag argument 2.
void getChildByTag(Out& out, Node* node, int tag) { out.object(node->getChildByTag(tag)); }
void setPosition(Node* node, float x, float y) { node->setPosition(x, y); }
void setAnchorPoint(Node* node, float x, float y) { node->setAnchorPoint({x, y}); }
// Nodes without the colour protocol ignore it, as the fade actions do.
void setOpacity(Node* node, int opacity) {
    // Clamping must come before the narrowing cast, which alone would wrap 300 to 44; here 300
    // gives 255 and -5 gives 0.
    if (auto* colour = dynamic_cast<ColorOpacity*>(node))
        colour->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

// create is a classFunction because it is called on the class, so its arguments begin at 2; for
// the methods, argument 1 is the checked object.
constexpr BoundFunction kNodeFunctions[] = {
    classFunction<&create<Node>>("create"),
    method<&addChild>("addChild"),
    method<&removeFromParentAndCleanup>("removeFromParentAndCleanup"),
    method<&getChildByTag>("getChildByTag"),
    ENG_SCRIPT_METHOD(Node, setVisible),
    ENG_SCRIPT_METHOD(Node, isVisible),
    method<&setPosition>("setPosition"),
    ENG_SCRIPT_METHOD(Node, getPosition),
    method<&setAnchorPoint>("setAnchorPoint"),
    ENG_SCRIPT_METHOD(Node, setScale),
    ENG_SCRIPT_METHOD(Node, getScale),
    ENG_SCRIPT_METHOD(Node, setRotation),
    method<&setOpacity>("setOpacity"),
    ENG_SCRIPT_METHOD(Node, getTag),
    ENG_SCRIPT_METHOD(Node, setTag),
    ENG_SCRIPT_METHOD(Node, getContentSize),
    ENG_SCRIPT_METHOD(Node, getChildrenCount),
    ENG_SCRIPT_METHOD(Node, isRunning),
};

// --- Layer, Scene, Sprite, Label ---
constexpr BoundFunction kLayerFunctions[] = {classFunction<&create<Layer>>("create")};
constexpr BoundFunction kSceneFunctions[] = {classFunction<&create<Scene>>("create")};

// Sprite:create() or Sprite:create(file); nil when the picture cannot be loaded.
void createSprite(Out& out, Rest arguments) {
    // The first argument after the class is at 2. Sprite:create() has top 1 and makes an empty
    // sprite, but Sprite:create(nil) has top 2 and raises the argument error.
    const int file = arguments.first();
    if (arguments.top() < file) return out.object(Sprite::create());
    // This only records the error; the adapter raises it after the function has returned.
    if (!arguments.isText(file)) return out.argumentError(file, "String");
    out.object(Sprite::create(arguments.text(file)));
}
constexpr BoundFunction kSpriteFunctions[] = {classFunction<&createSprite>("create")};

// All three arguments are required, at positions 2 to 4; the first one missing or of the wrong
// kind raises an error before this runs.
void createLabel(Out& out, const char* text, const char* font, float size) {
    out.object(Label::create(text, font, size));
}
void setString(Label* label, const char* text) { label->setString(text); }
constexpr BoundFunction kLabelFunctions[] = {
    classFunction<&createLabel>("create"),
    method<&setString>("setString"),
    ENG_SCRIPT_METHOD(Label, getString),
};

// --- Director, Scheduler ---
void getRunningScene(Out& out, Director* director) { out.object(director->runningScene()); }
void getScheduler(Out& out, Director* director) { out.object(director->scheduler()); }
constexpr BoundFunction kDirectorFunctions[] = {
    classFunction<&Director::shared>("shared"),
    method<&Director::winSize>("getWinSize"),
    method<&Director::contentScaleFactor>("getContentScaleFactor"),
    method<&getRunningScene>("getRunningScene"),
    method<&getScheduler>("getScheduler"),
};
// There is no create here: scripts get the object from the director's getScheduler.
constexpr BoundFunction kSchedulerFunctions[] = {
    ENG_SCRIPT_METHOD(Scheduler, setTimeScale),
    method<&Scheduler::timeScale>("getTimeScale"),
};

// Base classes before the classes that derive from them.
constexpr BoundClass kClasses[] = {
    {kObject, ""},
    {kNode, kObject, kNodeFunctions},
    {kLayer, kNode, kLayerFunctions},
    {kScene, kNode, kSceneFunctions},
    {kSprite, kNode, kSpriteFunctions},
    {kLabel, kSprite, kLabelFunctions},
    {kBitmapLabel, kSprite},
    {kAction, kObject},
    {kFiniteTimeAction, kAction},
    {kActionInterval, kFiniteTimeAction},
    {kActionInstant, kFiniteTimeAction},
    {kDirector, "", kDirectorFunctions},
    {kScheduler, kObject, kSchedulerFunctions},
};

}  // namespace

// kClasses declares the action base types without functions, so they already exist when
// openActionBindings runs.
void openEngineBindings(lua_State* L) {
    registerClasses(L, kClasses);
    openActionBindings(L);
}

}  // namespace eng::script
