// Runs account_server.py, the stand-in account service, for one test (see
// tests/support/ServerProcess.h).
#pragma once

#include <string>

#include "tests/support/ServerProcess.h"

class AccountServer : public testsupport::ServerProcess {
public:
    AccountServer() : ServerProcess("tests/platform/account_server.py") {}

    // The account service's base address: "http://127.0.0.1:PORT/account".
    std::string base() const { return url("/account"); }
    // The raw path of the last account request the server saw.
    std::string lastPath() const;
};
