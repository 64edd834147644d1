/*
 * Lets scripts drive the sprite inside a skeleton widget: load its parts, start or stop its
 * action, set looping and jump to a frame. Every method goes through one helper, which initialises
 * the node when that has not happened yet and then fetches the sprite, so a script needs no
 * separate initialising call. A widget without a sprite makes the call end silently. No state is
 * kept here; it lives in the widget and its sprite.
 */
#include "script/bindings/LuaUIClasses.h"

#include "script/UIScriptClasses.h"
#include "skeleton/SkeletonSprite.h"

namespace {

// The widget's sprite, the node initialised first; null (the method does nothing) without one.
CSkeletonSprite* spriteOf(CUISkeleton* node) {
    if (!node->IsInited()) node->InitNode();
    return node->GetSkeletonSprite();
}

// Plays without a limit on the number of loops.
constexpr int kEndless = -1;

void InitWithFile(CUISkeleton* node, const char* partsFile) {
    if (CSkeletonSprite* sprite = spriteOf(node)) sprite->InitWithSkeletonParts(partsFile, nullptr);
}

void PlayAction(CUISkeleton* node, bool finishClean) {
    if (CSkeletonSprite* sprite = spriteOf(node)) sprite->PlayAction(true, finishClean, kEndless);
}

// Removes the node actions.
void StopAction(CUISkeleton* node) {
    // The same call as in PlayAction with the first flag off, which stops instead of starts.
    if (CSkeletonSprite* sprite = spriteOf(node)) sprite->PlayAction(false, true, kEndless);
}

void SetActionLoop(CUISkeleton* node, bool loop) {
    if (CSkeletonSprite* sprite = spriteOf(node)) sprite->SetActionLoop(loop);
}

// From frame 0; absent flags count as false.
void ResetAction(CUISkeleton* node, std::optional<bool> finishClean, std::optional<bool> loop) {
    // Fetched once, since three calls in a row work on the same sprite.
    CSkeletonSprite* sprite = spriteOf(node);
    if (!sprite) return;
    // The loop flag is set before the start, so the action begins with it already in force.
    sprite->SetActionLoop(loop.value_or(false));
    sprite->PlayAction(true, finishClean.value_or(false), kEndless);
    // The jump comes after the start, so that it applies to the action just started.
    sprite->SetCurrActionFrame(0);
}

void SetCurrActionFrame(CUISkeleton* node, int frame) {
    if (CSkeletonSprite* sprite = spriteOf(node)) sprite->SetCurrActionFrame(frame);
}

constexpr eng::script::BoundFunction kFunctions[] = {
    eng::script::method<&InitWithFile>("InitWithFile"),
    eng::script::method<&PlayAction>("PlayAction"),
    eng::script::method<&StopAction>("StopAction"),
    eng::script::method<&SetActionLoop>("SetActionLoop"),
    eng::script::method<&ResetAction>("ResetAction"),
    eng::script::method<&SetCurrActionFrame>("SetCurrActionFrame"),
};

}  // namespace

// The script class name is written out here, not taken from ScriptClass as for the other widgets,
// so it must be kept in step by hand.
const eng::script::BindingClass CLuaUI_Skeleton::Functions{"CUISkeleton", "CLuaUI_Skeleton", kFunctions};
