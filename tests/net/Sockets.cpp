/*
 * Provides the sockets the network tests talk through, with failures in setting them up thrown as
 * exceptions. Pairs are connected first and made non-blocking afterwards, and each object closes
 * the descriptors it still holds, with -1 standing for none. The TCP pair is built from a
 * temporary listener, and the full listener builds on the ordinary one by shrinking its queue and
 * occupying it.
 */
#include "Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace nettest {
namespace {

// Reads the flags first so that the other ones are kept.
void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

SocketPair::~SocketPair() {
    if (local >= 0) close(local);
    if (remote >= 0) close(remote);
}

// Marking the side as closed keeps the destructor from closing a descriptor number that may have
// been reused since.
void SocketPair::closeRemote() {
    if (remote >= 0) close(remote);
    remote = -1;
}

void SocketPair::resetRemote() {
    // Lingering switched on with a time of 0 makes close drop the connection with a reset. The
    // option must be set before the close.
    linger hard{1, 0};
    setsockopt(remote, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    closeRemote();
}

void SocketPair::sendRemote(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would end the test process.
        ssize_t n = ::send(remote, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{remote, POLLOUT, 0};
            // The result is not needed: after a time-out the loop simply tries to send again.
            poll(&p, 1, 1000);
        } else {
            throw std::runtime_error("sendRemote failed");
        }
    }
}

std::string SocketPair::drainRemote() {
    std::string out;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::recv(remote, chunk, sizeof chunk, 0);
        // An empty queue, an orderly close and an error all end the loop, so the caller cannot
        // tell them apart from the returned bytes.
        if (n <= 0) break;
        out.append(chunk, static_cast<size_t>(n));
    }
    return out;
}

SocketPair makeUnixPair() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) throw std::runtime_error("socketpair");
    setNonBlocking(fds[0]);
    setNonBlocking(fds[1]);
    SocketPair pair;
    pair.local = fds[0];
    pair.remote = fds[1];
    return pair;
}

SocketPair makeTcpPair() {
    Listener listener;
    SocketPair pair;
    pair.local = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(listener.port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This blocking connect can finish before accept is called, since the kernel completes the
    // handshake for a connection in the backlog.
    if (connect(pair.local, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        throw std::runtime_error("connect");
    }
    pair.remote = listener.acceptOne(2000);
    if (pair.remote < 0) throw std::runtime_error("accept");
    setNonBlocking(pair.local);
    setNonBlocking(pair.remote);
    return pair;
}

Listener::Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
        throw std::runtime_error("listen");
    }
    // The bind above used port 0, which lets the kernel choose a free one; getsockname tells
    // which.
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
}

Listener::~Listener() {
    if (fd >= 0) close(fd);
}

// Waiting first bounds the call, as accept on this blocking socket could otherwise wait forever.
int Listener::acceptOne(int timeoutMs) {
    if (!waitReadable(fd, timeoutMs)) return -1;
    return accept(fd, nullptr, nullptr);
}

FullListener::FullListener() {
    // A backlog of 0 leaves room for one connection; once it waits in the queue, the
    // queue is full.
    if (listen(fd, 0) != 0) throw std::runtime_error("listen");
    // The base constructor has already bound the socket and listened with a backlog of 8; the
    // second listen call only lowers that. The filler is kept open so that its place stays taken.
    filler = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        throw std::runtime_error("connect");
    }
    // A listening socket polls readable once a connection waits in its accept queue (the
    // length the kernel also reports through TCP_INFO, which qemu-user does not pass on).
    if (!waitReadable(fd, 10000)) throw std::runtime_error("accept queue not filled");
}

FullListener::~FullListener() {
    if (filler >= 0) close(filler);
}

// An error or hang-up also makes poll return 1, so true means that a read will not block, not that
// data is there.
bool waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) == 1;
}

}  // namespace nettest
