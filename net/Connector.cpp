/*
 * Opens a TCP connection on a detached thread and then lets tick() move bytes without waiting.
 * connect() empties both queues and hands a shared ConnectRequest to connect_call; chk_connect()
 * reads its status and takes the socket over once the attempt has succeeded. From then on tick()
 * runs select with a zero time-out, sends, receives and calls the receive callback, in that order.
 * The two threads share the record under its lock, while the queues, the descriptor sets and
 * state_ stay on the caller's side. A failed transfer drops the connection, which the following
 * tick() reports as -1.
 */
#include "net/Connector.h"

#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "net/SocketUtil.h"

// One connect attempt, shared by the connector and the attempt's thread. The thread writes
// only the socket, the error text and the status, under the lock. A connector that moves on
// (a new attempt, a disconnect) abandons the record: the thread then closes what it made.
struct ConnectRequest {
    std::mutex lock;
    bool threadCreated = false;
    bool abandoned = false;
    // Whoever takes a descriptor from here owns it and writes -1 back: chk_connect moves it to
    // socket_, abandon_request closes it.
    int socket = -1;
    char host[Connector::kHostCapacity] = {};
    uint16_t port = 0;
    timeval timeout{};
    char error[256] = {};
    int status = 0;  // 0 running, 1 connected, -1 failed
};

namespace {

constexpr const char* kConnectThreadName = "void* connect_call(void*)";

void copyText(char* target, size_t len, const char* text) {
    if (!target || len == 0) return;
    std::snprintf(target, len, "%s", text);
}

// The argument is a heap-allocated shared_ptr that the thread moves from and deletes. The thread
// thus holds its own reference, and the record stays valid even if the connector is destroyed
// during the attempt.
void* connect_call(void* argument) {
    std::shared_ptr<ConnectRequest> request(
        std::move(*static_cast<std::shared_ptr<ConnectRequest>*>(argument)));
    delete static_cast<std::shared_ptr<ConnectRequest>*>(argument);

    {
        std::lock_guard<std::mutex> guard(request->lock);
        if (request->socket != -1) {
            copyText(request->error, sizeof request->error, "close previes socket handle!");
            request->status = -1;
            return nullptr;
        }
    }

    // host and port were written before the thread started and never change.
    char error[256] = "";
    // Runs without the lock, so chk_connect and disconnect on the other side do not wait for the
    // connect to finish.
    int fd = vyxTcpConnect(error, sizeof error, request->host, request->port);
    const int connectErrno = errno;
    if (fd == -1) {
        if (s_open_ioevent_log == 1) {
            ioInnerLog("ERR:%s %d %s IP:%s %d\n", kConnectThreadName, connectErrno, error,
                       request->host, request->port);
        }
        std::lock_guard<std::mutex> guard(request->lock);
        copyText(request->error, sizeof request->error, error);
        request->status = -1;
        return nullptr;
    }
    if (vyxNonBlock(error, sizeof error, fd) == -1) {
        const int nonBlockErrno = errno;
        ::close(fd);
        if (s_open_ioevent_log == 1) {
            ioInnerLog("ERR:%s %d %s\n", kConnectThreadName, nonBlockErrno, error);
        }
        std::lock_guard<std::mutex> guard(request->lock);
        request->socket = -1;
        copyText(request->error, sizeof request->error, std::strerror(nonBlockErrno));
        request->status = -1;
        return nullptr;
    }

    std::lock_guard<std::mutex> guard(request->lock);
    // Checked under the lock that abandon_request also takes, so the descriptor has one owner:
    // either the flag is seen here, or the socket is already in the record and abandon_request
    // closes it.
    if (request->abandoned) {
        ::close(fd);
        return nullptr;
    }
    request->socket = fd;
    request->error[0] = '\0';
    request->status = 1;
    return nullptr;
}

}  // namespace

