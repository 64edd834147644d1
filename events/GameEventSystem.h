// The game event system: native code and scripts raise named events, the system queues
// them without duplicates and once per frame hands each one to the handlers registered
// for it. Delayed events wait in named groups and fire once after their delay.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "events/GameCommand.h"
#include "events/GameEventIds.h"

// A native value that ArgCast turns into an event argument text.
template <typename T>
concept EventArgument = requires(T value) { ArgCast(value); };

class CGameEventSystem : public eng::Node {
public:
    struct sDelayCommand {
        std::string group;
        int eventId = -1;  // -1 when the event name was unknown
        float remaining = 0.0f;
        std::vector<std::string> args;
    };

    using HandlerFunction = void (*)(const sCommand*, int);

    static CGameEventSystem* SharedManager();
    static void purgeShared();

    // Fills the name and id maps from the event table. Called once during start-up.
    void Init();

    // Per frame: fire due delayed events, then deliver every queued event.
    void update(float dt) override;

    int GetEventIDByName(const char* name) const;

    // Set the command's descriptor. The by-name forms show the "Event Error" box for an
    // unknown name; the by-id form fails silently.
    bool SetCommandData(sCommand& command, int id) const;
    bool SetCommandData(sCommand& command, const char* name) const;
    bool SetCommandData(sCommand& command, const std::string& name) const;

    void PushCommand(int id);
    void PushCommand(const char* name);
    void PushCommand(int id, const std::vector<std::string>& args);
    void PushCommand(const char* name, const std::vector<std::string>& args);

    // Typed forms: each argument becomes a text through ArgCast. Unknown id: nothing.
    template <EventArgument... Args>
        requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 4)
    void PushCommand(int id, Args... args) {
        sCommand command;
        if (!SetCommandData(command, id)) return;
        (command.args.push_back(ArgCast(args)), ...);
        _AddCommand(command);
    }

    // The single entry into the queue: drops a command without descriptor and one equal
    // to a command already in the queue (delivered earlier in this pass included).
    void _AddCommand(const sCommand& command);

    // Delivers an argument-less event at once, bypassing the queue; unknown id: nothing.
    void ProcessDirectCommand(int id);

    void CommandHandleRegister(const std::string& name, HandlerFunction function, int parameter);
    // Drops every registration of that function with that parameter, of every event (a
    // window's, when its script is set up again). Not while events are being delivered.
    void CommandHandleUnregister(HandlerFunction function, int parameter);

    void ProcessAllCommand();
    void _ProcessCommand(const sCommand& command);

    void AddDelayGroupCommand(const char* group, float seconds, const char* name,
                              const std::vector<std::string>& args);
    void ClearDelayGroupCommand(const char* group);
    void UpdateDelayCommand(float dt);

    // Drops every queued event without delivering it; delayed entries stay.
    void ClearAllCommand();

    // The command being delivered, null outside a delivery pass and for direct events.
    const sCommand* GetCurrentCommand() const { return m_pCurrent; }

    // Called after the handlers of every delivered command (queued or direct), for
    // development tools that trace events. Empty to remove.
    using DeliveryObserver = std::function<void(const sCommand&)>;
    void SetDeliveryObserver(DeliveryObserver observer) { m_observer = std::move(observer); }

    const std::list<sDelayCommand>& delayedCommands() const { return m_delayed; }
    size_t queuedCommandCount() const { return m_queue.size(); }

private:
    CGameEventSystem() = default;

    // The descriptors themselves: registering a handler adds to them.
    sCommandData* findByName(const char* name) const;
    const sCommandData* findById(int id) const;
    bool reportUnknownName(const char* name) const;

    std::map<std::string, sCommandData*> m_nameMap;
    std::map<int, sCommandData*> m_idMap;
    // A deque keeps the command being delivered in place while handlers append to it.
    std::deque<sCommand> m_queue;
    const sCommand* m_pCurrent = nullptr;
    size_t m_deliveryIndex = 0;
    bool m_delivering = false;
    std::list<sDelayCommand> m_delayed;
    DeliveryObserver m_observer;
};
