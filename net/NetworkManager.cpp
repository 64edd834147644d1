/*
 * Carries requests to the server and matches the answers. SendMessage connects if needed, queues a
 * frame and records the awaited answer id. update() follows the connect attempt and ticks the
 * connector, which calls RecvMessageCallBack to cut the incoming queue into frames, decode and
 * handle them and strike off their ids; once none is awaited, the connection is closed. Init must
 * run before the first send, because it installs both callbacks and the answer table.
 * m_networkState is kept apart from the connector's own state, and update() brings the two
 * together. Time-outs, rejected frames and lost connections end in NETWORK_DISCONNECTED, which
 * clears timers and awaited ids.
 */
#include "net/NetworkManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/MessageBox.h"
#include "events/GameEventSystem.h"
#include "net/AnswerTable.h"
#include "net/Frame.h"
#include "net/PacketInterface.h"
#include "net/PktFactoryManager.h"
#include "net/SocketUtil.h"

std::vector<int> g_vRecvMsgLog;

namespace {

CNetworkManager* s_sharedManager = nullptr;

void raise(int eventId) { CGameEventSystem::SharedManager()->PushCommand(eventId); }

void raise(int eventId, const char* argument) {
    CGameEventSystem::SharedManager()->PushCommand(eventId, std::vector<std::string>{argument});
}

// Destroys a received message through its factory however the handling step ends.
struct PacketDestroyer {
    void operator()(PacketInterface* message) const {
        PktFactoryManager::Instance()->DestroyPkt(message);
    }
};
using ReceivedPacket = std::unique_ptr<PacketInterface, PacketDestroyer>;

// Keeps the incoming queue's read limit to one frame's payload while a message decodes.
class PayloadLimit {
public:
    PayloadLimit(vyx_recv_buffer& in, uint32_t payload) : in_(in) { in_.set_read_limit(payload); }
    // As a destructor this also lifts the limit when rcv throws; otherwise it would still apply to
    // the next frame's header.
    ~PayloadLimit() { in_.clear_read_limit(); }
    PayloadLimit(const PayloadLimit&) = delete;
    PayloadLimit& operator=(const PayloadLimit&) = delete;

private:
    vyx_recv_buffer& in_;
};

}  // namespace

CNetworkManager* CNetworkManager::SharedManager() {
    if (!s_sharedManager) s_sharedManager = new CNetworkManager();
    return s_sharedManager;
}

// The pointer is cleared before the teardown. A later SharedManager() call makes a new manager,
// which needs its own Init.
void CNetworkManager::purgeShared() {
    if (!s_sharedManager) return;
    CNetworkManager* manager = s_sharedManager;
    s_sharedManager = nullptr;
    manager->m_connector.disconnect();
    manager->release();
}

void CNetworkManager::Init() {
    s_open_ioevent_log = 1;
    m_connector.set_callback(&CNetworkManager::RecvMessageCallBack,
                             &CNetworkManager::SendMessageCallBack);
    // Clearing first makes a repeated Init harmless to the table. If a request id occurs twice
    // among the pairs, the later pair wins.
    m_answerTable.clear();
    for (const cc::AnswerPair& pair : cc::kAnswerTable) m_answerTable[pair.request] = pair.answer;
}

// ---------------------------------------------------------------------------
// Sending and connecting

bool CNetworkManager::SendMessage(const PacketInterface* message, bool showConnect) {
    // Connect comes first because a new attempt empties the outgoing queue and the awaited ids; a
    // frame queued or an id recorded before it would be lost.
    if (!message || !Connect()) return false;
    // Unchecked: a message sent while connecting waits in the queue. A message that cannot
    // be encoded leaves nothing in the queue and is not awaited.
    if (m_connector.send_msg(message, false) != 1) {
        eng::log("CNetworkManager: message %d could not be encoded", message->get_id());
        return false;
    }
    AddWaitAckMsgByRegId(message->get_id());
    // The time-out counts from the latest request: with requests at 0 s and 6 s on the same
    // connection, it expires at 16 s.
    StartConnectWaitTimer();
    if (showConnect) StartShowConnectTimer();
    if (m_refreshExclusive) m_refreshExclusive();
    return true;
}

