/*
 * Describes the built-in actions to Lua as constant tables and registers them. Small adapter
 * functions turn script arguments into what each action's C++ create takes and hand the result to
 * Out. kClasses pairs every action class with its base and its create adapter, while kMethods
 * lists methods for classes that exist already. openActionBindings feeds the first table to
 * registerClasses and the second to addClassFunctions.
 */
#include "engine/script/ActionBindings.h"

#include <algorithm>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/script/Binding.h"

// The built-in actions, each made by Class:create(...). Like every engine function that hands
// out an object, create pushes nil for a missing one.

#define ENG_ACTION_SCRIPT_CLASS(Type) ENG_SCRIPT_CLASS(eng::Type, k##Type, #Type)
// Each line passes on the C++ type, a constant such as kMoveBy and the script name "MoveBy";
// kClasses below uses these constants, so a new action needs a line here and a row there.
ENG_ACTION_SCRIPT_CLASS(MoveBy)
ENG_ACTION_SCRIPT_CLASS(MoveTo)
ENG_ACTION_SCRIPT_CLASS(ScaleTo)
ENG_ACTION_SCRIPT_CLASS(ScaleBy)
ENG_ACTION_SCRIPT_CLASS(RotateTo)
ENG_ACTION_SCRIPT_CLASS(RotateBy)
ENG_ACTION_SCRIPT_CLASS(SkewBy)
ENG_ACTION_SCRIPT_CLASS(SkewTo)
ENG_ACTION_SCRIPT_CLASS(FadeIn)
ENG_ACTION_SCRIPT_CLASS(FadeOut)
ENG_ACTION_SCRIPT_CLASS(FadeTo)
ENG_ACTION_SCRIPT_CLASS(TintTo)
ENG_ACTION_SCRIPT_CLASS(Blink)
ENG_ACTION_SCRIPT_CLASS(DelayTime)
ENG_ACTION_SCRIPT_CLASS(Sequence)
ENG_ACTION_SCRIPT_CLASS(Spawn)
ENG_ACTION_SCRIPT_CLASS(Repeat)
ENG_ACTION_SCRIPT_CLASS(RepeatForever)
ENG_ACTION_SCRIPT_CLASS(EaseSineIn)
ENG_ACTION_SCRIPT_CLASS(EaseSineOut)
ENG_ACTION_SCRIPT_CLASS(EaseSineInOut)
ENG_ACTION_SCRIPT_CLASS(EaseExponentialIn)
ENG_ACTION_SCRIPT_CLASS(EaseExponentialOut)
ENG_ACTION_SCRIPT_CLASS(Show)
ENG_ACTION_SCRIPT_CLASS(Hide)
ENG_ACTION_SCRIPT_CLASS(Place)
ENG_ACTION_SCRIPT_CLASS(RemoveSelf)
#undef ENG_ACTION_SCRIPT_CLASS

