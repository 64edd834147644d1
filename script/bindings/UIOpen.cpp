// Opens the UI widget script classes. The class list grows with the widgets; each
// registers itself here.
#include "script/ScriptOpeners.h"

#include <tolua++.h>

int ToLua_UI_Open(lua_State* L) {
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_endmodule(L);
    return 1;
}
