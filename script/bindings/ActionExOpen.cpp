// Opens the action and skeleton script classes. The class list grows with the custom
// actions and the skeleton sprite; each registers itself here.
#include "script/ScriptOpeners.h"

#include <tolua++.h>

int tolua_ActionEx_open(lua_State* L) {
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_endmodule(L);
    return 1;
}
