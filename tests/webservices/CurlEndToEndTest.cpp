// The statistics service over the libcurl transport against a loopback platform
// information server (Python's http.server on 127.0.0.1).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "WebServicesFixture.h"
#include "engine/backend/curl/CurlTransport.h"

namespace webtest {
namespace {

// Runs the Python server as a child process for as long as the object lives. The port stays 0 if
// the server could not be started, so callers check port() before using it.
class LoopbackPlatformServer {
public:
    explicit LoopbackPlatformServer(const std::string& document) {
        // The pipe carries the child's standard output, on which the server reports its port
        // number.
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            const std::string script = std::string(CARDCORE_SOURCE_DIR) + "/tests/webservices/platform_info_server.py";
            execlp("python3", "python3", script.c_str(), document.c_str(), static_cast<char*>(nullptr));
            // Reached when execlp fails. _exit ends the child at once; returning would let a
            // second copy of the test program run on.
            _exit(127);
        }
        // The parent must close its own writing end. Otherwise a child that dies early would never
        // cause an end of file, and the read below would wait forever.
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        if (in && std::fscanf(in, "%d", &port_) != 1) port_ = 0;
        if (in) std::fclose(in);
    }
    ~LoopbackPlatformServer() {
        // The check matters because kill with a pid of -1 signals every process the user may
        // signal. waitpid then collects the child so that no zombie is left.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

class CurlEndToEndTest : public WebServicesFixture {
protected:
    void configureServices(eng::Services& services) override {
        curl.setTimeouts(5, 10);
        services.http = &curl;
    }
    // A member of the fixture because the services keep its address, so it must outlive their use
    // of it.
    eng::CurlTransport curl;
};

TEST_F(CurlEndToEndTest, ThePlatformDocumentArrivesOverHttp) {
    LoopbackPlatformServer server(std::string(CARDCORE_TEST_DATA) + "/webservices/platform_info.xml");
    // Ends the test here when there is no server, before an address with port 0 is built.
    ASSERT_GT(server.port(), 0) << "python3 http.server did not start";
    BasePlatform::sharedPlatform()->SetPlatformServerAddress("http://127.0.0.1:" + std::to_string(server.port()) +
                                                             "/info.aspx?game=50");
    statistics()->cRequestPlatformServerInfo();
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_SHOW RequestServerAddress", "GED_CONNECT_CLOSE RequestServerAddress",
                                    "GED_REQUEST_SERVERADDRESS_SUCCEED"}));
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Guide"), "http://web.test/guide");
    ASSERT_NE(player()->GetGameServerInfoByIndex(0), nullptr);
    EXPECT_EQ(player()->GetGameServerInfoByIndex(0)->name, "Dawn & Dusk");

    // A path the server does not know: the transfer fails and the stored data stay.
    BasePlatform::sharedPlatform()->SetPlatformServerAddress("http://127.0.0.1:" + std::to_string(server.port()) +
                                                             "/missing?game=50");
    statistics()->cRequestPlatformServerInfo();
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_SHOW RequestServerAddress", "GED_CONNECT_CLOSE RequestServerAddress",
                                    "GED_SHOW_PROMPT ConnectFailed"}));
    // The value from the first answer is still there, so a failed request does not empty what was
    // stored.
    EXPECT_EQ(statistics()->cGetGameUrlByKey("Guide"), "http://web.test/guide");
}

}  // namespace
}  // namespace webtest
