// Starts loopback_server.py for one test and stops it when the object goes: the server
// prints its port, and exits once its standard input closes.
#pragma once

#include <string>
#include <sys/types.h>

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;

    // A loopback port on which nothing listens (bound once, then closed).
    static int closedPort();

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};