Connector::Connector() {
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        out_ = std::make_unique<vyx_send_buffer>(vyx_ring_buffer::kDefaultCapacity,
                                                 vyx_ring_buffer::kDefaultMaxSize);
    } catch (...) {
        throw "new OutBuffer object failed!";
    }
    try {
        in_ = std::make_unique<vyx_recv_buffer>(vyx_ring_buffer::kDefaultCapacity,
                                                vyx_ring_buffer::kDefaultMaxSize);
    } catch (...) {
        out_.reset();
        throw "new InBuffer object failed!";
    }
    fds_.reset(new (std::nothrow) FdSetGroup);
    if (!fds_) {
        out_.reset();
        in_.reset();
        throw "new fd_setGroup failed!";
    }
    FD_ZERO(&fds_->read);
    FD_ZERO(&fds_->write);
    FD_ZERO(&fds_->except);
    request_ = std::make_shared<ConnectRequest>();
}

Connector::~Connector() { reset(); }

void Connector::set_callback(RecvCallback receive, SendCallback send) {
    receive_ = receive;
    send_ = send;
}

// Replaces any earlier attempt or connection. Both queues are emptied, so messages must be queued
// after this call; they may be queued while the attempt still runs. A null host returns -1 without
// a text.
int Connector::connect(char* err, size_t len, const char* host, uint16_t port,
                       const timeval& timeout) {
    disconnect();
    if (!host) return -1;
    // The comparison leaves room for the terminator: 255 characters fit the 256-byte field, while
    // 256 are refused instead of being cut to a different name.
    if (std::strlen(host) >= kHostCapacity) {
        copyText(err, len, "host name too long");
        return -1;
    }
    if (!out_ || !in_) return -1;

    auto request = std::make_shared<ConnectRequest>();
    copyText(request->host, sizeof request->host, host);
    request->port = port;
    request->timeout = timeout;
    out_->clear();
    // A frame larger than the default block may have grown the incoming queue last time.
    if (in_->capacity != vyx_ring_buffer::kDefaultCapacity) in_->initsize();
    in_->clear();
    in_->clear_read_limit();
    request_ = request;
    state_ = kConnecting;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto* handed = new std::shared_ptr<ConnectRequest>(request);
    pthread_t thread;
    const int failure = pthread_create(&thread, &attributes, connect_call, handed);
    pthread_attr_destroy(&attributes);
    if (failure != 0) {
        // The thread would have deleted this pointer, but it did not start, so it is freed here.
        delete handed;
        request->status = -1;
        state_ = kIdle;
        copyText(err, len, std::strerror(failure));
        return -1;
    }
    request->threadCreated = true;
    return 0;
}

// Not a pure query: the first call that finds status 1 moves the socket to socket_ and sets
// kConnected. Later calls return 1 without looking at the record.
int Connector::chk_connect(char* err, size_t len) {
    if (state_ == kIdle) return -1;
    if (state_ == kConnected) return 1;
    if (!request_ || !request_->threadCreated) {
        state_ = kIdle;
        return -1;
    }
    std::lock_guard<std::mutex> guard(request_->lock);
    switch (request_->status) {
        case 0:
            return 0;
        case 1:
            socket_ = request_->socket;
            request_->socket = -1;
            state_ = kConnected;
            request_->status = -1;
            request_->error[0] = '\0';
            return 1;
        // state_ and the text stay as they are, so repeated calls return the same error until
        // connect() or disconnect().
        default:
            copyText(err, len, request_->error);
            return -1;
    }
}

// The callback runs even when no new bytes came in, so frames left in the queue get another turn.
// If a step drops the connection, state_ turns idle, the later socket steps skip themselves and
// this call still returns 0; the next one returns -1.
int Connector::tick() {
    if (chk_connect(nullptr, 0) != 1) return -1;
    proc_select();
    proc_excep();
    proc_send();
    proc_recv();
    proc_command();
    return 0;
}

