// Openers of the script classes that the interpreter bring-up installs before any game
// script runs: the action and skeleton classes, and the UI widget classes. Each returns 1.
#pragma once

struct lua_State;

int tolua_ActionEx_open(lua_State* L);
int ToLua_UI_Open(lua_State* L);
