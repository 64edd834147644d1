// The game's gateway to the game server: owns the connector, frames requests, runs the
// receive loop, and keeps the request/answer bookkeeping (awaited answers, the answer and
// show-connect timers, the event raised when the last answer arrives). The connection is
// opened on demand and closed as soon as no answer is awaited; every change of the
// connection reaches the scripts as a game event.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "net/Connector.h"

class PacketInterface;

enum NetworkState : int {
    NETWORK_DISCONNECTED = -1,
    NETWORK_CONNECTING = 0,
    NETWORK_CONNECTED = 1,
};

// The ids of the messages received since the last connect, oldest first (error reports
// quote the newest five).
extern std::vector<int> g_vRecvMsgLog;

class CNetworkManager : public eng::Node {
public:
    static constexpr float kAnswerTimeOut = 10.0f;
    static constexpr float kShowConnectDelay = 0.8f;
    static constexpr timeval kConnectTimeOut{10, 0};

    // Where the game server is: host text and decimal port text. The player data installs
    // a source reading its user data; until then the address set by SetServerAddress is used.
    using ServerAddressSource = std::function<void(std::string& host, std::string& port)>;

    static CNetworkManager* SharedManager();
    static void purgeShared();

    // Turns on the connect failure log, installs the frame encoder and the receive loop,
    // loads the answer table.
    void Init();

    // Encodes the message into the outgoing queue (connecting on demand), awaits its answer
    // and restarts the answer timer. False for a null message, a connect that cannot start
    // or a message that cannot be encoded (then nothing is queued or awaited).
    bool SendMessage(const PacketInterface* message, bool showConnect);

    bool Connect();
    void Disconnect();
    bool IsConnectState() const;
    void SetNetworkState(NetworkState state);
    NetworkState GetNetworkState() const { return m_networkState; }

    int GetAckIdByReqId(int requestId) const;
    bool AddWaitAckMsgByRegId(int requestId);
    bool RemoveAckMsg(int answerId);
    bool IsWaitingAckMsg() const { return !m_waitingAcks.empty(); }
    void ClearWaitAck() { m_waitingAcks.clear(); }

    // The event to raise when the last awaited answer arrives. Ignored (and cleared) when
    // nothing is awaited, so set it after sending the requests it waits for.
    void SetAckFinishEvent(int eventId);
    void SetAckFinishEvent(int eventId, const std::vector<std::string>& args);

    void StartConnectWaitTimer() { m_answerTimer = kAnswerTimeOut; }
    void StopConnectWaitTimer() { m_answerTimer = m_showConnectTimer = 0; }
    void StartShowConnectTimer() { m_showConnectTimer = kShowConnectDelay; }
    // Counts both timers down by the real time of the frame, whatever the time scale.
    void UpdateConnectWaitTimer(float dt);

    void update(float dt) override;

    // For runs on a virtual clock against a real socket, before a frame: blocks until the
    // server has had its turn, at most timeoutMs (the connect attempt has ended, or answer
    // bytes have arrived). Returns at once when no answer is awaited or requests are still
    // to be sent, which the next frame does.
    void WaitForServer(int timeoutMs);

    void AppEnterBackground();
    void AppEnterForeground() {}

    static bool SendMessageCallBack(const PacketInterface* message, vyx_send_buffer& out);
    static bool RecvMessageCallBack(Connector& connector, vyx_recv_buffer& in);

    void SetServerAddress(const std::string& host, const std::string& port);
    void SetServerAddressSource(ServerAddressSource source) { m_serverSource = std::move(source); }
    // A run without a game server (a desktop run given none): no connection is tried and
    // requests are not sent (SendMessage returns false), so the log stays free of connect
    // failures nobody can mend.
    void SetServerless(bool serverless) { m_serverless = serverless; }
    bool IsServerless() const { return m_serverless; }

    // Called after every request so the UI can block input while a request is out (the
    // window manager installs its UpdateUIExclusive here).
    void SetUIExclusiveRefresh(std::function<void()> refresh) { m_refreshExclusive = std::move(refresh); }

    Connector& GetConnector() { return m_connector; }
    float GetAnswerTimer() const { return m_answerTimer; }
    float GetShowConnectTimer() const { return m_showConnectTimer; }
    int GetAckFinishEvent() const { return m_ackFinishEvent; }
    const std::vector<std::string>& GetAckFinishArgs() const { return m_ackFinishArgs; }
    const std::set<int>& GetWaitingAcks() const { return m_waitingAcks; }
    size_t GetAnswerTableSize() const { return m_answerTable.size(); }

private:
    CNetworkManager() = default;

    // A rejected incoming frame: one "Network RecvMessage Failed!" box, then the connection
    // is dropped (showing the box again every frame would help nobody).
    void RejectFrame(const char* reason, int id, long long size, int maxSize);

    Connector m_connector;
    NetworkState m_networkState = NETWORK_DISCONNECTED;
    float m_answerTimer = 0;
    float m_showConnectTimer = 0;
    int m_ackFinishEvent = -1;
    std::vector<std::string> m_ackFinishArgs;
    std::map<int, int> m_answerTable;
    std::set<int> m_waitingAcks;
    std::string m_serverHost;
    std::string m_serverPort;
    ServerAddressSource m_serverSource;
    bool m_serverless = false;
    std::function<void()> m_refreshExclusive;
};
