// Starts account_server.py for one test and stops it when the object goes: the server
// prints its port and exits once its standard input closes.
#pragma once

#include <sys/types.h>

#include <string>

class AccountServer {
public:
    AccountServer();
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    bool started() const { return port_ > 0; }
    // The account service's base address: "http://127.0.0.1:PORT/account".
    std::string base() const;
    // The raw path of the last account request the server saw.
    std::string lastPath() const;

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};
