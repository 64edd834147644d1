// How the player data's request operations fill and send their messages: the session
// pair from the user data, an awaited answer, the stored check code of a list request.
// Shared by the files that implement CPlayerData.
#pragma once

#include "net/NetworkManager.h"
#include "player/PlayerData.h"
#include "player/UserData.h"

template <class Msg>
void CPlayerData::fillSession(Msg& message) {
    CUserData* user = CUserData::sharedUserData();
    message.key = static_cast<uint32_t>(user->GetSessionKey());
    message.uoid = static_cast<uint32_t>(user->GetSessionUoid());
}

template <class Msg>
bool CPlayerData::sendSessionRequest() {
    Msg message;
    fillSession(message);
    return send(message);
}

template <class Msg>
bool CPlayerData::sendCheckCodeRequest() {
    Msg message;
    fillSession(message);
    message.checkCode = static_cast<uint32_t>(GetMsgRequestCheckCode(Msg::kId));
    return send(message);
}