void Connector::wait_ready(int timeoutMs) {
    if (state_ == kConnected) {
        if (socket_ < 0) return;
        pollfd readable{socket_, POLLIN, 0};
        poll(&readable, 1, timeoutMs);
        return;
    }
    if (state_ != kConnecting || !request_) return;
    // The attempt's thread only writes its status; looking at it here takes nothing over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(request_->lock);
            if (request_->status != 0) return;
        }
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Connector::proc_select() {
    FD_ZERO(&fds_->read);
    FD_ZERO(&fds_->write);
    FD_ZERO(&fds_->except);
    if (socket_ < 0) return;
    // A descriptor past the fd_set's size cannot be polled without writing past the sets.
    if (socket_ >= FD_SETSIZE) {
        drop_connection();
        return;
    }
    FD_SET(socket_, &fds_->read);
    FD_SET(socket_, &fds_->write);
    FD_SET(socket_, &fds_->except);
    timeval zero{0, 0};
    // select wants the highest descriptor plus one, 8 for socket 7. After an error the sets are
    // unspecified, so they are cleared before the FD_ISSET tests in the later steps.
    if (select(socket_ + 1, &fds_->read, &fds_->write, &fds_->except, &zero) <= 0) {
        FD_ZERO(&fds_->read);
        FD_ZERO(&fds_->write);
        FD_ZERO(&fds_->except);
    }
}

void Connector::proc_excep() {
    if (state_ == kConnected && socket_ >= 0 && FD_ISSET(socket_, &fds_->except)) {
        drop_connection();
    }
}

void Connector::proc_send() {
    if (state_ == kConnected && socket_ >= 0 && FD_ISSET(socket_, &fds_->write)) {
        if (out_->transmit(socket_) < 0) drop_connection();
    }
}

void Connector::proc_recv() {
    if (state_ == kConnected && socket_ >= 0 && FD_ISSET(socket_, &fds_->read)) {
        if (in_->recive(socket_) < 0) drop_connection();
    }
}

void Connector::proc_command() {
    if (receive_ && in_) receive_(*this, *in_);
}

int Connector::send_msg(const PacketInterface* message, bool check) {
    if (!message || !out_ || !send_) return -1;
    if (check && chk_connect(nullptr, 0) != 1) return -1;
    const uint32_t before = out_->length();
    if (send_(message, *out_)) return 1;
    // Removes the partial frame: with 40 bytes queued before and 20 appended by the failed encode,
    // the length returns to 40 and the frames queued earlier stay intact.
    out_->truncate(before);
    return 0;
}

int Connector::send_raw(const void* bytes, uint32_t n) {
    if (n == 0) return 0;
    if (!bytes || !out_) return -1;
    return static_cast<int>(out_->commit(bytes, n));
}

// Unlike disconnect(), this also empties the queues: a partial frame from a broken stream cannot
// be continued on another connection.
void Connector::drop_connection() {
    disconnect();
    if (out_) out_->clear();
    if (in_) in_->clear();
}

void Connector::abandon_request() {
    if (!request_) return;
    std::lock_guard<std::mutex> guard(request_->lock);
    request_->abandoned = true;
    // An attempt that succeeded but was not yet picked up by chk_connect has its socket here, and
    // the thread no longer closes it.
    if (request_->socket != -1) {
        ::close(request_->socket);
        request_->socket = -1;
    }
}

void Connector::disconnect() {
    state_ = kIdle;
    abandon_request();
    if (socket_ != -1) {
        if (fds_ && socket_ < FD_SETSIZE) {
            FD_CLR(socket_, &fds_->read);
            FD_CLR(socket_, &fds_->write);
            FD_CLR(socket_, &fds_->except);
        }
        ::shutdown(socket_, SHUT_RDWR);
        // The socket lingers 1000 s: closing it with unsent bytes would block this thread
        // until the peer took them. Linger off, the kernel still delivers them afterwards.
        vyxTcpLinger(nullptr, 0, socket_, 0);
        ::close(socket_);
        socket_ = -1;
    }
}

// Final for this object: no method makes the queues again, so a later connect() returns -1.
void Connector::reset() {
    disconnect();
    out_.reset();
    in_.reset();
    fds_.reset();
    request_.reset();
}

// The five getters return 0 after reset(). With a capacity of 4096 and 1000 bytes queued, the
// unused space is 3096.
uint32_t Connector::unsend_bytes() const { return out_ ? out_->length() : 0; }
uint32_t Connector::unused_sendbuf() const { return out_ ? out_->capacity - out_->length() : 0; }
uint32_t Connector::unused_recvbuf() const { return in_ ? in_->capacity - in_->length() : 0; }
uint32_t Connector::max_sendbuf() const { return out_ ? out_->capacity : 0; }
uint32_t Connector::max_recvbuf() const { return in_ ? in_->capacity : 0; }
