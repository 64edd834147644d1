// Socket fixtures for the network tests: a connected pair of non-blocking stream sockets
// (Unix or loopback TCP) and a loopback listener on an ephemeral port.
#pragma once

#include <string>

namespace nettest {

struct SocketPair {
    int local = -1;   // the side the code under test uses
    int remote = -1;  // the side the test plays the server on
    SocketPair() = default;
    SocketPair(SocketPair&& other) noexcept : local(other.local), remote(other.remote) {
        other.local = other.remote = -1;
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
    ~SocketPair();
    void closeRemote();
    // Makes the remote side's close send a reset instead of an orderly close (TCP only).
    void resetRemote();
    // Writes all bytes to the remote side (blocking until done).
    void sendRemote(const std::string& bytes);
    // Reads whatever is available on the remote side right now.
    std::string drainRemote();
};

// A Unix-domain stream pair, both sides non-blocking.
SocketPair makeUnixPair();
// A loopback TCP pair, both sides non-blocking; needed where a reset must be seen.
SocketPair makeTcpPair();

// A listening loopback socket on an ephemeral port.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener();
    ~Listener();
    // Accepts one connection, waiting up to timeoutMs; -1 when none came.
    int acceptOne(int timeoutMs);
};

// A loopback listener whose accept queue is full: the kernel drops every new handshake to
// it, so a connect attempt to its port stays pending for as long as it lives.
struct FullListener : Listener {
    int filler = -1;  // the connection that fills the queue
    FullListener();
    ~FullListener();
};

// Waits until fd is readable, at most timeoutMs.
bool waitReadable(int fd, int timeoutMs);

}  // namespace nettest
