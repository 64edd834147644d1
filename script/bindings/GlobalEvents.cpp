// Global functions: raising game events and reading the arguments of the one being
// delivered.
#include <string>
#include <vector>

#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "platform/BasePlatform.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Rest;

// Text arguments an event raised by a script carries at most.
constexpr int kMaxEventTexts = 10;

std::vector<std::string> eventTexts(const Rest& rest) {
    const char* texts[kMaxEventTexts];
    int count = rest.texts(rest.first(), kMaxEventTexts, texts);
    return std::vector<std::string>(texts, texts + count);
}

// The argument of the event being delivered; nothing outside a delivery or past its end.
const char* GetEventParam(int index) {
    const sCommand* command = CGameEventSystem::SharedManager()->GetCurrentCommand();
    if (!command || index < 0 || static_cast<size_t>(index) >= command->args.size()) return nullptr;
    return command->args[static_cast<size_t>(index)].c_str();
}

int HasEventParam(int index) { return GetEventParam(index) ? 1 : 0; }

void PushEvent(const char* name, Rest texts) { CGameEventSystem::SharedManager()->PushCommand(name, eventTexts(texts)); }

void AddDelayGroupCommand(const char* group, float seconds, const char* name, Rest texts) {
    CGameEventSystem::SharedManager()->AddDelayGroupCommand(group, seconds, name, eventTexts(texts));
}

void ClearDelayGroupCommand(const char* group) { CGameEventSystem::SharedManager()->ClearDelayGroupCommand(group); }

// The event the network manager raises when the last awaited answer has arrived.
void SetAckFinishEvent(const char* name) {
    CNetworkManager::SharedManager()->SetAckFinishEvent(CGameEventSystem::SharedManager()->GetEventIDByName(name));
    BasePlatform::sharedPlatform()->SendGameEnterToSDK();
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetEventParam),
    CC_SCRIPT_FN(HasEventParam),
    CC_SCRIPT_FN(PushEvent),
    CC_SCRIPT_FN(AddDelayGroupCommand),
    CC_SCRIPT_FN(ClearDelayGroupCommand),
    CC_SCRIPT_FN(SetAckFinishEvent),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Events{kTableName, kClassName, kFunctions};
