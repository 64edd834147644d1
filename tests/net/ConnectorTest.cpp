/*
 * Drives Connector against real loopback sockets and checks its connection states, its send and
 * receive queues and its error texts. The usual order is connect(), then chk_connect() polled
 * until the attempt ends, then tick(), which moves queued bytes to the socket and hands arriving
 * ones to the receive callback. Messages become bytes in encodeText, and collect gathers what
 * arrives in g_received, which the fixture clears before a test. The polling loops carry a
 * deadline, so an attempt that stays pending fails its test instead of hanging it.
 */
#include "net/Connector.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Sockets.h"
#include "net/PacketInterface.h"
#include "net/SocketUtil.h"

namespace {

// A message that writes a fixed text; a text starting with '!' makes the encoder fail
// after writing it.
class TextMessage : public PacketInterface {
public:
    explicit TextMessage(std::string text) : text_(std::move(text)) {}
    unsigned rcv(vyx_recv_buffer&) override { return 0; }
    unsigned snd(vyx_send_buffer& out) const override {
        return out.commit(text_.data(), static_cast<uint32_t>(text_.size()));
    }
    int handler(Connector*) override { return 0; }
    int get_id() const override { return 1; }
    int get_size() const override { return static_cast<int>(text_.size()); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The cast holds only while the tests send nothing but TextMessage. The '!' is looked at after
// snd, so a failing message has already put its bytes into the queue; an empty text is fine, as
// its [0] is the zero terminator.
bool encodeText(const PacketInterface* message, vyx_send_buffer& out) {
    const unsigned written = message->snd(out);
    const auto* text = static_cast<const TextMessage*>(message);
    return written == unsigned(text->get_size()) && text->text()[0] != '!';
}

std::string g_received;
bool collect(Connector&, vyx_recv_buffer& in) {
    char chunk[256];
    // Drains the queue in chunks of up to 256 bytes: 600 waiting bytes go as 256, 256 and 88, and
    // a length of 0 ends the loop.
    while (uint32_t n = std::min<uint32_t>(in.length(), sizeof chunk)) {
        in.encapsulat(chunk, n);
        g_received.append(chunk, n);
    }
    return true;
}

const timeval kTimeout{10, 0};

// Generous bounds for what a loaded machine may take; a passing test never waits them out.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr int kPatienceMs = 10000;

// Polls chk_connect until the attempt has ended; returns its last result.
int waitForAttempt(Connector& connector, char* err = nullptr, size_t len = 0) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int result = 0;
    // 0 means still pending, so it is also what a timeout returns; callers expecting 1 or -1 then
    // fail.
    while ((result = connector.chk_connect(err, len)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}

// Ticks the connector until the condition holds; returns whether it did.
template <typename Condition>
bool tickUntil(Connector& connector, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        connector.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ConnectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        connector.set_callback(collect, encodeText);
    }
    Connector connector;
};

TEST_F(ConnectorTest, ConnectsSendsAndReceivesThroughTheQueues) {
    nettest::Listener server;
    ASSERT_EQ(connector.connect(nullptr, 0, "127.0.0.1", uint16_t(server.port), kTimeout), 0);
    // Only chk_connect moves the state on, so this holds however fast the attempt is.
    EXPECT_EQ(connector.state(), Connector::kConnecting);
    TextMessage hello("hello");
    EXPECT_EQ(connector.send_msg(&hello, false), 1) << "unchecked send waits in the queue";
    EXPECT_EQ(connector.unsend_bytes(), 5u);

    // The kernel completes the handshake by itself, so the server can accept before chk_connect
    // has noticed the connection; the five bytes stay queued until the tick below.
    const int peer = server.acceptOne(kPatienceMs);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(waitForAttempt(connector), 1);
    EXPECT_EQ(connector.chk_connect(nullptr, 0), 1) << "stays connected";
    EXPECT_EQ(connector.tick(), 0);
    EXPECT_EQ(connector.unsend_bytes(), 0u);

    ASSERT_TRUE(nettest::waitReadable(peer, kPatienceMs));
    char buffer[16] = {};
    EXPECT_EQ(recv(peer, buffer, sizeof buffer, 0), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");

    ASSERT_EQ(send(peer, "answer", 6, 0), 6);
    EXPECT_TRUE(tickUntil(connector, [] { return g_received.size() >= 6; }));
    EXPECT_EQ(g_received, "answer");
    close(peer);
}

TEST_F(ConnectorTest, BeforeTheAttemptEndsNothingTouchesTheSocket) {
    EXPECT_EQ(connector.tick(), -1) << "idle";
    nettest::FullListener held;  // drops the handshake: the attempt stays pending
    ASSERT_EQ(connector.connect(nullptr, 0, "127.0.0.1", uint16_t(held.port), kTimeout), 0);
    TextMessage hello("hello");
    // Repeated over some 50 ms so that a state change arriving late would show. The checked send
    // is refused without queueing anything, unlike the unchecked one in the test above.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(connector.tick(), -1);
        EXPECT_EQ(connector.chk_connect(nullptr, 0), 0);
        EXPECT_EQ(connector.socket(), -1);
        EXPECT_EQ(connector.send_msg(&hello, true), -1) << "checked send before the connection is up";
        EXPECT_EQ(connector.unsend_bytes(), 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(connector.state(), Connector::kConnecting);
}

TEST_F(ConnectorTest, FailedAttemptsReportTheirText) {
    const std::string unresolvable(100, 'x');  // a label too long to look up: fails locally
    struct Case {
        std::string host;
        uint16_t port;
        std::string text;
    };
    nettest::Listener closedLater;
    const uint16_t refusedPort = uint16_t(closedLater.port);
    // Binding and then closing yields a port where nobody listens, so connecting is refused. With
    // fd cleared, the listener no longer holds a number that the system may hand to another
    // socket.
    close(closedLater.fd);
    closedLater.fd = -1;
    const Case cases[] = {
        {unresolvable, 80, "can't resolve: " + unresolvable},
        {"127.0.0.1", refusedPort, "connect: Connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // A failed attempt leaves the state at kConnecting, so the second round also shows that a
        // new connect() is accepted without a disconnect() in between.
        ASSERT_EQ(connector.connect(nullptr, 0, c.host.c_str(), c.port, kTimeout), 0);
        char err[257] = "";
        EXPECT_EQ(waitForAttempt(connector, err, sizeof err), -1);
        EXPECT_EQ(std::string(err), c.text);
        EXPECT_EQ(connector.state(), Connector::kConnecting) << "the owner decides to disconnect";
        EXPECT_EQ(connector.tick(), -1);
    }
}

TEST_F(ConnectorTest, RefusesAMissingOrOverlongHostName) {
    char err[64] = "";
    EXPECT_EQ(connector.connect(err, sizeof err, nullptr, 1, kTimeout), -1);
    // 255 characters are still taken and 256 are refused. The accepted name only starts an
    // attempt, and that attempt then fails.
    const std::string longest(255, 'h');
    const std::string tooLong(256, 'h');
    EXPECT_EQ(connector.connect(err, sizeof err, tooLong.c_str(), 1, kTimeout), -1);
    EXPECT_STREQ(err, "host name too long");
    EXPECT_EQ(connector.state(), Connector::kIdle);
    EXPECT_EQ(connector.connect(err, sizeof err, longest.c_str(), 1, kTimeout), 0);
    EXPECT_EQ(waitForAttempt(connector), -1);
}

TEST_F(ConnectorTest, PeerCloseDisconnectsAndClearsBothQueues) {
    nettest::Listener server;
    ASSERT_EQ(connector.connect(nullptr, 0, "127.0.0.1", uint16_t(server.port), kTimeout), 0);
    const int peer = server.acceptOne(kPatienceMs);
    ASSERT_EQ(waitForAttempt(connector), 1);
    // Half a frame arrives, then the server closes.
    ASSERT_EQ(send(peer, "half", 4, 0), 4);
    close(peer);
    connector.set_callback(nullptr, encodeText);  // keep the half frame in the queue
    TextMessage late("late");
    // This message may leave with a tick or still be queued when the close is noticed; the send
    // queue must end up empty either way.
    connector.send_msg(&late, false);
    EXPECT_TRUE(tickUntil(connector, [&] { return connector.state() != Connector::kConnected; }));
    EXPECT_EQ(connector.state(), Connector::kIdle);
    EXPECT_EQ(connector.unsend_bytes(), 0u);
    EXPECT_EQ(connector.recv_buffer()->length(), 0u);
    EXPECT_EQ(connector.tick(), -1);
}

TEST_F(ConnectorTest, ASupersededAttemptNeverBecomesTheConnection) {
    nettest::Listener first;
    nettest::Listener second;
    ASSERT_EQ(connector.connect(nullptr, 0, "127.0.0.1", uint16_t(first.port), kTimeout), 0);
    // The second connect() comes before the first attempt has been polled, so the first may
    // already be connected at the server's end when it is replaced.
    ASSERT_EQ(connector.connect(nullptr, 0, "127.0.0.1", uint16_t(second.port), kTimeout), 0);
    const int secondPeer = second.acceptOne(kPatienceMs);
    ASSERT_GE(secondPeer, 0);
    ASSERT_EQ(waitForAttempt(connector), 1);

    // Whatever the first attempt made is closed by the client: its server sees the end.
    const int firstPeer = first.acceptOne(kPatienceMs);
    ASSERT_GE(firstPeer, 0);
    ASSERT_TRUE(nettest::waitReadable(firstPeer, kPatienceMs));
    char byte;
    EXPECT_EQ(recv(firstPeer, &byte, 1, 0), 0);

    TextMessage hello("to-second");
    EXPECT_EQ(connector.send_msg(&hello, true), 1);
    connector.tick();
    ASSERT_TRUE(nettest::waitReadable(secondPeer, kPatienceMs));
    char buffer[16] = {};
    EXPECT_EQ(recv(secondPeer, buffer, sizeof buffer, 0), 9);
    close(firstPeer);
    close(secondPeer);
}

TEST_F(ConnectorTest, AFailedEncodeLeavesTheQueueAsItWas) {
    TextMessage good("ok");
    TextMessage bad("!bad");
    EXPECT_EQ(connector.send_msg(nullptr, false), -1);
    EXPECT_EQ(connector.send_msg(&good, false), 1);
    // The bad message appends its 4 bytes before the encoder fails, and send_msg takes them back:
    // the queue stays at the 2 bytes of "ok", and the 3 raw bytes then make it 5. The 0 sets this
    // case apart from -1, which stands for a missing message or send callback.
    EXPECT_EQ(connector.send_msg(&bad, false), 0);
    EXPECT_EQ(connector.unsend_bytes(), 2u);
    EXPECT_EQ(connector.send_raw(nullptr, 3), -1);
    EXPECT_EQ(connector.send_raw("abc", 0), 0);
    EXPECT_EQ(connector.send_raw("abc", 3), 3);
    EXPECT_EQ(connector.unsend_bytes(), 5u);
    connector.set_callback(collect, nullptr);
    EXPECT_EQ(connector.send_msg(&good, false), -1) << "no send callback";
}

TEST_F(ConnectorTest, DisconnectDoesNotWaitForAPeerThatStoppedReading) {
    nettest::Listener server;
    ASSERT_EQ(connector.connect(nullptr, 0, "127.0.0.1", uint16_t(server.port), kTimeout), 0);
    const int peer = server.acceptOne(kPatienceMs);
    ASSERT_EQ(waitForAttempt(connector), 1);
    const std::string block(60000, 'b');
    // The peer never reads, so its window and the kernel's buffers fill up until a tick can no
    // longer empty the queue. The loop stops once a whole block's worth is left over, or after 200
    // rounds, about 12 MB.
    for (int i = 0; i < 200 && connector.unsend_bytes() < 60000; ++i) {
        connector.send_raw(block.data(), uint32_t(block.size()));
        connector.tick();
    }
    ASSERT_GT(connector.unsend_bytes(), 0u) << "the peer's window must be full";
    // disconnect() runs on its own thread so that the test can time the wait. The future's
    // destructor joins that thread at the end of the test, after peer is closed.
    auto closing = std::async(std::launch::async, [&] { connector.disconnect(); });
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    close(peer);
}

TEST(ConnectorAccessors, ReportZeroOnceTheQueuesAreGone) {
    Connector connector;
    EXPECT_EQ(connector.max_sendbuf(), 32768u);
    EXPECT_EQ(connector.max_recvbuf(), 32768u);
    EXPECT_EQ(connector.unused_sendbuf(), 32768u);
    // reset() drops both queues, after which the accessors answer 0 and even an unchecked send is
    // refused, where an idle connector with queues would accept it.
    connector.reset();
    EXPECT_EQ(connector.max_sendbuf(), 0u);
    EXPECT_EQ(connector.unused_recvbuf(), 0u);
    EXPECT_EQ(connector.unsend_bytes(), 0u);
    TextMessage hello("x");
    EXPECT_EQ(connector.send_msg(&hello, false), -1);
}

TEST(SocketFunctions, BlockingAndNonBlockingConnects) {
    nettest::Listener server;
    char err[128] = "";
    const int blocking = vyxTcpConnect(err, sizeof err, "localhost", server.port);
    ASSERT_GE(blocking, 0) << err;
    const int nonBlocking = vyxTcpNonBlockConnect(err, sizeof err, "127.0.0.1", server.port);
    ASSERT_GE(nonBlocking, 0) << err;
    linger setting{};
    socklen_t size = sizeof setting;
    getsockopt(blocking, SOL_SOCKET, SO_LINGER, &setting, &size);
    EXPECT_EQ(setting.l_onoff, 1);
    EXPECT_EQ(setting.l_linger, 1000);
    close(blocking);
    close(nonBlocking);
    // Descriptor -1 makes the system calls fail with EBADF, which shows that the error text names
    // the failing call and appends the system's message.
    EXPECT_EQ(vyxNonBlock(err, sizeof err, -1), -1);
    EXPECT_EQ(std::string(err), "fcntl(F_GETFL): Bad file descriptor");
    EXPECT_EQ(vyxTcpLinger(err, sizeof err, -1, 5), -1);
    EXPECT_EQ(std::string(err), "setsockopt SO_LINGER: Bad file descriptor");
}

TEST(SocketFunctions, IoInnerLogPrefixesProcessThreadAndTime) {
    testing::internal::CaptureStdout();
    ioInnerLog("ERR:%s %d", "connect", 111);
    const std::string line = testing::internal::GetCapturedStdout();
    const std::string pid = "[" + std::to_string(getpid()) + "] [";
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(line.rfind(pid, 0), 0u) << line;
    EXPECT_NE(line.find("] "), std::string::npos);
    const std::string ending = " ERR:connect 111\n";
    // Must be fatal: on a shorter line the subtraction below would wrap around.
    ASSERT_GT(line.size(), ending.size());
    EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
}

}  // namespace
