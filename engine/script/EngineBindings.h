// The engine's own script classes (tolua++): the base types the core derives from and a
// small set of node, sprite, label, director and scheduler functions.
#pragma once

struct lua_State;

namespace eng::script {

// Registers the types and classes at the root of the global table.
void openEngineBindings(lua_State* L);

}  // namespace eng::script
