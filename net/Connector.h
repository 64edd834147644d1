// The network library's TCP client connection. A connect thread resolves and connects so the
// render thread never blocks; afterwards tick() polls the socket without waiting, moves bytes
// between the socket and the two queues and hands the incoming queue to the receive callback.
#pragma once

#include <sys/select.h>
#include <sys/time.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/VyxBuffer.h"

class PacketInterface;
struct ConnectRequest;

class Connector {
public:
    // Decodes and dispatches the complete frames in the incoming queue.
    using RecvCallback = bool (*)(Connector& connector, vyx_recv_buffer& in);
    // Frames and encodes one message into the outgoing queue.
    using SendCallback = bool (*)(const PacketInterface* message, vyx_send_buffer& out);

    enum State { kIdle = 0, kConnecting = 1, kConnected = 2 };
    static constexpr size_t kHostCapacity = 256;

    // Ignores SIGHUP and SIGPIPE for the process (writes to a closed socket then fail with
    // an error instead of ending the process). Throws a text when a part cannot be made.
    Connector();
    ~Connector();
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;

    void set_callback(RecvCallback receive, SendCallback send);

    // Starts a connect attempt on its own thread. Returns 0, or -1 (with a text in err) for
    // a missing or too long host name or when the thread cannot be started.
    int connect(char* err, size_t len, const char* host, uint16_t port, const timeval& timeout);

    // 1 connected, 0 still connecting, -1 idle or failed (the attempt's text goes to err).
    int chk_connect(char* err, size_t len);

    // One poll of the connection: send, receive, run the receive callback. -1 when not
    // connected.
    int tick();

    // Blocks until the next tick has news, at most timeoutMs: while connecting, until the
    // attempt has ended; when connected, until bytes can be read or the peer has closed.
    // Returns at once when idle.
    void wait_ready(int timeoutMs);

    // The send callback's result as 1 or 0; -1 when the message, the queue or the callback
    // is missing, or when check is set and the connection is not up. A failed encode leaves
    // the outgoing queue as it was.
    int send_msg(const PacketInterface* message, bool check);
    int send_raw(const void* bytes, uint32_t n);

    void disconnect();
    void reset();

    void proc_select();
    void proc_excep();
    void proc_send();
    void proc_recv();
    void proc_command();

    uint32_t unsend_bytes() const;
    uint32_t unused_sendbuf() const;
    uint32_t unused_recvbuf() const;
    uint32_t max_sendbuf() const;
    uint32_t max_recvbuf() const;

    int state() const { return state_; }
    int socket() const { return socket_; }
    vyx_send_buffer* send_buffer() { return out_.get(); }
    vyx_recv_buffer* recv_buffer() { return in_.get(); }

private:
    struct FdSetGroup {
        fd_set read, write, except;
    };

    void drop_connection();
    void abandon_request();

    int socket_ = -1;
    std::unique_ptr<vyx_send_buffer> out_;
    std::unique_ptr<vyx_recv_buffer> in_;
    std::unique_ptr<FdSetGroup> fds_;
    int state_ = kIdle;
    RecvCallback receive_ = nullptr;
    SendCallback send_ = nullptr;
    std::shared_ptr<ConnectRequest> request_;
};
