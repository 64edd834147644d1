/*
 * Exercises the event system from the outside: tests register handlers, raise events by id or
 * name, run a delivery pass and compare the text left in g_seen with the expected calls. A handler
 * appends one line per call, so the list shows which registrations ran, with what arguments and in
 * what order. Raised events wait in a queue until ProcessAllCommand or update runs, while direct
 * commands call their handlers at once. The fixture starts the shared manager afresh and empties
 * g_seen before a test body runs, because both outlive a single test.
 */
#include "events/GameEventSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "app/NativeInit.h"
#include "engine/testing/EngineFixture.h"

namespace {

// What the recording handlers saw: "param:NAME(arg,arg)" per call.
std::vector<std::string> g_seen;

// Joins the arguments with commas and no quoting, so a trailing empty argument shows as "A,". No
// arguments and one empty argument both give "NAME()", so expectations cannot tell those two
// apart.
std::string describe(const sCommand& command) {
    std::string text = command.data->name;
    text += "(";
    for (size_t i = 0; i < command.args.size(); ++i) {
        if (i) text += ",";
        text += command.args[i];
    }
    return text + ")";
}

// The parameter is the number given at registration, which lets a test tell apart several
// registrations of this one function.
void recordHandler(const sCommand* command, int parameter) {
    g_seen.push_back(std::to_string(parameter) + ":" + describe(*command));
}

class GameEventSystemTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // g_seen is a global, so entries from an earlier test would otherwise count in this one.
        g_seen.clear();
        events = CGameEventSystem::SharedManager();
        events->Init();
    }
    void TearDown() override {
        // The application's state is reset while the engine fixture is still up; the base class
        // tears the engine down last.
        cardcore_reset();
        EngineFixture::TearDown();
    }
    CGameEventSystem* events = nullptr;
};

// Walks the whole event table by macro expansion, so an event added to the table is checked
// without touching this test.
TEST_F(GameEventSystemTest, TableHasUniqueIdsAndNamesThatResolveBothWays) {
    std::set<int> ids;
    std::set<std::string> names;
// insert returns false in second when the value is already in the set, which exposes a repeated id
// or name. The stringised name is also looked up, so the name has to lead back to the same id.
#define CHECK_EVENT(id, name)                               \
    EXPECT_TRUE(ids.insert(id).second) << #name;            \
    EXPECT_TRUE(names.insert(#name).second) << #name;       \
    EXPECT_EQ(events->GetEventIDByName(#name), id) << #name;
    CARDCORE_GAME_EVENTS(CHECK_EVENT)
#undef CHECK_EVENT
    EXPECT_EQ(*ids.begin(), 0);
    // The set is ordered, so its two ends are the lowest and highest ids. An event added beyond
    // 233 changes this number; gaps in between would go unnoticed here.
    EXPECT_EQ(*ids.rbegin(), 233);
    EXPECT_EQ(GED_SHOW_PROMPT, 93);
    EXPECT_EQ(events->GetEventIDByName("GED_NO_SUCH_EVENT"), -1);
    EXPECT_EQ(events->GetEventIDByName(nullptr), -1);
}

// Two events are duplicates when the id and the full argument list match, including the count.
// Duplicates need not be adjacent: raising A, B, A, B delivers A, B, each at its first position.
TEST_F(GameEventSystemTest, QueueDropsDuplicatesAndKeepsRaisingOrder) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> raised;  // GED_SHOW_PROMPT argument lists
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {"same arguments twice", {{"DiamondsNotEnough"}, {"DiamondsNotEnough"}},
         {"1:GED_SHOW_PROMPT(DiamondsNotEnough)"}},
        {"different arguments", {{"DiamondsNotEnough"}, {"GoldsNotEnough"}},
         {"1:GED_SHOW_PROMPT(DiamondsNotEnough)", "1:GED_SHOW_PROMPT(GoldsNotEnough)"}},
        {"no arguments vs one", {{}, {"A"}, {}}, {"1:GED_SHOW_PROMPT()", "1:GED_SHOW_PROMPT(A)"}},
        {"argument count differs", {{"A"}, {"A", ""}}, {"1:GED_SHOW_PROMPT(A)", "1:GED_SHOW_PROMPT(A,)"}},
        {"interleaved", {{"A"}, {"B"}, {"A"}, {"B"}}, {"1:GED_SHOW_PROMPT(A)", "1:GED_SHOW_PROMPT(B)"}},
    };
    events->CommandHandleRegister("GED_SHOW_PROMPT", recordHandler, 1);
    // The cases share one registration and one queue. "A" is delivered in the third case and again
    // in the fourth, so an event is compared only with those still queued, not with those
    // delivered in earlier passes.
    for (const Case& c : cases) {
        g_seen.clear();
        for (const auto& args : c.raised) events->PushCommand(GED_SHOW_PROMPT, args);
        events->ProcessAllCommand();
        EXPECT_EQ(g_seen, c.delivered) << c.what;
        EXPECT_EQ(events->queuedCommandCount(), 0u) << c.what;
    }
}

// The third push, by name, repeats the first, by id, and is dropped. Names therefore have to
// resolve to ids before duplicates are looked for.
TEST_F(GameEventSystemTest, EventsRaisedByIdAndByNameShareOneQueue) {
    events->CommandHandleRegister("GED_SHOW_MENU", recordHandler, 1);
    events->CommandHandleRegister("GED_SHOW_SETTING", recordHandler, 2);
    events->PushCommand(GED_SHOW_MENU);
    events->PushCommand("GED_SHOW_SETTING");
    events->PushCommand("GED_SHOW_MENU");
    events->ProcessAllCommand();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"1:GED_SHOW_MENU()", "2:GED_SHOW_SETTING()"}));
}

