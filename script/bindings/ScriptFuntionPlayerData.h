// The player-data functions of the Global script table, implemented by
// CScriptFuntionPlayerData: servers and the player record, cards and their selections
// (sale, fusion, evolution), the team and line-up, equipment and chips, and the story and
// event instances; friends and strangers, invitations, mail, quests and achievements, the
// arena, the raffle and purchases. A card is named by its index in the card list or by its
// 64-bit id given as two numbers (low, high).
#pragma once

#include "engine/script/Binding.h"

class CScriptFuntionPlayerData {
public:
    static constexpr const char* kClassName = "CScriptFuntionPlayerData";
    static constexpr const char* kTableName = "Global";

    static const eng::script::BindingClass Record;
    static const eng::script::BindingClass Cards;
    static const eng::script::BindingClass Selections;
    static const eng::script::BindingClass Team;
    static const eng::script::BindingClass Equipment;
    static const eng::script::BindingClass Instances;
    static const eng::script::BindingClass Friends;
    static const eng::script::BindingClass Mail;
    static const eng::script::BindingClass Progress;
    static const eng::script::BindingClass Arena;
    static const eng::script::BindingClass Purchases;
};
