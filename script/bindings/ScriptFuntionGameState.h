// The GameState script table, implemented by CScriptFuntionGameState: the scripts choose
// the game state and drive the download state's resource downloader.
#pragma once

#include "engine/script/Binding.h"

class CScriptFuntionGameState {
public:
    static constexpr const char* kClassName = "CScriptFuntionGameState";
    static constexpr const char* kTableName = "GameState";

    static const eng::script::BindingClass Functions;
};
