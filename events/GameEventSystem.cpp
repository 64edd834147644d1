/*
 * Queues raised events and hands them to handlers kept in a static table of descriptors. Init
 * indexes that table by name and id; a push looks up its descriptor there, and _AddCommand stores
 * the command unless an equal one is queued. Each update moves due delayed entries into the queue,
 * then ProcessAllCommand calls the handlers through _ProcessCommand. Direct events share that last
 * step but skip the queue. Init must run before events are raised or handlers registered, since
 * lookups fail on empty maps.
 */
#include "events/GameEventSystem.h"

#include <cstdio>

#include "engine/ui/MessageBox.h"

namespace {

// The descriptor of every event, built from the event table during static initialisation.
std::vector<sCommandData>& eventTable() {
    // The maps filled by Init and the queued commands point into this vector, so no element may be
    // added or removed once it is built; only the handler lists inside change.
    static std::vector<sCommandData> table = {
#define CARDCORE_EVENT_DESCRIPTOR(id, name) sCommandData{id, #name, {}},
        CARDCORE_GAME_EVENTS(CARDCORE_EVENT_DESCRIPTOR)
#undef CARDCORE_EVENT_DESCRIPTOR
    };
    return table;
}

CGameEventSystem* g_eventSystem = nullptr;

}  // namespace

CGameEventSystem* CGameEventSystem::SharedManager() {
    if (!g_eventSystem) g_eventSystem = new CGameEventSystem();
    return g_eventSystem;
}

void CGameEventSystem::purgeShared() {
    if (!g_eventSystem) return;
    CGameEventSystem* system = g_eventSystem;
    // Nulled before the release, so a SharedManager call from here on builds a new system instead
    // of returning the one going away.
    g_eventSystem = nullptr;
    // Handlers were registered with this system; a new one starts without them.
    for (sCommandData& data : eventTable()) data.handlers.clear();
    system->release();
}

void CGameEventSystem::Init() {
    m_nameMap.clear();
    m_idMap.clear();
    for (sCommandData& data : eventTable()) {
        m_nameMap.emplace(data.name, &data);
        m_idMap.emplace(data.id, &data);
    }
}

// A delayed event that falls due is queued before the delivery, so it reaches its handlers in the
// same frame.
void CGameEventSystem::update(float dt) {
    UpdateDelayCommand(dt);
    ProcessAllCommand();
}

sCommandData* CGameEventSystem::findByName(const char* name) const {
    // A null has to stop here: the map lookup would build a std::string from it, which is
    // undefined.
    if (!name) return nullptr;
    auto it = m_nameMap.find(name);
    return it == m_nameMap.end() ? nullptr : it->second;
}

const sCommandData* CGameEventSystem::findById(int id) const {
    auto it = m_idMap.find(id);
    return it == m_idMap.end() ? nullptr : it->second;
}

// The result is always false, so SetCommandData can return it directly; a name too long for the
// buffer is cut in the box.
bool CGameEventSystem::reportUnknownName(const char* name) const {
    char text[128];
    std::snprintf(text, sizeof text, "Event '%s' Not Found!", name ? name : "");
    eng::messageBox(text, "Event Error");
    return false;
}

int CGameEventSystem::GetEventIDByName(const char* name) const {
    const sCommandData* data = findByName(name);
    return data ? data->id : -1;
}

bool CGameEventSystem::SetCommandData(sCommand& command, int id) const {
    const sCommandData* data = findById(id);
    if (!data) return false;
    command.data = data;
    return true;
}

bool CGameEventSystem::SetCommandData(sCommand& command, const char* name) const {
    const sCommandData* data = findByName(name);
    if (!data) return reportUnknownName(name);
    command.data = data;
    return true;
}

bool CGameEventSystem::SetCommandData(sCommand& command, const std::string& name) const {
    return SetCommandData(command, name.c_str());
}

void CGameEventSystem::PushCommand(int id) { PushCommand(id, std::vector<std::string>()); }

void CGameEventSystem::PushCommand(const char* name) {
    PushCommand(name, std::vector<std::string>());
}

void CGameEventSystem::PushCommand(int id, const std::vector<std::string>& args) {
    sCommand command;
    if (!SetCommandData(command, id)) return;
    command.args = args;
    _AddCommand(command);
}

void CGameEventSystem::PushCommand(const char* name, const std::vector<std::string>& args) {
    sCommand command;
    if (!SetCommandData(command, name)) return;
    command.args = args;
    _AddCommand(command);
}

