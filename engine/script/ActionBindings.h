// Script classes of the built-in actions (create functions under each action's own name,
// derived from ActionInterval or ActionInstant) and the action methods of Node.
#pragma once

struct lua_State;

namespace eng::script {

// Registers the action classes; the engine's base types must be registered already.
void openActionBindings(lua_State* L);

}  // namespace eng::script
