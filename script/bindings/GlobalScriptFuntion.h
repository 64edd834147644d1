// The functions of the Global script table that are not player data, implemented by
// CGlobalScriptFuntion: environment and time, message boxes and text utilities, windows,
// events, audio, the word filter, servers, the web services, the login flow and the user
// data, the game tables, and the functions without effect on this platform.
// One group per topic, each in its own file.
#pragma once

#include "script/Binding.h"

class CGlobalScriptFuntion {
public:
    static constexpr const char* kClassName = "CGlobalScriptFuntion";
    static constexpr const char* kTableName = "Global";

    static const cc::script::BindingClass Environment;
    static const cc::script::BindingClass Text;
    static const cc::script::BindingClass Windows;
    static const cc::script::BindingClass Events;
    static const cc::script::BindingClass Audio;
    static const cc::script::BindingClass Words;
    static const cc::script::BindingClass Servers;
    static const cc::script::BindingClass WebServices;
    static const cc::script::BindingClass Login;
    static const cc::script::BindingClass Tables;
    static const cc::script::BindingClass WithoutEffect;
};