void raiseDuringDelivery(const sCommand* command, int parameter) {
    recordHandler(command, parameter);
    CGameEventSystem* events = CGameEventSystem::SharedManager();
    // The same event again (dropped: it is in the queue) and a new one (delivered later in
    // this pass). The queue grows while this command is being delivered.
    events->PushCommand(GED_SHOW_MENU, command->args);
    for (int i = 0; i < 40; ++i) events->PushCommand(GED_SHOW_SETTING, i);
    // After forty more pushes the current command must still read the same as the one handed to
    // this handler, so neither may depend on queue storage that moves as it grows.
    EXPECT_EQ(describe(*events->GetCurrentCommand()), describe(*command));
}

TEST_F(GameEventSystemTest, EventsRaisedByHandlersAreDeliveredInTheSamePass) {
    events->CommandHandleRegister("GED_SHOW_MENU", raiseDuringDelivery, 7);
    events->CommandHandleRegister("GED_SHOW_SETTING", recordHandler, 8);
    events->PushCommand(GED_SHOW_MENU, "x");
    events->ProcessAllCommand();
    // 41 is one menu event plus settings 0 to 39. The menu event raised again is dropped because
    // the one being delivered still counts as queued; otherwise each delivery would raise another
    // and the pass would not end.
    ASSERT_EQ(g_seen.size(), 41u);
    EXPECT_EQ(g_seen[0], "7:GED_SHOW_MENU(x)");
    EXPECT_EQ(g_seen[1], "8:GED_SHOW_SETTING(0)");
    EXPECT_EQ(g_seen[40], "8:GED_SHOW_SETTING(39)");
    EXPECT_EQ(events->GetCurrentCommand(), nullptr);
}

// The parameters 3, 1, 3 show that handlers are neither sorted by parameter nor merged when
// identical. Delivery goes through update here, which empties the queue even with a frame time of
// zero.
TEST_F(GameEventSystemTest, HandlersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    events->CommandHandleRegister("GED_SHOW_MENU", recordHandler, 3);
    events->CommandHandleRegister("GED_SHOW_MENU", recordHandler, 1);
    events->CommandHandleRegister("GED_SHOW_MENU", recordHandler, 3);
    events->PushCommand(GED_SHOW_MENU);
    events->update(0.0f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"3:GED_SHOW_MENU()", "1:GED_SHOW_MENU()",
                                                "3:GED_SHOW_MENU()"}));
}

TEST_F(GameEventSystemTest, UnknownNamesShowTheEventErrorBoxAndChangeNothing) {
    events->CommandHandleRegister("GED_NOT_AN_EVENT", recordHandler, 1);
    events->PushCommand("GED_NOT_AN_EVENT");
    events->PushCommand("GED_ALSO_MISSING", std::vector<std::string>{"a"});
    events->PushCommand(9999);  // unknown id: silent
    events->PushCommand(-1, 5);
    events->ProcessAllCommand();
    EXPECT_TRUE(g_seen.empty());
    // One box comes from the failed registration and one from each push by unknown name, in call
    // order, so index 2 is GED_ALSO_MISSING. The two unknown ids add none.
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].title, "Event Error");
    EXPECT_EQ(boxes.boxes[0].text, "Event 'GED_NOT_AN_EVENT' Not Found!");
    EXPECT_EQ(boxes.boxes[2].text, "Event 'GED_ALSO_MISSING' Not Found!");
    // Registering a handler under an unknown name must not create the event.
    EXPECT_EQ(events->GetEventIDByName("GED_NOT_AN_EVENT"), -1);
}