// True means that an attempt is running or the connection is up, not that the server has been
// reached; update() finds out how the attempt ends.
bool CNetworkManager::Connect() {
    if (IsConnectState()) return true;
    if (m_serverless) return false;
    g_vRecvMsgLog.clear();
    std::string host = m_serverHost;
    std::string port = m_serverPort;
    if (m_serverSource) m_serverSource(host, port);
    char error[256] = "";
    const auto portNumber = static_cast<uint16_t>(std::atoi(port.c_str()));
    if (m_connector.connect(error, sizeof error, host.c_str(), portNumber, kConnectTimeOut) != 0) {
        eng::messageBox(error, "Network Connect Error!");
        return false;
    }
    SetNetworkState(NETWORK_CONNECTING);
    return true;
}

// Raises no event itself. Callers that end the connection abnormally raise GED_CONNECT_CLOSE
// afterwards, while the normal close in update() stays silent.
void CNetworkManager::Disconnect() {
    m_connector.disconnect();
    SetNetworkState(NETWORK_DISCONNECTED);
}

bool CNetworkManager::IsConnectState() const {
    return m_networkState == NETWORK_CONNECTING || m_networkState == NETWORK_CONNECTED;
}

void CNetworkManager::SetNetworkState(NetworkState state) {
    m_networkState = state;
    if (state == NETWORK_DISCONNECTED) StopConnectWaitTimer();
    // Entering NETWORK_CONNECTED must not clear the ids, since requests sent while connecting are
    // already awaited by then. A new attempt does clear them, because answers owed by an earlier
    // connection cannot arrive on it.
    if (state == NETWORK_DISCONNECTED || state == NETWORK_CONNECTING) ClearWaitAck();
}

void CNetworkManager::SetServerAddress(const std::string& host, const std::string& port) {
    m_serverHost = host;
    m_serverPort = port;
}

// ---------------------------------------------------------------------------
// Awaited answers

int CNetworkManager::GetAckIdByReqId(int requestId) const {
    auto found = m_answerTable.find(requestId);
    return found == m_answerTable.end() ? -1 : found->second;
}

bool CNetworkManager::AddWaitAckMsgByRegId(int requestId) {
    const int answerId = GetAckIdByReqId(requestId);
    if (answerId == -1) {
        char text[64];
        std::snprintf(text, sizeof text, "No AckMsg Is Match, RequestMsg Id = %d", requestId);
        eng::messageBox(text, "AddWaitAckMsg Error");
        return false;
    }
    // A set holds an id once, so two outstanding requests with the same answer id are settled by
    // the first such answer.
    m_waitingAcks.insert(answerId);
    return true;
}

bool CNetworkManager::RemoveAckMsg(int answerId) {
    if (m_waitingAcks.erase(answerId) == 0) return false;
    if (m_waitingAcks.empty()) {
        if (m_ackFinishEvent != -1) {
            // The finish event is pushed ahead of GED_CONNECT_SUCCEED and then cleared, so it is
            // raised once and has to be set again for the next group of requests.
            CGameEventSystem::SharedManager()->PushCommand(m_ackFinishEvent, m_ackFinishArgs);
            SetAckFinishEvent(-1);
        }
        raise(GED_CONNECT_SUCCEED, "Connect");
    }
    return true;
}

void CNetworkManager::SetAckFinishEvent(int eventId) { SetAckFinishEvent(eventId, {}); }

void CNetworkManager::SetAckFinishEvent(int eventId, const std::vector<std::string>& args) {
    if (!IsWaitingAckMsg()) {
        m_ackFinishEvent = -1;
        m_ackFinishArgs.clear();
        return;
    }
    m_ackFinishEvent = eventId;
    m_ackFinishArgs = args;
}