void CGameEventSystem::_AddCommand(const sCommand& command) {
    if (!command.data) return;
    // Delivered commands stay in the queue until the pass ends, so a handler that raises its own
    // event again with equal arguments cannot keep the pass going. While {"1"} is delivered, the
    // same event with {"1"} is dropped but with {"2"} is appended.
    for (const sCommand& queued : m_queue) {
        if (queued == command) return;
    }
    m_queue.push_back(command);
}

void CGameEventSystem::ProcessDirectCommand(int id) {
    sCommand command;
    if (!SetCommandData(command, id)) return;
    // A direct event carries no arguments: the scripts must not read those of an event
    // whose delivery happens to be running around this call.
    const sCommand* outer = m_pCurrent;
    m_pCurrent = nullptr;
    _ProcessCommand(command);
    m_pCurrent = outer;
}

void CGameEventSystem::CommandHandleRegister(const std::string& name, HandlerFunction function,
                                             int parameter) {
    sCommandData* data = findByName(name.c_str());
    if (!data) {
        reportUnknownName(name.c_str());
        return;
    }
    data->handlers.push_back(CommandFuncHandle{function, parameter});
}

void CGameEventSystem::CommandHandleUnregister(HandlerFunction function, int parameter) {
    for (auto& [name, data] : m_nameMap) {
        std::vector<CommandFuncHandle>& handlers = data->handlers;
        // Erasing moves later handlers down, so the index loop in _ProcessCommand would skip one
        // if this ran during a delivery.
        std::erase_if(handlers, [&](const CommandFuncHandle& handle) {
            return handle.function == function && handle.parameter == parameter;
        });
    }
}

void CGameEventSystem::ProcessAllCommand() {
    // A call made by a handler returns here; the outer loop goes on to deliver whatever that
    // handler queued.
    if (m_queue.empty() || m_delivering) return;
    m_delivering = true;
    // The length is re-read on every step: events raised by handlers are delivered in
    // this same pass.
    for (m_deliveryIndex = 0; m_deliveryIndex < m_queue.size(); ++m_deliveryIndex) {
        m_pCurrent = &m_queue[m_deliveryIndex];
        _ProcessCommand(*m_pCurrent);
        m_pCurrent = nullptr;
    }
    m_queue.clear();
    m_delivering = false;
}

void CGameEventSystem::_ProcessCommand(const sCommand& command) {
    if (!command.data) return;
    const std::vector<CommandFuncHandle>& handlers = command.data->handlers;
    // By index: a handler may register further handlers while it runs.
    for (size_t i = 0; i < handlers.size(); ++i) {
        // Copied because a handler that registers another for this event may make the list
        // reallocate during the call.
        CommandFuncHandle handle = handlers[i];
        if (handle.function) handle.function(&command, handle.parameter);
    }
    if (m_observer) m_observer(command);
}

void CGameEventSystem::AddDelayGroupCommand(const char* group, float seconds, const char* name,
                                            const std::vector<std::string>& args) {
    std::string groupName = group ? group : "";
    int id = GetEventIDByName(name);
    // A group holds at most one entry: adding to a waiting group replaces its event and arguments
    // and restarts the delay. A null group counts as "".
    for (sDelayCommand& entry : m_delayed) {
        if (entry.group == groupName) {
            entry.eventId = id;
            entry.remaining = seconds;
            entry.args = args;
            return;
        }
    }
    m_delayed.push_back(sDelayCommand{groupName, id, seconds, args});
}

void CGameEventSystem::ClearDelayGroupCommand(const char* group) {
    std::string groupName = group ? group : "";
    for (auto it = m_delayed.begin(); it != m_delayed.end(); ++it) {
        if (it->group == groupName) {
            m_delayed.erase(it);
            return;
        }
    }
}

void CGameEventSystem::UpdateDelayCommand(float dt) {
    // Only queues, so no handler can change this list during the walk. A delay of 1.0 with steps
    // of 0.5 falls to 0.5, then to 0.0, and fires on the second update; a zero delay fires on the
    // next one.
    for (auto it = m_delayed.begin(); it != m_delayed.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0.0f) {
            PushCommand(it->eventId, it->args);
            it = m_delayed.erase(it);
        } else {
            ++it;
        }
    }
}

void CGameEventSystem::ClearAllCommand() {
    if (m_delivering) {
        // Inside a delivery pass the command being delivered must stay valid: drop only
        // the events that have not been delivered yet.
        m_queue.resize(m_deliveryIndex + 1);
        return;
    }
    m_queue.clear();
}
