/*
 * Exercises the network manager from both ends: by putting hand-built frames straight into the
 * connector's receive queue, and by connecting to real loopback sockets. Each test starts from the
 * fixture, which fills the message registry, installs two recording handlers and has every event
 * recorded. A received frame runs through the receive loop, is decoded and reaches a handler,
 * whose result decides what happens to the connection. The outcome is read back from the recorded
 * values, the message boxes, the bytes left in the queue and the delivered events. Events are
 * queued, so they show up only after the event system has processed its commands, either through
 * the fixture's helper or through a scheduled frame.
 */
#include "net/NetworkManager.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Sockets.h"
#include "TestMessages.h"
#include "app/NativeInit.h"
#include "engine/base/ByteOrder.h"
#include "engine/core/Director.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "events/GameEventTable.h"
#include "net/AnswerTable.h"
#include "net/Frame.h"
#include "net/PktFactoryManager.h"
#include "tests/support/EventLog.h"

namespace {

using namespace nettest;

// Every delivered event as "NAME arg1 arg2 ...".
using testsupport::g_events;

// What the scalars handler saw, and what it answers: the flag is the handler's result,
// 3 makes it throw.
std::vector<int> g_handledGolds;
// The value is recorded before the throw, so a frame whose handler fails still counts as handled.
// The flag travels inside the message, which lets a test choose the handler's result from the
// sending side.
int handleScalars(PktSC_TestScalars* message, Connector*) {
    g_handledGolds.push_back(message->golds);
    if (message->flag == 3) throw std::runtime_error("handler failed");
    return message->flag;
}
// Records the decoded length rather than the contents; a 40000-byte blob shows up as 40000 in the
// same list the scalars handler fills.
int handleLarge(PktSC_TestLarge* message, Connector*) {
    g_handledGolds.push_back(message->blob.length);
    return 0;
}

// Builds a 12-byte header of three little-endian words (version, total size, id) followed by the
// payload. The total counts the header too: 5 payload bytes give 17. Passing a total of 0 or more
// writes that number instead of the true one, so 8 announces a payload of 8 - 12 = -4 bytes.
std::string frameBytes(int id, const std::string& payload, long long total = -1) {
    if (total < 0) total = static_cast<long long>(payload.size()) + 12;
    std::string bytes(12, '\0');
    const uint32_t words[3] = {cc::kFrameVersion, static_cast<uint32_t>(total),
                               static_cast<uint32_t>(id)};
    // Word w lands at byte offset w * 4, that is at 0, 4 and 8. Storing byte by byte keeps the
    // layout the same whatever the host's byte order.
    for (int w = 0; w < 3; ++w) eng::storeLittleEndian(words[w], reinterpret_cast<uint8_t*>(bytes.data()) + w * 4);
    return bytes + payload;
}

// Encodes through the message's own snd, so the payload follows the real field layout and tests
// can cut or extend it to make a malformed one.
std::string scalarsPayload(int golds, uint8_t handlerResult = 0) {
    PktSC_TestScalars message;
    message.golds = golds;
    message.flag = handlerResult;
    vyx_send_buffer out(64, 1024);
    message.snd(out);
    return std::string(reinterpret_cast<char*>(out.data), out.length());
}

// The event system, manager, registry, handler pointers and received-id log are global, so SetUp
// and TearDown have to bring them back to a known state around each test.
class NetworkManagerTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        g_handledGolds.clear();
        events = CGameEventSystem::SharedManager();
        events->Init();
        testsupport::recordEveryEvent(events);
        // The registry is set up before any factory is added. The tests rely on 151 being outside
        // its range and on 13 having no factory.
        registry->init(0, 151);
        // The registry is given the addresses of these factories, so they are static and stay
        // valid after SetUp returns. Later tests register the same objects again.
        static PktSC_TestScalarsIPktFactory scalars;
        static PktSC_TestLargeIPktFactory large;
        static PktSC_TestStringsIPktFactory strings;
        static PktSC_TestCardsIPktFactory cards;
        registry->RegPktFactory(&scalars, __LINE__);
        registry->RegPktFactory(&large, __LINE__);
        registry->RegPktFactory(&strings, __LINE__);
        registry->RegPktFactory(&cards, __LINE__);
        PktSC_TestScalars::s_OpHandler = &handleScalars;
        PktSC_TestLarge::s_OpHandler = &handleLarge;
        manager = CNetworkManager::SharedManager();
        manager->Init();
    }
    void TearDown() override {
        // The game state is reset while the engine fixture is still up; the base TearDown comes
        // last, in the reverse of the order in SetUp.
        cardcore_reset();
        PktSC_TestScalars::s_OpHandler = nullptr;
        PktSC_TestLarge::s_OpHandler = nullptr;
        g_vRecvMsgLog.clear();
        EngineFixture::TearDown();
    }

    // Runs the queued events through the recorder and takes the result by swap. That leaves
    // g_events empty, so each call returns only what has arrived since the previous one.
    std::vector<std::string> delivered() {
        events->ProcessAllCommand();
        std::vector<std::string> out;
        out.swap(g_events);
        return out;
    }

    // Puts bytes into the incoming queue and runs the receive loop once.
    void receive(const std::string& bytes) {
        vyx_recv_buffer& in = *manager->GetConnector().recv_buffer();
        // Room has to be made before copying, because the loop below does not check whether the
        // tail runs into unread bytes.
        if (in.free_space() < bytes.size()) in.resize(uint32_t(bytes.size()));
        for (char c : bytes) {
            in.data[in.tail] = static_cast<uint8_t>(c);
            // The queue is a ring: the tail wraps to 0 at the capacity, so a frame may lie across
            // the end of the block.
            in.tail = (in.tail + 1) % in.capacity;
        }
        CNetworkManager::RecvMessageCallBack(manager->GetConnector(), in);
    }

    // Bytes the receive loop has left unconsumed, either an incomplete frame or frames behind one
    // that stopped the loop.
    uint32_t queued() { return manager->GetConnector().recv_buffer()->length(); }

    void schedule() {
        // The manager gets the lower number of the two. Tests that expect an event in the very
        // frame that raises it depend on the manager's update running before the event system's.
        eng::Director::shared()->scheduler()->scheduleUpdate(manager, -1024, false);
        eng::Director::shared()->scheduler()->scheduleUpdate(events, -1021, false);
    }

    // Both pointers refer to shared singletons filled in by SetUp; the fixture does not own them.
    CGameEventSystem* events = nullptr;
    CNetworkManager* manager = nullptr;
    PktFactoryManager* registry = PktFactoryManager::Instance();
};