// ---------------------------------------------------------------------------
// The frame

void CNetworkManager::update(float dt) {
    if (m_networkState == NETWORK_CONNECTING) {
        char error[257] = "";
        const int result = m_connector.chk_connect(error, sizeof error);
        if (result == -1) {
            eng::log("CNetworkManager: connect failed: %s", error);
            SetNetworkState(NETWORK_DISCONNECTED);
            raise(GED_CONNECT_CLOSE);
            raise(GED_SHOW_PROMPT, "ConnectingFailed");
        } else if (result == 1) {
            SetNetworkState(NETWORK_CONNECTED);
        }
    }
    if (m_networkState == NETWORK_CONNECTED) {
        // A loss during one tick shows up here a frame later, as -1. This branch follows the
        // connecting one without an else, so a fresh connection is ticked in the same frame.
        if (m_connector.tick() == -1) {
            eng::log("CNetworkManager: connection lost");
            SetNetworkState(NETWORK_DISCONNECTED);
            raise(GED_CONNECT_CLOSE);
            raise(GED_SHOW_PROMPT, "ConnectFailed");
        } else if (!IsWaitingAckMsg()) {
            // The connection lives only while answers are outstanding.
            Disconnect();
        }
    }
    // Runs after the tick, so when the last awaited answer is handled in this frame, the
    // disconnect above has already zeroed both timers.
    UpdateConnectWaitTimer(dt);
}

void CNetworkManager::WaitForServer(int timeoutMs) {
    if (!IsWaitingAckMsg()) return;
    // Requests queued on an open connection go out in the next frame: nothing to wait for.
    if (m_networkState == NETWORK_CONNECTED && m_connector.unsend_bytes() > 0) return;
    if (IsConnectState()) m_connector.wait_ready(timeoutMs);
}

void CNetworkManager::UpdateConnectWaitTimer(float dt) {
    // The scheduler has scaled dt; undo that so the time-outs run in real seconds. At a
    // scale of 0 the scaled dt says nothing, so the director's real frame time is used.
    const float scale = eng::Director::shared()->scheduler()->timeScale();
    // A dt of 0.032 at scale 2 gives 0.016 real seconds. A negative, infinite or NaN scale falls
    // back to the director's frame time, as 0 does.
    const float elapsed =
        (scale > 0 && std::isfinite(scale)) ? dt / scale : eng::Director::shared()->lastDeltaTime();

    if (m_answerTimer > 0) {
        m_answerTimer -= elapsed;
        if (m_answerTimer <= 0) {
            // This also zeroes the show-connect timer, so the block below does not raise
            // GED_CONNECT_SHOW after a time-out.
            Disconnect();
            raise(GED_CONNECT_CLOSE);
            raise(GED_SHOW_PROMPT, "ConnectTimeOut");
        }
    }
    if (m_showConnectTimer > 0) {
        m_showConnectTimer -= elapsed;
        if (m_showConnectTimer <= 0) {
            m_showConnectTimer = 0;
            raise(GED_CONNECT_SHOW, "Connect");
        }
    }
}

void CNetworkManager::AppEnterBackground() {
    Disconnect();
    raise(GED_CONNECT_CLOSE, "Disconnect");
}

// ---------------------------------------------------------------------------
// The connector's callbacks

bool CNetworkManager::SendMessageCallBack(const PacketInterface* message, vyx_send_buffer& out) {
    return cc::encodeFrame(message, out);
}

