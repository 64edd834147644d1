// Runs loopback_server.py, the HTTP server of the request tests, for one test (see
// tests/support/ServerProcess.h).
#pragma once

#include "tests/support/ServerProcess.h"

class LoopbackServer : public testsupport::ServerProcess {
public:
    LoopbackServer() : ServerProcess("tests/threadpool/loopback_server.py") {}

    // A loopback port on which nothing listens (bound once, then closed).
    static int closedPort();
};