TEST_F(GameEventSystemTest, OverlongUnknownNameIsCutToTheBoxBuffer) {
    std::string name(300, 'N');
    events->PushCommand(name.c_str());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The full text would be 7 + 300 + 12 = 319 characters. The cut at 127 keeps the 7 of "Event
    // '" and 120 of the name, and loses the closing words.
    EXPECT_EQ(boxes.boxes[0].text.size(), 127u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("Event '", 0), 0u);
}

// Integers end up as signed 32-bit text: 4294967295 becomes -1, and 2^32 + 5 keeps only its low 32
// bits, giving 5. An unsigned char is written as a number, not as a character. Floats get six
// decimals, and a null string becomes empty text.
TEST(ArgCast, ConvertsEachNativeTypeToTheScriptText) {
    EXPECT_EQ(ArgCast(-42), "-42");
    EXPECT_EQ(ArgCast(4294967295u), "-1");
    EXPECT_EQ(ArgCast(2147483648u), "-2147483648");
    EXPECT_EQ(ArgCast(static_cast<unsigned char>(255)), "255");
    EXPECT_EQ(ArgCast(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(ArgCast((1LL << 32) + 5), "5");
    EXPECT_EQ(ArgCast(-1LL), "-1");
    EXPECT_EQ(ArgCast(0x80000000LL), "-2147483648");
    EXPECT_EQ(ArgCast(12.5f), "12.500000");
    EXPECT_EQ(ArgCast(-0.25f), "-0.250000");
    // 2^100 needs 38 characters: kept whole.
    EXPECT_EQ(ArgCast(1267650600228229401496703205376.0f), "1267650600228229401496703205376.000000");
    EXPECT_EQ(ArgCast("Enter"), "Enter");
    char text[] = "GetPeeragesAward";
    EXPECT_EQ(ArgCast(text), "GetPeeragesAward");
    EXPECT_EQ(ArgCast(static_cast<const char*>(nullptr)), "");
}

// Mixes argument types in one call to show that each is converted on its own and keeps its place.
// The 64-bit value 2^32 + 9 arrives as 9, as in the ArgCast test.
TEST_F(GameEventSystemTest, TypedFormsCarryEachArgumentAsText) {
    events->CommandHandleRegister("GED_USER_DATA_CHANGED_STAMINA", recordHandler, 0);
    events->CommandHandleRegister("GED_SHOW_ACCOUNTERROE", recordHandler, 0);
    events->PushCommand(GED_USER_DATA_CHANGED_STAMINA, 12.5f, 3, static_cast<unsigned short>(60));
    char reason[] = "cheating";
    events->PushCommand(GED_SHOW_ACCOUNTERROE, (1LL << 32) + 9, static_cast<unsigned char>(2),
                        const_cast<char*>("-1"), reason);
    events->ProcessAllCommand();
    EXPECT_EQ(g_seen, (std::vector<std::string>{
                          "0:GED_USER_DATA_CHANGED_STAMINA(12.500000,3,60)",
                          "0:GED_SHOW_ACCOUNTERROE(9,2,-1,cheating)"}));
}

TEST_F(GameEventSystemTest, DirectCommandsBypassTheQueueAndCarryNoCurrentCommand) {
    // Starts as a non-null marker, so finding null later proves that the direct handler wrote it.
    // It is static because the member functions of a local struct cannot use the test's automatic
    // variables.
    static const sCommand* currentDuringDirect = reinterpret_cast<const sCommand*>(1);
    struct Handlers {
        static void outer(const sCommand* command, int parameter) {
            recordHandler(command, parameter);
            CGameEventSystem::SharedManager()->ProcessDirectCommand(GED_SHOW_SETTING);
            // The nested direct command hides the current command only while it runs; afterwards
            // the outer one must be back, as the same object.
            EXPECT_EQ(CGameEventSystem::SharedManager()->GetCurrentCommand(), command);
        }
        static void direct(const sCommand* command, int parameter) {
            recordHandler(command, parameter);
            currentDuringDirect = CGameEventSystem::SharedManager()->GetCurrentCommand();
        }
    };
    events->CommandHandleRegister("GED_SHOW_MENU", Handlers::outer, 1);
    events->CommandHandleRegister("GED_SHOW_SETTING", Handlers::direct, 2);
    events->PushCommand(GED_SHOW_SETTING);  // queued: delivered again in the pass
    events->PushCommand(GED_SHOW_MENU, "arg");
    events->ProcessDirectCommand(GED_SHOW_SETTING);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"2:GED_SHOW_SETTING()"}));
    // The direct call ran its handler but neither consumed the equal queued event nor added one of
    // its own.
    EXPECT_EQ(events->queuedCommandCount(), 2u);
    events->ProcessAllCommand();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"2:GED_SHOW_SETTING()", "2:GED_SHOW_SETTING()",
                                                "1:GED_SHOW_MENU(arg)", "2:GED_SHOW_SETTING()"}));
    // The last write came from the direct call nested inside the menu event's delivery, so null
    // here shows that a direct command hides even a command that is being delivered.
    EXPECT_EQ(currentDuringDirect, nullptr);
    events->ProcessDirectCommand(5000);  // unknown: nothing
    EXPECT_EQ(g_seen.size(), 4u);
}

