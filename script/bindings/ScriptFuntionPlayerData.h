// The player-data functions of the Global script table, implemented by
// CScriptFuntionPlayerData: servers and the player record, cards and their selections
// (sale, fusion, evolution), the team and line-up, equipment and chips, and the story and
// event instances. A card is named by
// its index in the card list or by its 64-bit id given as two numbers (low, high).
#pragma once

#include "script/Binding.h"

class CScriptFuntionPlayerData {
public:
    static constexpr const char* kClassName = "CScriptFuntionPlayerData";
    static constexpr const char* kTableName = "Global";

    static const cc::script::BindingClass Record;
    static const cc::script::BindingClass Cards;
    static const cc::script::BindingClass Selections;
    static const cc::script::BindingClass Team;
    static const cc::script::BindingClass Equipment;
    static const cc::script::BindingClass Instances;
};
