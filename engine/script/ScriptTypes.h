// The tolua++ type names of the engine's script classes, each written once as the script
// class of its native type. The core's classes derive from these (for example a UI node
// class with base kNode, an action with base kActionInterval).
#pragma once

namespace eng {
class Object;
class Node;
class Layer;
class Scene;
class Sprite;
class Label;
class BitmapLabel;
class Action;
class FiniteTimeAction;
class IntervalAction;
class InstantAction;
class Director;
class Scheduler;
}  // namespace eng

namespace eng::script {

// The tolua++ type name of a native class handed to scripts or taken from them. Specialise
// it for every script class (ENG_SCRIPT_CLASS below, or by hand where the name differs).
template <class T>
struct ScriptClass;

}  // namespace eng::script

// The script class of a native type, named `name`, and its name as the constant `constant`.
#define ENG_SCRIPT_CLASS(Type, constant, text)                       \
    template <>                                                      \
    struct eng::script::ScriptClass<Type> {                          \
        static constexpr const char* name = text;                    \
    };                                                               \
    namespace eng::script {                                          \
    inline constexpr const char* constant = ScriptClass<Type>::name; \
    }

ENG_SCRIPT_CLASS(eng::Object, kObject, "Object")
ENG_SCRIPT_CLASS(eng::Node, kNode, "Node")
ENG_SCRIPT_CLASS(eng::Layer, kLayer, "Layer")
ENG_SCRIPT_CLASS(eng::Scene, kScene, "Scene")
ENG_SCRIPT_CLASS(eng::Sprite, kSprite, "Sprite")
ENG_SCRIPT_CLASS(eng::Label, kLabel, "Label")
ENG_SCRIPT_CLASS(eng::BitmapLabel, kBitmapLabel, "BitmapLabel")
ENG_SCRIPT_CLASS(eng::Action, kAction, "Action")
ENG_SCRIPT_CLASS(eng::FiniteTimeAction, kFiniteTimeAction, "FiniteTimeAction")
ENG_SCRIPT_CLASS(eng::IntervalAction, kActionInterval, "ActionInterval")
ENG_SCRIPT_CLASS(eng::InstantAction, kActionInstant, "ActionInstant")
ENG_SCRIPT_CLASS(eng::Director, kDirector, "Director")
ENG_SCRIPT_CLASS(eng::Scheduler, kScheduler, "Scheduler")
