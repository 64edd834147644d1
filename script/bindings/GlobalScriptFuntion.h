// The functions of the Global script table that are not player data, implemented by
// CGlobalScriptFuntion: environment and time, message boxes and text utilities, windows,
// events, audio, the word filter, servers, the web services, the login flow and the user
// data, the game tables, the combat reward, and the functions without effect on this
// platform.
// One group per topic, each in its own file.
#pragma once

#include "engine/script/Binding.h"

class CGlobalScriptFuntion {
public:
    static constexpr const char* kClassName = "CGlobalScriptFuntion";
    static constexpr const char* kTableName = "Global";

    static const eng::script::BindingClass Environment;
    static const eng::script::BindingClass Text;
    static const eng::script::BindingClass Windows;
    static const eng::script::BindingClass Events;
    static const eng::script::BindingClass Audio;
    static const eng::script::BindingClass Words;
    static const eng::script::BindingClass Servers;
    static const eng::script::BindingClass WebServices;
    static const eng::script::BindingClass Login;
    static const eng::script::BindingClass Tables;
    static const eng::script::BindingClass CombatReward;
    static const eng::script::BindingClass WithoutEffect;
};
