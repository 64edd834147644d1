// The tolua++ type names of the engine's script classes. The core's classes derive from
// these (for example a UI node class with base kNode, an action with base kActionInterval).
#pragma once

namespace eng::script {

inline constexpr const char* kObject = "Object";
inline constexpr const char* kNode = "Node";
inline constexpr const char* kLayer = "Layer";
inline constexpr const char* kScene = "Scene";
inline constexpr const char* kSprite = "Sprite";
inline constexpr const char* kLabel = "Label";
inline constexpr const char* kBitmapLabel = "BitmapLabel";
inline constexpr const char* kAction = "Action";
inline constexpr const char* kFiniteTimeAction = "FiniteTimeAction";
inline constexpr const char* kActionInterval = "ActionInterval";
inline constexpr const char* kActionInstant = "ActionInstant";
inline constexpr const char* kDirector = "Director";
inline constexpr const char* kScheduler = "Scheduler";

}  // namespace eng::script