void CNetworkManager::RejectFrame(const char* reason, int id, long long size, int maxSize) {
    int last[5];
    for (int i = 0; i < 5; ++i) {
        // Walks back from the newest entry and fills with -1: a log of 7, 9, 12 gives 12, 9, 7,
        // -1, -1. After a size mismatch in decoding, the rejected id itself comes first, as it was
        // logged before decoding.
        const int index = static_cast<int>(g_vRecvMsgLog.size()) - 1 - i;
        last[i] = index >= 0 ? g_vRecvMsgLog[index] : -1;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s, RecvMsgID = %d, Size = %lld, MaxSize = %d,  Last MsgID = %d, %d, %d, %d, %d",
                  reason, id, size, maxSize, last[0], last[1], last[2], last[3], last[4]);
    eng::messageBox(text, "Network RecvMessage Failed!");
    // The bad frame may still be in the incoming queue, so the receive loop must return after a
    // rejection; the next connect empties the queue.
    Disconnect();
    raise(GED_CONNECT_CLOSE);
}

bool CNetworkManager::RecvMessageCallBack(Connector& connector, vyx_recv_buffer& in) {
    CNetworkManager* self = SharedManager();
    PktFactoryManager* registry = PktFactoryManager::Instance();
    try {
        while (in.length() >= cc::kFrameHeaderSize) {
            uint8_t raw[cc::kFrameHeaderSize];
            // Only a peek: the header stays queued until the whole frame has arrived, and the next
            // tick reads it again.
            in.peek(raw, cc::kFrameHeaderSize);
            const cc::FrameHeader header = cc::decodeFrameHeader(raw);
            const int id = header.id;
            if (!registry->Chk(id)) {
                self->RejectFrame("Msg NoRegister!", id, 0, 0);
                return true;
            }
            // Computed in 64 bits so that a total of 5 becomes -7 and is rejected below; in
            // unsigned 32-bit arithmetic it would wrap to a huge size.
            const long long payload = static_cast<long long>(header.total) - cc::kFrameHeaderSize;
            const int maxSize = registry->GetPktMaxSize(id);
            // A total below the header's own size is as impossible as one above the maximum.
            if (payload < 0 || payload > maxSize) {
                self->RejectFrame("Msg MaxSize Error!", id, payload, maxSize);
                return true;
            }
            // The queue needs a capacity of at least total + 1. For a total of 3000 and a capacity
            // of 1024, resize gets 1977, the missing difference.
            if (in.length() < header.total) {
                // Several answers may be larger than the default block: make room for this
                // one (its size is bounded by its maximum) and wait for the rest.
                if (in.capacity - 1 < header.total) in.resize(header.total + 1 - in.capacity);
                return true;
            }
            ReceivedPacket message(registry->BuildPacket(id));
            if (!message) {
                self->RejectFrame("Build Failed!", id, payload, maxSize);
                return true;
            }
            g_vRecvMsgLog.push_back(id);
            in.skip(cc::kFrameHeaderSize);
            unsigned decoded;
            {
                PayloadLimit limit(in, static_cast<uint32_t>(payload));
                decoded = message->rcv(in);
            }
            // The decoder must use up exactly the payload. Otherwise the next loop pass would take
            // leftover payload bytes for a header.
            if (decoded != static_cast<unsigned>(payload)) {
                self->RejectFrame("Msg Size Error!", id, payload, maxSize);
                return true;
            }
            // The handler runs before its id is struck off, so a follow-up request it sends for
            // another answer is already awaited and keeps the connection open.
            const int result = message->handler(&connector);
            message.reset();
            self->RemoveAckMsg(id);
            // Frames behind this one stay queued. If the connection stays open, the next tick runs
            // this loop again even without new bytes.
            if (result == PKT_HANDLER_STOP) return true;
            if (result == PKT_HANDLER_DISCONNECT) {
                self->Disconnect();
                raise(GED_CONNECT_CLOSE);
                return true;
            }
        }
    } catch (...) {
        // No exception from decoding or handling leaves through tick(). Unwinding has already
        // destroyed the message and lifted the read limit at this point.
        eng::log("CNetworkManager: an exception ended the receive loop");
        self->Disconnect();
        raise(GED_CONNECT_CLOSE);
    }
    return true;
}