// Covers clearing both outside and inside a pass. SETTING(1) is dropped before the pass starts,
// and SETTING(2) is dropped by the menu handler while it waits behind the menu event.
TEST_F(GameEventSystemTest, ClearAllCommandDropsQueuedEventsEvenDuringDelivery) {
    struct Handlers {
        static void clearing(const sCommand* command, int parameter) {
            recordHandler(command, parameter);
            CGameEventSystem::SharedManager()->ClearAllCommand();
            // The command being delivered stays readable.
            EXPECT_EQ(describe(*CGameEventSystem::SharedManager()->GetCurrentCommand()),
                      "GED_SHOW_MENU(a)");
        }
    };
    events->CommandHandleRegister("GED_SHOW_MENU", Handlers::clearing, 1);
    events->CommandHandleRegister("GED_SHOW_SETTING", recordHandler, 2);
    events->PushCommand(GED_SHOW_SETTING, 1);
    events->ClearAllCommand();
    events->PushCommand(GED_SHOW_MENU, "a");
    events->PushCommand(GED_SHOW_SETTING, 2);
    events->ProcessAllCommand();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"1:GED_SHOW_MENU(a)"}));
    EXPECT_EQ(events->queuedCommandCount(), 0u);
}

// A delay group holds one pending event under its name; adding to the same group replaces the
// event and restarts the delay. Frames of 0.25 s add up exactly in binary, so the frame numbers
// below do not depend on rounding.
TEST_F(GameEventSystemTest, DelayedGroupsFireOnceAfterTheirDelay) {
    events->CommandHandleRegister("GED_SHOW_MENU", recordHandler, 1);
    events->CommandHandleRegister("GED_SHOW_SETTING", recordHandler, 2);
    events->CommandHandleRegister("GED_SHOW_HELP", recordHandler, 3);

    // Frame time 0.25 s. "g" is replaced after one second by another event: only the
    // second fires, two seconds after the replacement.
    events->AddDelayGroupCommand("g", 2.0f, "GED_SHOW_MENU", {});
    events->AddDelayGroupCommand("h", 0.0f, "GED_SHOW_HELP", {"now"});
    events->AddDelayGroupCommand("lost", 0.5f, "GED_NO_SUCH_EVENT", {});
    events->AddDelayGroupCommand("cleared", 0.5f, "GED_SHOW_HELP", {"never"});
    events->ClearDelayGroupCommand("cleared");
    events->ClearDelayGroupCommand("not-there");
    std::vector<int> settingFrames;
    for (int frame = 1; frame <= 16; ++frame) {
        // Added before this frame's update, so frames 5 to 12 count: 8 x 0.25 = 2 s, and the event
        // fires in frame 12. The replaced menu event would have fired in frame 8.
        if (frame == 5) events->AddDelayGroupCommand("g", 2.0f, "GED_SHOW_SETTING", {"s"});
        size_t before = g_seen.size();
        events->update(0.25f);
        // Looks only at entries added by this update, so a delivery is credited to the frame in
        // which it happened.
        for (size_t i = before; i < g_seen.size(); ++i) {
            if (g_seen[i] == "2:GED_SHOW_SETTING(s)") settingFrames.push_back(frame);
        }
        if (frame == 1) {
            // A zero delay fires in the first update, and the event is delivered within that same
            // update.
            EXPECT_EQ(g_seen, (std::vector<std::string>{"3:GED_SHOW_HELP(now)"}));
        }
        if (frame == 2) {
            // "lost" ran out at 0.5 s and was removed, leaving only "g".
            EXPECT_EQ(events->delayedCommands().size(), 1u);  // "lost" fired nothing
        }
    }
    EXPECT_EQ(settingFrames, (std::vector<int>{12}));
    EXPECT_EQ(g_seen.size(), 2u);
    EXPECT_TRUE(events->delayedCommands().empty());
    // An unknown name in a delay group is dropped silently, unlike one passed to PushCommand,
    // which shows a box.
    EXPECT_TRUE(boxes.boxes.empty());
}

// Queuing an event does not make it current; that happens only while a pass is delivering it.
TEST_F(GameEventSystemTest, GetCurrentCommandIsNullOutsideDelivery) {
    EXPECT_EQ(events->GetCurrentCommand(), nullptr);
    events->PushCommand(GED_SHOW_MENU, 1, 2);
    EXPECT_EQ(events->GetCurrentCommand(), nullptr);
}

}  // namespace