namespace eng::script {
namespace {

// Clamps before narrowing: 300 gives 255 and -5 gives 0, where a bare cast would wrap them to 44
// and 251.
uint8_t toByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
// A negative count becomes 0; cast directly, -1 would turn into the largest unsigned value.
unsigned toCount(int value) { return static_cast<unsigned>(std::max(value, 0)); }

// --- Node, Action ---
void runAction(Out& out, Node* node, Action* action) { out.object(node->runAction(action)); }
void getActionByTag(Out& out, Node* node, int tag) { out.object(node->getActionByTag(tag)); }

// The function tables need static storage: setFunctions stores the address of each entry in the
// Lua closure, and the adapters read it again long after registration.
constexpr BoundFunction kNodeFunctions[] = {
    method<&runAction>("runAction"),
    ENG_SCRIPT_METHOD(Node, stopAllActions),
    ENG_SCRIPT_METHOD(Node, stopActionByTag),
    method<&getActionByTag>("getActionByTag"),
    ENG_SCRIPT_METHOD(Node, numberOfRunningActions),
};
// The script name getTag differs from the C++ name tag, so that entry spells out both;
// ENG_SCRIPT_METHOD takes one name for the two.
constexpr BoundFunction kActionFunctions[] = {
    method<&Action::tag>("getTag"),
    ENG_SCRIPT_METHOD(Action, setTag),
    ENG_SCRIPT_METHOD(Action, isDone),
};
constexpr BoundFunction kFiniteTimeActionFunctions[] = {method<&FiniteTimeAction::duration>("getDuration")};

// --- Class:create(...) ---
// The action's own create with the script arguments as they come.
template <class A, class... P>
void create(Out& out, P... arguments) {
    // P is written out in kClasses, as in create<RotateTo, float, float>, because taking the
    // function's address leaves no call to deduce it from.
    out.object(A::create(arguments...));
}
template <class A>
void createMove(Out& out, float duration, float x, float y) {
    out.object(A::create(duration, {x, y}));
}
// One factor for both axes unless a second is given.
template <class A>
void createScale(Out& out, float duration, float x, std::optional<float> y) {
    // value_or tests whether y was given, not its value, so an explicit 0 stays 0.
    out.object(A::create(duration, x, y.value_or(x)));
}
void createFadeTo(Out& out, float duration, int opacity) { out.object(FadeTo::create(duration, toByte(opacity))); }
void createTintTo(Out& out, float duration, int red, int green, int blue) {
    out.object(TintTo::create(duration, {toByte(red), toByte(green), toByte(blue)}));
}
void createBlink(Out& out, float duration, int times) { out.object(Blink::create(duration, toCount(times))); }
void createRepeat(Out& out, FiniteTimeAction* action, int times) { out.object(Repeat::create(action, toCount(times))); }
void createPlace(Out& out, float x, float y) { out.object(Place::create({x, y})); }
// Cleanup is on unless the script passes false.
void createRemoveSelf(Out& out, std::optional<bool> cleanup) { out.object(RemoveSelf::create(cleanup.value_or(true))); }

// Arguments 2..top as timed actions, at least one; false after asking for the error of the
// first that is not one.
bool actionList(Out& out, Rest arguments, std::vector<FiniteTimeAction*>& actions) {
    // Sequence:create(a, b) has top 3, so positions 2 and 3 are read. With no actions top is 1,
    // and max raises last to 2: the loop still runs once, finds nothing and reports argument 2.
    const int last = std::max(arguments.top(), arguments.first());
    for (int position = arguments.first(); position <= last; ++position) {
        FiniteTimeAction* action = arguments.object<FiniteTimeAction>(position);
        if (!action) {
            // This only records the error, which raiseFailure turns into a Lua error later.
            // Calling lua_error here could jump past the destructor of the vector in
            // createComposite.
            out.argumentError(position, kFiniteTimeAction);
            return false;
        }
        actions.push_back(action);
    }
    return true;
}
template <class A>
void createComposite(Out& out, Rest arguments) {
    std::vector<FiniteTimeAction*> actions;
    // On failure nothing is pushed, and A::create is never called with an empty or partial list.
    if (actionList(out, arguments, actions)) out.object(A::create(actions));
}

// Each class with its one function, create.
template <auto Create>
constexpr BoundFunction kCreate[] = {classFunction<Create>("create")};

// A base in this table stands before the class derived from it, as MoveBy before MoveTo:
// registerClasses links the rows in order, and tolua++ copies the base's known ancestors into the
// derived class at that moment.
constexpr BoundClass kClasses[] = {
    {kMoveBy, kActionInterval, kCreate<&createMove<MoveBy>>},
    {kMoveTo, kMoveBy, kCreate<&createMove<MoveTo>>},
    {kScaleTo, kActionInterval, kCreate<&createScale<ScaleTo>>},
    {kScaleBy, kScaleTo, kCreate<&createScale<ScaleBy>>},
    {kRotateTo, kActionInterval, kCreate<&create<RotateTo, float, float>>},
    {kRotateBy, kActionInterval, kCreate<&create<RotateBy, float, float>>},
    {kSkewBy, kActionInterval, kCreate<&create<SkewBy, float, float, float>>},
    {kSkewTo, kSkewBy, kCreate<&create<SkewTo, float, float, float>>},
    {kFadeIn, kActionInterval, kCreate<&create<FadeIn, float>>},
    {kFadeOut, kActionInterval, kCreate<&create<FadeOut, float>>},
    {kFadeTo, kActionInterval, kCreate<&createFadeTo>},
    {kTintTo, kActionInterval, kCreate<&createTintTo>},
    {kBlink, kActionInterval, kCreate<&createBlink>},
    {kDelayTime, kActionInterval, kCreate<&create<DelayTime, float>>},
    {kSequence, kActionInterval, kCreate<&createComposite<Sequence>>},
    {kSpawn, kActionInterval, kCreate<&createComposite<Spawn>>},
    {kRepeat, kActionInterval, kCreate<&createRepeat>},
    {kRepeatForever, kActionInterval, kCreate<&create<RepeatForever, IntervalAction*>>},
    {kEaseSineIn, kActionInterval, kCreate<&create<EaseSineIn, IntervalAction*>>},
    {kEaseSineOut, kActionInterval, kCreate<&create<EaseSineOut, IntervalAction*>>},
    {kEaseSineInOut, kActionInterval, kCreate<&create<EaseSineInOut, IntervalAction*>>},
    {kEaseExponentialIn, kActionInterval, kCreate<&create<EaseExponentialIn, IntervalAction*>>},
    {kEaseExponentialOut, kActionInterval, kCreate<&create<EaseExponentialOut, IntervalAction*>>},
    {kShow, kActionInstant, kCreate<&create<Show>>},
    {kHide, kActionInstant, kCreate<&create<Hide>>},
    {kPlace, kActionInstant, kCreate<&createPlace>},
    {kRemoveSelf, kActionInstant, kCreate<&createRemoveSelf>},
};

// Methods added to the base classes the engine bindings registered.
constexpr BoundClass kMethods[] = {
    {kNode, "", kNodeFunctions},
    {kAction, "", kActionFunctions},
    {kFiniteTimeAction, "", kFiniteTimeActionFunctions},
};

}  // namespace

void openActionBindings(lua_State* L) {
    registerClasses(L, kClasses);
    // Creates no class: it opens each table by name and adds functions, so Node, Action and
    // FiniteTimeAction must be registered by then. The base column is not read here, hence the
    // empty strings in kMethods.
    addClassFunctions(L, kMethods);
}

}  // namespace eng::script