// ---------------------------------------------------------------------------
// The receive loop

TEST_F(NetworkManagerTest, HandlesEveryCompleteFrameAndWaitsForTheRest) {
    // The first 15 bytes of the third frame are its whole header and 3 payload bytes. The loop
    // therefore knows the size but must leave all 15 bytes queued, header included, until the rest
    // arrives.
    const std::string third = frameBytes(11, scalarsPayload(3));
    receive(frameBytes(11, scalarsPayload(1)) + frameBytes(11, scalarsPayload(2)) +
            third.substr(0, 15));
    EXPECT_EQ(g_handledGolds, (std::vector<int>{1, 2}));
    EXPECT_EQ(queued(), 15u);
    receive(third.substr(15));
    EXPECT_EQ(g_handledGolds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(g_vRecvMsgLog, (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(boxes.boxes.size(), 0u);
    EXPECT_EQ(delivered(), std::vector<std::string>{}) << "nothing was awaited";
}

// Each rejected frame is reported once, never handled, and ends the connection.
TEST_F(NetworkManagerTest, RejectedFrames) {
    // The report ends with five id places, and -1 marks an unused one. Unknown ids and bad sizes
    // are rejected before the id is logged, so they quote this text, while a frame that fails
    // during decoding already has its own id in first place.
    const std::string none = "Last MsgID = -1, -1, -1, -1, -1";
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // The limits are checked in order: the id, then the payload size against the message's
    // maximum, then the fields. For example, the last case has 5 + 5 * 10 = 55 bytes, which is
    // within the maximum of 72, so it gets past the size limit and is rejected only while its
    // fields are decoded.
    const Case cases[] = {
        {"unregistered id", frameBytes(13, ""),
         "Msg NoRegister!, RecvMsgID = 13, Size = 0, MaxSize = 0,  " + none},
        {"id above the registry", frameBytes(151, ""),
         "Msg NoRegister!, RecvMsgID = 151, Size = 0, MaxSize = 0,  " + none},
        {"negative id", frameBytes(-1, ""),
         "Msg NoRegister!, RecvMsgID = -1, Size = 0, MaxSize = 0,  " + none},
        {"payload above the maximum, all bytes present", frameBytes(11, std::string(25, '\0')),
         "Msg MaxSize Error!, RecvMsgID = 11, Size = 25, MaxSize = 24,  " + none},
        {"total below the header size", frameBytes(11, "", 8),
         "Msg MaxSize Error!, RecvMsgID = 11, Size = -4, MaxSize = 24,  " + none},
        {"payload shorter than the fields", frameBytes(11, scalarsPayload(1).substr(0, 5)),
         "Msg Size Error!, RecvMsgID = 11, Size = 5, MaxSize = 24,  Last MsgID = 11, -1, -1, -1, -1"},
        {"payload longer than the fields", frameBytes(11, std::string("\x05xyz", 4)),
         "Msg Size Error!, RecvMsgID = 11, Size = 4, MaxSize = 24,  Last MsgID = 11, -1, -1, -1, -1"},
        {"payload ends where a field is due, next frame behind it",
         frameBytes(11, std::string(1, '\0')) + frameBytes(11, scalarsPayload(9)),
         "Msg Size Error!, RecvMsgID = 11, Size = 1, MaxSize = 24,  Last MsgID = 11, -1, -1, -1, -1"},
        {"negative signed text length",
         frameBytes(15, std::string("\x01" "a" "\x07" "\x00\x00" "\xff\xff\xff\xff", 9)),
         "Msg Size Error!, RecvMsgID = 15, Size = 9, MaxSize = 64,  Last MsgID = 15, -1, -1, -1, -1"},
        {"count above the capacity with a record past it",
         frameBytes(17, std::string("\0\0\0\0\x05", 5) + std::string(5 * 10, '\0')),
         "Msg Size Error!, RecvMsgID = 17, Size = 55, MaxSize = 72,  Last MsgID = 17, -1, -1, -1, -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended disconnected and may have left bytes, a box and a logged id
        // behind. Without this reset the next case would see them in its own counts and report
        // text.
        manager->GetConnector().recv_buffer()->clear();
        boxes.clear();
        g_vRecvMsgLog.clear();
        manager->SetNetworkState(NETWORK_CONNECTED);
        receive(c.bytes);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, "Network RecvMessage Failed!");
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        // The list stays empty through all cases, including the one with a valid frame carrying 9
        // behind the broken one: nothing after a rejected frame is handled.
        EXPECT_EQ(g_handledGolds, std::vector<int>{});
        EXPECT_EQ(manager->GetNetworkState(), NETWORK_DISCONNECTED);
        EXPECT_EQ(delivered(), std::vector<std::string>{"GED_CONNECT_CLOSE"});
    }
}

TEST_F(NetworkManagerTest, ReportsQuoteTheNewestFiveReceivedIds) {
    std::string bytes;
    // The ids alternate 11, 19, 11, 19, 11, 19. Quoted newest first, five of them give 19, 11, 19,
    // 11, 19 and the oldest 11 has dropped out. Two zero bytes are a complete payload for id 19, a
    // blob of length 0. The unregistered 13 that triggers the report is not in the list.
    for (int i = 0; i < 6; ++i) bytes += frameBytes(i % 2 ? 19 : 11, i % 2 ? std::string(2, '\0') : scalarsPayload(i));
    receive(bytes + frameBytes(13, ""));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("Last MsgID = 19, 11, 19, 11, 19"), std::string::npos)
        << boxes.boxes[0].text;
}

// A result of 0 goes on to the next frame, 1 ends the loop but keeps the connection, and 2 or an
// exception closes it. In the last three cases exactly the second frame remains queued, which
// shows that the first is consumed whatever its handler returned and that closing does not empty
// the queue.
TEST_F(NetworkManagerTest, HandlerResultsStopOrDropTheConnection) {
    struct Case {
        const char* what;
        uint8_t result;
        std::vector<int> handled;
        uint32_t left;
        std::vector<std::string> events;
    };
    const std::string second = frameBytes(11, scalarsPayload(20));
    const Case cases[] = {
        {"continue", 0, {10, 20}, 0, {}},
        {"stop for this frame", 1, {10}, uint32_t(second.size()), {}},
        {"drop the connection", 2, {10}, uint32_t(second.size()), {"GED_CONNECT_CLOSE"}},
        {"an exception drops it too", 3, {10}, uint32_t(second.size()), {"GED_CONNECT_CLOSE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->GetConnector().recv_buffer()->clear();
        g_handledGolds.clear();
        manager->SetNetworkState(NETWORK_CONNECTED);
        receive(frameBytes(11, scalarsPayload(10, c.result)) + second);
        EXPECT_EQ(g_handledGolds, c.handled);
        EXPECT_EQ(queued(), c.left);
        EXPECT_EQ(delivered(), c.events);
        // The expected state is derived from the expected events: a case without a close event
        // must still be connected.
        EXPECT_EQ(manager->GetNetworkState(),
                  c.events.empty() ? NETWORK_CONNECTED : NETWORK_DISCONNECTED);
    }
}

// With no handler installed the message itself complains on stderr and the connection is closed,
// just as if a handler had asked for it. The capture has to begin before the frame is received.
TEST_F(NetworkManagerTest, AMessageWithoutHandlerDropsTheConnection) {
    PktSC_TestScalars::s_OpHandler = nullptr;
    manager->SetNetworkState(NETWORK_CONNECTED);
    testing::internal::CaptureStderr();
    receive(frameBytes(11, scalarsPayload(1)));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("PktSC_TestScalars message no process!"),
              std::string::npos);
    EXPECT_EQ(manager->GetNetworkState(), NETWORK_DISCONNECTED);
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_CONNECT_CLOSE"});
}

TEST_F(NetworkManagerTest, TheQueueGrowsForAFrameLargerThanItsBlock) {
    const std::string blob(40000, 'z');
    // The length prefix is little-endian: 0x40, 0x9c is 0x9c40 = 40000. With the 12-byte header
    // and the 2-byte prefix the frame has 40014 bytes, more than the initial block of 32768.
    const std::string frame = frameBytes(19, std::string("\x40\x9c", 2) + blob);
    vyx_recv_buffer& in = *manager->GetConnector().recv_buffer();
    ASSERT_EQ(in.capacity, 32768u);
    // These 20000 bytes fit the initial block, so the helper has no need to resize. The growth
    // checked next is the work of the receive loop, which reads the total from the header.
    receive(frame.substr(0, 20000));
    // One is subtracted because a ring that is empty when head and tail meet can hold only
    // capacity - 1 bytes.
    EXPECT_GE(in.capacity - 1, frame.size()) << "room for the whole frame once its header passed";
    receive(frame.substr(20000));
    EXPECT_EQ(g_handledGolds, std::vector<int>{40000});
    EXPECT_EQ(boxes.boxes.size(), 0u);
}

// ---------------------------------------------------------------------------
// Awaited answers

TEST_F(NetworkManagerTest, AnswerTable) {
    EXPECT_EQ(manager->GetAnswerTableSize(), 58u);
    struct Case {
        int request, answer;
    };
    // Requests 34 and 35 share the answer 36. An id that awaits no answer gives -1, and that
    // includes 11, which is itself an answer.
    for (const Case c : {Case{10, 11}, Case{34, 36}, Case{35, 36}, Case{67, 68}, Case{79, 80},
                         Case{149, 150}, Case{0, -1}, Case{93, -1}, Case{103, -1}, Case{11, -1},
                         Case{69, -1}}) {
        EXPECT_EQ(manager->GetAckIdByReqId(c.request), c.answer) << c.request;
    }
}

// Follows the set of awaited ids: requests 34 and 35 both add 36 and request 43 adds 44. Removing
// 36 leaves 44 outstanding, so no event is raised yet; removing 44 empties the set, which raises
// the stored finish event first and the general success event after it.
TEST_F(NetworkManagerTest, AwaitedAnswersAndTheAckFinishEvent) {
    EXPECT_FALSE(manager->AddWaitAckMsgByRegId(0));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "AddWaitAckMsg Error");
    EXPECT_EQ(boxes.boxes[0].text, "No AckMsg Is Match, RequestMsg Id = 0");

    manager->SetAckFinishEvent(GED_SHOW_PROMPT, {"Early"});
    EXPECT_EQ(manager->GetAckFinishEvent(), -1) << "ignored while nothing is awaited";

    EXPECT_TRUE(manager->AddWaitAckMsgByRegId(34));
    EXPECT_TRUE(manager->AddWaitAckMsgByRegId(35));
    EXPECT_TRUE(manager->AddWaitAckMsgByRegId(43));
    EXPECT_EQ(manager->GetWaitingAcks(), (std::set<int>{36, 44})) << "one answer id awaited once";
    manager->SetAckFinishEvent(GED_SHOW_PROMPT, {"AllDone", "2"});

    EXPECT_FALSE(manager->RemoveAckMsg(2)) << "a server notice changes nothing";
    EXPECT_TRUE(manager->RemoveAckMsg(36));
    EXPECT_EQ(delivered(), std::vector<std::string>{});
    EXPECT_TRUE(manager->RemoveAckMsg(44));
    EXPECT_EQ(delivered(),
              (std::vector<std::string>{"GED_SHOW_PROMPT AllDone 2", "GED_CONNECT_SUCCEED Connect"}));
    EXPECT_EQ(manager->GetAckFinishEvent(), -1) << "fires once";
    EXPECT_FALSE(manager->RemoveAckMsg(44));
}

// Disconnecting empties the awaited set but keeps the stored finish event. It is raised when the
// next exchange completes, here request 45 with its answer 46.
TEST_F(NetworkManagerTest, TheAckFinishEventSurvivesAFailedExchange) {
    manager->AddWaitAckMsgByRegId(43);
    manager->SetAckFinishEvent(GED_CONNECT_SHOW);
    manager->SetNetworkState(NETWORK_DISCONNECTED);
    EXPECT_FALSE(manager->IsWaitingAckMsg());
    EXPECT_EQ(manager->GetAckFinishEvent(), GED_CONNECT_SHOW);
    manager->AddWaitAckMsgByRegId(45);
    manager->RemoveAckMsg(46);
    EXPECT_EQ(delivered(), (std::vector<std::string>{"GED_CONNECT_SHOW", "GED_CONNECT_SUCCEED Connect"}));
}

// ---------------------------------------------------------------------------
// Timers, in real seconds under any time scale. dt 1/32 is exact in binary: the 10-second
// time-out ends in frame 320, the 0.8-second show-connect delay in frame 26.

TEST_F(NetworkManagerTest, TheAnswerTimeOutTakesTenRealSecondsAtAnyTimeScale) {
    schedule();
    // A timer fed with scaled time would end after 160 frames at scale 2, after 640 at 0.5 and not
    // at all at 0, so these scales tell real time from scaled time.
    for (float scale : {1.0f, 2.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        eng::Director::shared()->scheduler()->setTimeScale(scale);
        frames.step(0.03125);  // settle the director's first frame
        // The comparisons below read g_events without emptying it, so the two events of the
        // previous round have to be cleared here.
        g_events.clear();
        manager->AddWaitAckMsgByRegId(43);
        manager->StartConnectWaitTimer();
        // 319 frames are 9.96875 seconds, just short of the limit; the single step after them
        // reaches exactly 10.
        frames.run(319, 0.03125);
        EXPECT_EQ(g_events, std::vector<std::string>{});
        frames.step(0.03125);
        EXPECT_EQ(g_events,
                  (std::vector<std::string>{"GED_CONNECT_CLOSE", "GED_SHOW_PROMPT ConnectTimeOut"}));
        EXPECT_FALSE(manager->IsWaitingAckMsg());
    }
}

// 25 frames are 0.78125 seconds and 26 are 0.8125, so the event must come with the last single
// step. At time scale 2 a timer running on scaled time would already have fired in frame 13.
TEST_F(NetworkManagerTest, TheShowConnectEventComesOnlyAfterItsDelay) {
    schedule();
    eng::Director::shared()->scheduler()->setTimeScale(2.0f);
    frames.step(0.03125);
    manager->AddWaitAckMsgByRegId(43);
    manager->StartConnectWaitTimer();
    manager->StartShowConnectTimer();
    frames.run(25, 0.03125);
    EXPECT_EQ(g_events, std::vector<std::string>{});
    frames.step(0.03125);
    EXPECT_EQ(g_events, std::vector<std::string>{"GED_CONNECT_SHOW Connect"});

    // An exchange that ends first stops the timer.
    g_events.clear();
    manager->StartShowConnectTimer();
    frames.run(5, 0.03125);
    manager->Disconnect();
    // 40 more frames are 1.25 seconds, well past the delay, so a timer that was still running
    // would show. The answer time-out started above stays far from its 10 seconds.
    frames.run(40, 0.03125);
    EXPECT_EQ(g_events, std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// Sending and connecting

TEST_F(NetworkManagerTest, AMessageThatCannotBeEncodedIsNeitherQueuedNorAwaited) {
    // A listener really stands behind the address, so a refused connection cannot be the reason
    // why sending returns false.
    Listener server;
    manager->SetServerAddress("127.0.0.1", std::to_string(server.port));
    PktSC_TestStrings broken;
    // Only the length is forged. Encoding has to fail before the manager changes any state, hence
    // the checks on unsent bytes, awaited answers and the show-connect timer.
    broken.title.length = 200;  // past its capacity
    EXPECT_FALSE(manager->SendMessage(&broken, true));
    EXPECT_EQ(manager->GetConnector().unsend_bytes(), 0u);
    EXPECT_FALSE(manager->IsWaitingAckMsg());
    EXPECT_EQ(manager->GetShowConnectTimer(), 0.0f);
    EXPECT_FALSE(manager->SendMessage(nullptr, false));
}

// A request the answer table pairs with the scalars message (10 awaits 11).
class PingRequest : public Packet<PingRequest, 10> {
public:
    static constexpr char kClassName[] = "PingRequest";
    static constexpr int kMaxSize = 4;
    int32_t value = 5;
    // The auto parameters make this a template, so the one field list works with whichever message
    // and field visitor the base passes in.
    static void fields(auto& m, auto& f) { f(m.value, "value"); }
};

// WaitForServer only waits; the frame after it does the work. It comes back early when nothing is
// awaited, when the connection attempt has ended or when an answer has arrived, and otherwise at
// its limit. The 60-second limit is therefore not reached in a passing run.
TEST_F(NetworkManagerTest, WaitForServerHoldsTheFrameUntilTheServerHasHadItsTurn) {
    constexpr int kPatient = 60000;
    schedule();
    frames.step(0.03125);
    manager->WaitForServer(kPatient);  // nothing awaited: back at once

    Listener server;
    manager->SetServerAddress("127.0.0.1", std::to_string(server.port));
    PingRequest ping;
    // Sending without a connection starts one. The request stays queued while the state is
    // connecting, and goes out in the frame that finds the attempt finished.
    ASSERT_TRUE(manager->SendMessage(&ping, false));
    ASSERT_EQ(manager->GetNetworkState(), NETWORK_CONNECTING);
    manager->WaitForServer(kPatient);  // until the attempt has ended
    frames.step(0.03125);
    ASSERT_EQ(manager->GetNetworkState(), NETWORK_CONNECTED);
    EXPECT_EQ(manager->GetConnector().unsend_bytes(), 0u) << "the frame sent the request";
    const int peer = server.acceptOne(10000);
    ASSERT_GE(peer, 0);

    manager->WaitForServer(20);  // the server is silent: the wait is bounded
    frames.step(0.03125);
    EXPECT_EQ(g_handledGolds, std::vector<int>{});

    // The server answers a while after it has read the request; the frame after the wait
    // handles the answer.
    std::thread answering([&] {
        char request[64];
        if (!waitReadable(peer, 10000) || recv(peer, request, sizeof request, 0) <= 0) return;
        // The pause lets the main thread enter its wait first, so the answer has to wake it
        // instead of being there already.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string answer = frameBytes(11, scalarsPayload(7));
        send(peer, answer.data(), answer.size(), 0);
    });
    manager->WaitForServer(kPatient);
    frames.step(0.03125);
    answering.join();
    EXPECT_EQ(g_handledGolds, std::vector<int>{7});
    EXPECT_EQ(manager->GetNetworkState(), NETWORK_DISCONNECTED) << "nothing is awaited any more";
    manager->WaitForServer(kPatient);
    close(peer);
}

// Covers both ways to fail. An attempt that cannot start makes SendMessage return false and shows
// a box at once; one that fails later lets Connect return true and reports through events in a
// following frame.
TEST_F(NetworkManagerTest, ConnectFailures) {
    // A connect that cannot even start.
    manager->SetServerAddress(std::string(300, 'h'), "80");
    PktSC_TestScalars request;
    EXPECT_FALSE(manager->SendMessage(&request, false));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Network Connect Error!");
    EXPECT_EQ(manager->GetNetworkState(), NETWORK_DISCONNECTED);

    // An attempt that fails later.
    Listener closed;
    const int port = closed.port;
    // The kernel picked this port for the listener. With the listener closed nobody accepts there,
    // so a connect is refused instead of hanging. Setting fd to -1 keeps the destructor from
    // closing the same number a second time.
    close(closed.fd);
    closed.fd = -1;
    int sourceCalls = 0;
    // The source is asked at connect time and replaces the 300-character host set above. It
    // captures locals by reference, so it may run only while this test body is active.
    manager->SetServerAddressSource([&](std::string& host, std::string& portText) {
        ++sourceCalls;
        host = "127.0.0.1";
        portText = std::to_string(port);
    });
    schedule();
    EXPECT_TRUE(manager->Connect());
    EXPECT_EQ(sourceCalls, 1);
    EXPECT_EQ(manager->GetNetworkState(), NETWORK_CONNECTING);
    manager->GetConnector().wait_ready(10000);  // until the attempt has ended, however slow
    frames.step(0.03125);
    frames.step(0.03125);
    EXPECT_EQ(manager->GetNetworkState(), NETWORK_DISCONNECTED);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"GED_CONNECT_CLOSE", "GED_SHOW_PROMPT ConnectingFailed"}));
    EXPECT_TRUE(logs.contains("Connection refused"));
}

// Going to the background ends the exchange at once: the awaited set is emptied, the answer timer
// returns to 0 and the close event carries the argument Disconnect.
TEST_F(NetworkManagerTest, GoingToTheBackgroundCloses) {
    manager->AddWaitAckMsgByRegId(43);
    manager->StartConnectWaitTimer();
    manager->AppEnterBackground();
    EXPECT_FALSE(manager->IsWaitingAckMsg());
    EXPECT_EQ(manager->GetAnswerTimer(), 0.0f);
    EXPECT_EQ(delivered(), std::vector<std::string>{"GED_CONNECT_CLOSE Disconnect"});
}

}  // namespace
