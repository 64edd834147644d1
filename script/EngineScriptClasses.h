// The script class names of the engine's own types that bound functions take or return
// (registered by the engine's bindings before the game's classes derive from them).
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/script/ScriptTypes.h"
#include "script/Binding.h"

namespace cc::script {

template <>
struct ScriptClass<eng::Node> {
    static constexpr const char* name = eng::script::kNode;
};
template <>
struct ScriptClass<eng::Layer> {
    static constexpr const char* name = eng::script::kLayer;
};

}  // namespace cc::script
