// The window manager with real window scripts: start-up order, groups, delayed shows and
// hides, the exclusive level while connecting, events, hiding all windows, 16:9 windows
// and resource release. The scripts run through the real script host; they reach the
// manager through three small test functions.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "UITestSupport.h"
#include "app/GameWindowServices.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/TestImages.h"
#include "engine/testing/TouchPlayer.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "res/GameTableManager.h"
#include "script/ScriptSystem.h"
#include "skeleton/KeyFrameData.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonKeyFrameData.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWindowManager.h"

namespace {

using uitest::TappableNode;

// One row of the generated ui.tab; rootNodes is the exception and goes into the XML definition.
// Rows are brace-initialised by position, so the field order matters: {3, "Dialog.xml", "",
// "Dialog", 10, -1, 5} means z-order 10, no group and exclusive level 5.
struct WindowRow {
    int id;
    std::string file;
    // Empty means the row has no wide definition; start() then writes no file for it.
    std::string file16x9;
    std::string script;
    int zOrder = 1;
    // Windows with the same group close each other; -1 belongs to no group.
    int group = -1;
    int exclusiveLevel = 0;
    int freeHiddenOnShow = 0;
    int freeAllOnExit = 0;
    std::string rootNodes{};  // more nodes inside the definition's root
};

CUIWindowManager* windows() { return CUIWindowManager::SharedManager(); }

CUIInterface* windowOf(lua_State* L) {
    // luaL_checknumber raises a Lua error and does not return when the first argument is not a
    // number.
    return windows()->GetUIInterfaceByTag(static_cast<int>(luaL_checknumber(L, 1)));
}

int luaShowWindow(lua_State* L) {
    windows()->UIShow(windowOf(L));
    return 0;
}

int luaHideWindow(lua_State* L) {
    // The second argument asks for a delayed hide. A missing argument, nil and false all hide at
    // once, while in Lua even 0 counts as true.
    windows()->UIHide(windowOf(L), lua_toboolean(L, 2) != 0);
    return 0;
}

int luaIsShown(lua_State* L) {
    lua_pushboolean(L, windows()->IsUIShow(windowOf(L)));
    return 1;
}

int luaWindowCount(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(windows()->GetUIWindowStates().size()));
    return 1;
}

// Runs window scripts against the real manager and compares the trace they leave in the Lua global
// "calls". A test changes rows first and then calls start(), because the table, definitions and
// scripts are written from rows there; entries replaced later take effect only through a reload.
class UIWindowManagerTest : public uitest::UIFixture {
protected:
    // Login and Main share group 3; Dialog is a modal window of its own.
    std::vector<WindowRow> rows = {
        {1, "Login.xml", "Login169.xml", "Login", 1, 3},
        {2, "Main.xml", "", "Main", 1, 3},
        {3, "Dialog.xml", "", "Dialog", 10, -1, 5},
    };

    // Writes the table, a definition per file and a script per window, then starts the
    // script host and the window manager as the game's start-up does.
    void start() {
        // The table starts with two header lines, the column names and then their types. Both must
        // keep the column order used by the rows below.
        std::string table = "#Id\tUIFile\tUIFile169\tScript\tZOrder\tGroup\tExclusiveLevel\tBackgroundMusic\t"
                            "FreeHiddenOnShow\tFreeAllOnExit\r\n"
                            "INT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tSTRING\tINT\tINT\r\n";
        for (const WindowRow& row : rows) {
            // The double tab leaves BackgroundMusic empty. Login becomes 1, Login.xml,
            // Login169.xml, Login, 1, 3, 0, (empty), 0, 0.
            table += std::to_string(row.id) + "\t" + row.file + "\t" + row.file16x9 + "\t" + row.script + "\t" +
                     std::to_string(row.zOrder) + "\t" + std::to_string(row.group) + "\t" +
                     std::to_string(row.exclusiveLevel) + "\t\t" + std::to_string(row.freeHiddenOnShow) + "\t" +
                     std::to_string(row.freeAllOnExit) + "\r\n";
            // Both definitions of a row get the same content, so a test tells them apart by the
            // interface's name alone.
            for (const std::string& file : {row.file, row.file16x9}) {
                if (file.empty()) continue;
                setArchiveEntry("assets/" + file,
                                uitest::windowXml(uitest::nodeXml(
                                    "UICustom", "Root",
                                    uitest::propertyXml("AbsoluteSize", "w:640 h:960") + row.rootNodes)));
            }
            setArchiveEntry("assets/" + row.script + ".lua", windowScript(row));
        }
        setArchiveEntry("assets/ui.tab", table);

        // The script system has to be up before the Lua state is used below, and the window
        // manager comes last because its Init already runs the window scripts.
        CGameTableManager::SharedManager()->Init();
        CGameEventSystem::SharedManager()->Init();
        CScriptSystem::SharedManager()->Init();
        lua_State* L = eng::ScriptEngineManager::shared()->engine()->luaState();
        // These must exist before the manager's Init: each window script calls WindowCount() while
        // its file is loading.
        lua_register(L, "ShowWindow", luaShowWindow);
        lua_register(L, "HideWindow", luaHideWindow);
        lua_register(L, "IsShown", luaIsShown);
        lua_register(L, "WindowCount", luaWindowCount);
        // The scripts use record() from their first line on, so it is defined here too.
        // closeDelayed starts false, which makes _OnClose hide at once until a test sets it.
        ASSERT_EQ(CScriptSystem::SharedManager()->DoString(
                      "calls = '' closeDelayed = false function record(s) calls = calls .. s .. ';' end"),
                  1);
        // Drops earlier message boxes, so that luaErrors() counts from the manager's Init on.
        boxes.clear();
        windows()->Init(cc::GameWindowServices());
        // Puts the manager on the scheduler, so that the frames a test steps reach its update; the
        // delayed shows and hides and the connecting state are tested that way.
        eng::Director::shared()->scheduler()->scheduleUpdate(windows(), -1022, false);
    }

    // Every entry function records its call; closing hides the window itself, delayed
    // while the script's closeDelayed is true.
    static std::string windowScript(const WindowRow& row) {
        const std::string& s = row.script;
        const std::string id = std::to_string(row.id);
        // The first line runs when the file is loaded and records how many windows exist then; the
        // functions record when they are called. _OnClose reads closeDelayed at call time and
        // calls back into the manager, so a window goes away while the manager is still in the
        // call that asked it to close.
        return "record('" + s + ":file:' .. WindowCount())\n"
               "function " + s + "_Init() record('" + s + ":init') end\n"
               "function " + s + "_OnShow() record('" + s + ":show') end\n"
               "function " + s + "_OnClose() record('" + s + ":close') HideWindow(" + id + ", closeDelayed) end\n"
               "function " + s + "_OnEvent(name) record('" + s + ":event:' .. name) end\n";
    }

    std::string calls() {
        lua_State* L = eng::ScriptEngineManager::shared()->engine()->luaState();
        lua_getglobal(L, "calls");
        // The text is copied before the pop, since Lua may collect the string once it has left the
        // stack. A value that is not a string reads as "".
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    }
    void clearCalls() { CScriptSystem::SharedManager()->DoString("calls = ''"); }
    // A failed ASSERT leaves this helper only and the test carries on, so the Lua text is printed
    // to show which call failed.
    void run(const std::string& lua) { ASSERT_EQ(CScriptSystem::SharedManager()->DoString(lua.c_str()), 1) << lua; }

    CUIInterface* window(int tag) { return windows()->GetUIInterfaceByTag(tag); }
    bool shown(int tag) { return windows()->IsUIShow(window(tag)); }
    int luaErrors() const { return boxes.count("Lua Error"); }
    int exclusiveLevel() { return eng::Director::shared()->touchDispatcher()->exclusiveLevel(); }
};

TEST_F(UIWindowManagerTest, InitLoadsEveryWindowThenRunsEachScriptInTableOrder) {
    start();
    // The 3 in "Login:file:3" is the window count seen by the very first script. Each script also
    // gets its _Init before the next file runs, so Main's file cannot count on anything Dialog's
    // script defines.
    EXPECT_EQ(calls(),
              "Login:file:3;Login:init;Main:file:3;Main:init;Dialog:file:3;Dialog:init;")
        << "every definition is loaded before the first script runs";
    EXPECT_EQ(luaErrors(), 0);

    ASSERT_EQ(windows()->GetUIWindowStates().size(), 3u);
    const sUIWindowState* dialog = windows()->GetUIWindowState(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->scriptName, "Dialog");
    EXPECT_EQ(dialog->zOrder, 10);
    EXPECT_EQ(dialog->group, -1);
    EXPECT_EQ(dialog->exclusiveLevel, 5);
    EXPECT_FALSE(dialog->shown);
    CUIInterface* ui = window(3);
    ASSERT_NE(ui, nullptr);
    // The row's id becomes the interface's tag, by which the scripts and events address it; the
    // name is the file name without ".xml".
    EXPECT_EQ(ui->getTag(), 3);
    EXPECT_EQ(ui->GetName(), "Dialog");
    EXPECT_EQ(ui->GetExclusiveLevel(), 5);
    EXPECT_EQ(ui->GetUINodeNum(), 1);
    EXPECT_EQ(windows()->GetUIInterfaceNameByBaseName("Login"), "Login") << "not a 16:9 screen";
}

TEST_F(UIWindowManagerTest, RowsWhoseScriptIsNotAScriptNameRunNothing) {
    // The parentheses would turn "Odd()" .. "_Init" into something other than a function name, so
    // the manager logs the row and skips its script calls.
    rows.push_back({4, "Odd.xml", "", "Odd()", 1, -1});
    start();
    EXPECT_EQ(luaErrors(), 0);
    EXPECT_TRUE(logs.contains("\"Odd()\" is not a script name"));
    EXPECT_EQ(calls().find("Odd"), std::string::npos);

    // The window is still there, only without script calls.
    ASSERT_NE(window(4), nullptr);
    windows()->UIShow(window(4));
    EXPECT_TRUE(shown(4));
    windows()->AllUIHide(false);
    sCommand command;
    ASSERT_TRUE(CGameEventSystem::SharedManager()->SetCommandData(command, "GED_SHOW_PROMPT"));
    // Calls the handler directly instead of through the queue; the second argument is the window's
    // tag.
    CUIWindowManager::OnUIWindowEvent(&command, 4);
    EXPECT_EQ(luaErrors(), 0);
    EXPECT_EQ(calls().find("Odd"), std::string::npos);
}

TEST_F(UIWindowManagerTest, ScriptNames) {
    // A valid name is one or more identifiers joined by single dots, each starting with a letter
    // or underscore. "a.9b" fails on its second part, "a..b" on an empty one, and spaces, line
    // ends, punctuation and bytes above 0x7F fail anywhere.
    const std::pair<const char*, bool> cases[] = {
        {"Login", true},     {"_x9", true},       {"ui.Login", true}, {"a.b.c", true},
        {"", false},         {"9Login", false},   {"Login()", false}, {"Lo gin", false},
        {"a..b", false},     {".a", false},       {"a.", false},      {"a.9b", false},
        {"A;os.exit()", false}, {"\xE7\x99\xBB", false}, {"Login\n", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(CUIWindowManager::IsScriptName(name), valid) << name;
}

TEST_F(UIWindowManagerTest, ShowingAWindowClosesTheOthersOfItsGroupFirst) {
    start();
    clearCalls();
    run("ShowWindow(1)");
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(window(1)->getParent(), windows()->GetUIRootLayer());
    EXPECT_EQ(window(1)->getZOrder(), 1);
    run("ShowWindow(3)");  // no group: nothing closes
    run("ShowWindow(2)");
    // Login's close comes before Main's show because both are in group 3; Dialog, with group -1,
    // stays up through it.
    EXPECT_EQ(calls(), "Login:show;Dialog:show;Login:close;Main:show;");
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(shown(3));
    // Hiding takes the window out of the scene, but the manager still finds it by its tag.
    EXPECT_EQ(window(1)->getParent(), nullptr);
}

TEST_F(UIWindowManagerTest, ADelayedShowFollowsTheDelayedHideOfItsGroup) {
    start();
    windows()->SetUIActionDelayTime(0.3f);
    run("ShowWindow(1)");
    // Login's _OnClose now asks for a delayed hide, so Main may not appear yet and is queued
    // behind it.
    run("closeDelayed = true calls = '' ShowWindow(2)");
    EXPECT_EQ(calls(), "Login:close;");
    EXPECT_TRUE(windows()->IsOnHideDelay(1));
    EXPECT_TRUE(windows()->IsOnShowDelay(2));

    frames.step(0);  // the first frame after launch carries no time
    // Two steps make 0.25 s, still short of the 0.3 s delay; the third below reaches 0.375 s and
    // passes it.
    frames.run(2, 0.125);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    // Redefined before the due frame, so that Main itself reports whether Login is still up when
    // its _OnShow runs. Hide and show fall in the same frame, and only this shows their order.
    run("function Main_OnShow() record('Main:show:login=' .. tostring(IsShown(1))) end");
    frames.step(0.125);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(calls(), "Login:close;Main:show:login=false;");
    EXPECT_FALSE(windows()->IsOnShowDelay(2));
    EXPECT_FALSE(windows()->IsOnHideDelay(1));
}

TEST_F(UIWindowManagerTest, HidingAWindowThatWaitsToBeShownCancelsTheShow) {
    start();
    windows()->SetUIActionDelayTime(0.3f);
    // Leaves Login waiting for its delayed hide and Main waiting for its delayed show.
    run("ShowWindow(1) closeDelayed = true ShowWindow(2)");
    ASSERT_TRUE(windows()->IsOnShowDelay(2));
    clearCalls();
    run("HideWindow(2, true)");
    EXPECT_FALSE(windows()->IsOnShowDelay(2));
    frames.step(0);
    // Eight frames of 0.125 s go well past the 0.3 s delay, so a show that was still pending would
    // have happened. Login's own hide is not cancelled and does complete.
    frames.runFor(1.0, 0.125);
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(calls(), "");

    // Showing a window that waits for its own delayed hide keeps it on screen.
    run("ShowWindow(1) HideWindow(1, true)");
    ASSERT_TRUE(windows()->IsOnHideDelay(1));
    run("ShowWindow(1)");
    EXPECT_FALSE(windows()->IsOnHideDelay(1));
    frames.runFor(1.0, 0.125);
    EXPECT_TRUE(shown(1));
}

TEST_F(UIWindowManagerTest, ShowingAWindowTwiceRunsItsOnShowOnce) {
    start();
    clearCalls();
    run("ShowWindow(3) ShowWindow(3)");
    EXPECT_EQ(calls(), "Dialog:show;");
    // Adding the window directly must notice that it is already shown, just as UIShow does.
    windows()->AddUI(window(3));
    EXPECT_EQ(calls(), "Dialog:show;");
    EXPECT_EQ(windows()->GetUIRootLayer()->getChildrenCount(), 1u);

    // Hiding twice, delayed or not, removes it once.
    windows()->UIHide(window(3), false);
    windows()->UIHide(window(3), false);
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(windows()->GetUIRootLayer()->getChildrenCount(), 0u);
}

TEST_F(UIWindowManagerTest, NoWindowIsTouchedWhileTheNetworkConnects) {
    start();
    // Each tap target covers its own corner, so (50, 50) can only hit Login's and (250, 250) only
    // Dialog's. They are added before their windows are shown.
    auto* login = static_cast<TappableNode*>(addNode(window(1), -1, TappableNode::create(), "Tap", {0, 0, 100, 100}));
    auto* dialog =
        static_cast<TappableNode*>(addNode(window(3), -1, TappableNode::create(), "Tap", {200, 200, 100, 100}));
    // The row's level 5 was applied at load, before the tap node existed, so it is set again now
    // that the node is in place.
    window(3)->SetExclusiveLevel(5);
    run("ShowWindow(1)");
    eng::testing::TouchPlayer finger;
    finger.tap({50, 50});
    EXPECT_EQ(login->began, 1);
    EXPECT_EQ(exclusiveLevel(), 0);

    CNetworkManager::SharedManager()->SetNetworkState(NETWORK_CONNECTING);
    frames.step(0.125);
    // INT_MAX is at least as high as any level a window can have, so no window is let through and
    // the tap below leaves began at 1.
    EXPECT_EQ(exclusiveLevel(), INT_MAX);
    finger.tap({50, 50});
    EXPECT_EQ(login->began, 1);

    CNetworkManager::SharedManager()->SetNetworkState(NETWORK_CONNECTED);
    frames.step(0.125);
    finger.tap({50, 50});
    EXPECT_EQ(login->began, 2);

    // The highest level of the shown windows applies.
    run("ShowWindow(3)");
    // Login has level 0 and Dialog 5, so 5 applies and Login's target stays silent even though
    // Dialog's target does not cover it. Showing and hiding change the level at once, without a
    // frame in between.
    EXPECT_EQ(exclusiveLevel(), 5);
    finger.tap({50, 50});
    finger.tap({250, 250});
    EXPECT_EQ(login->began, 2);
    EXPECT_EQ(dialog->began, 1);
    run("HideWindow(3, false)");
    EXPECT_EQ(exclusiveLevel(), 0);
}

TEST_F(UIWindowManagerTest, EventsCallTheWindowsEventFunction) {
    start();
    clearCalls();
    CGameEventSystem* events = CGameEventSystem::SharedManager();
    // The last argument is the window's tag, which the event system hands back to OnUIWindowEvent;
    // this is how one handler serves every window.
    events->CommandHandleRegister("GED_SHOW_PROMPT", &CUIWindowManager::OnUIWindowEvent, 2);
    events->CommandHandleRegister("GED_SHOW_PROMPT", &CUIWindowManager::OnUIWindowEvent, 99);  // no such row
    // PushCommand only queues; the script is called from ProcessAllCommand. The script's _OnEvent
    // takes just the name, so "CardFull" does not show up in the trace.
    events->PushCommand("GED_SHOW_PROMPT", std::vector<std::string>{"CardFull"});
    events->ProcessAllCommand();
    EXPECT_EQ(calls(), "Main:event:GED_SHOW_PROMPT;");
    EXPECT_EQ(luaErrors(), 0);
}

// Reloading, as a desktop run watching its files does: the file runs again, then _OnReload
// when the script has one, else _Init after the window's event registrations went (so an
// _Init that registers again does not hear each event twice). A script that does not load
// leaves the functions it had.
TEST_F(UIWindowManagerTest, ReloadingAScriptRunsItAgainWithoutDoubleRegistrations) {
    rows[1].rootNodes = uitest::nodeXml("UICustom", "Old");
    start();
    const std::string registering = "function Main_Init() record('Main:init') RegisterPrompt(2) end\n"
                                    "function Main_OnEvent(name) record('Main:event:' .. name) end\n";
    // A lambda without captures converts to the plain function pointer Lua expects; it therefore
    // finds the event system through the singleton.
    lua_register(eng::ScriptEngineManager::shared()->engine()->luaState(), "RegisterPrompt", [](lua_State* L) {
        CGameEventSystem::SharedManager()->CommandHandleRegister(
            "GED_SHOW_PROMPT", &CUIWindowManager::OnUIWindowEvent, static_cast<int>(luaL_checknumber(L, 1)));
        return 0;
    });
    // Registers window 2 once before any reload, so that a registration left behind would show up
    // as a second event below.
    run(registering + "Main_Init()");
    auto prompt = [] {
        CGameEventSystem* events = CGameEventSystem::SharedManager();
        events->PushCommand("GED_SHOW_PROMPT", std::vector<std::string>{"CardFull"});
        events->ProcessAllCommand();
    };

    setArchiveEntry("assets/Main.lua", "record('Main:file')\n" + registering);
    clearCalls();
    ASSERT_TRUE(windows()->ReloadUIWindowScript(2));
    prompt();
    // A single event line proves that the old registration went before _Init made the new one.
    EXPECT_EQ(calls(), "Main:file;Main:init;Main:event:GED_SHOW_PROMPT;");

    // With _OnReload the registrations stay and _Init does not run.
    setArchiveEntry("assets/Main.lua", "record('Main:file2')\n" + registering +
                                           "function Main_OnReload() record('Main:reload') end\n");
    clearCalls();
    ASSERT_TRUE(windows()->ReloadUIWindowScript(2));
    prompt();
    // _Init did not run this time, so the event arrives through the registration kept from the
    // previous reload.
    EXPECT_EQ(calls(), "Main:file2;Main:reload;Main:event:GED_SHOW_PROMPT;");

    // A syntax error: shown, and the functions of the last good file stay.
    setArchiveEntry("assets/Main.lua", "record('Main:file3') function Main_OnReload(");
    clearCalls();
    EXPECT_FALSE(windows()->ReloadUIWindowScript(2));
    EXPECT_EQ(luaErrors(), 1);
    // Lua compiles the whole chunk before running it, so the faulty file neither records
    // "Main:file3" nor replaces any function; the _OnReload of the file before still answers.
    run("Main_OnReload()");
    EXPECT_EQ(calls(), "Main:reload;");
}

// A changed definition builds the window again in the same interface, runs the script again
// and shows a shown window again; one that does not parse leaves the window as it was.
TEST_F(UIWindowManagerTest, ReloadingADefinitionRebuildsTheWindowInPlace) {
    rows[1].rootNodes = uitest::nodeXml("UICustom", "Old");
    start();
    CUIInterface* main = window(2);
    run("ShowWindow(2)");
    clearCalls();
    setArchiveEntry("assets/Main.xml", uitest::windowXml(uitest::nodeXml(
                                           "UICustom", "Root",
                                           uitest::propertyXml("AbsoluteSize", "w:640 h:960") +
                                               uitest::nodeXml("UICustom", "New"))));
    ASSERT_TRUE(windows()->ReloadUIWindow(2));
    // The interface object must stay the same one, since its address may be held elsewhere; only
    // the nodes inside it are exchanged.
    EXPECT_EQ(window(2), main) << "the scripts keep the interface they hold";
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(main->GetNodeTagByName("Old"), -1);
    EXPECT_NE(main->GetNodeTagByName("New"), -1);
    EXPECT_EQ(calls(), "Main:file:3;Main:init;Main:show;");

    // Cut off inside a tag, so parsing fails. The rebuilt window, its nodes and its place on
    // screen must survive, and no script function may run.
    setArchiveEntry("assets/Main.xml", "<UIWindow><UINode Type=");
    clearCalls();
    EXPECT_FALSE(windows()->ReloadUIWindow(2));
    EXPECT_NE(main->GetNodeTagByName("New"), -1);
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(calls(), "");
}

TEST_F(UIWindowManagerTest, HidingAllWindowsAsksEachToCloseOrHidesThemAtOnce) {
    start();
    // A child of the root layer that is not a window; both ways of hiding must leave it alone.
    eng::Node* logo = eng::Node::create();
    windows()->GetUIRootLayer()->addChild(logo);
    run("ShowWindow(1) ShowWindow(3)");
    clearCalls();
    // With false each window's _OnClose runs and hides the window itself, which changes the root
    // layer's children while the manager works through them.
    windows()->AllUIHide(false);
    EXPECT_EQ(calls(), "Login:close;Dialog:close;") << "no window is skipped as the others go";
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(logo->getParent(), windows()->GetUIRootLayer());

    run("ShowWindow(1) ShowWindow(3)");
    clearCalls();
    // With true the windows go without their _OnClose, so the trace stays empty; the one child
    // left is the logo.
    windows()->AllUIHide(true);
    EXPECT_EQ(calls(), "");
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(windows()->GetUIRootLayer()->getChildrenCount(), 1u);
}

TEST_F(UIWindowManagerTest, ShowingAWindowCanFreeTheHiddenOnes) {
    rows[1].freeHiddenOnShow = 1;  // Main
    start();
    setArchiveEntry("assets/unused.png", eng::testing::pngHeader(2, 2));
    ASSERT_NE(eng::TextureCache::shared()->addImage("unused.png"), nullptr);
    // Textures count as unused when only the cache holds them, so the autoreleased reference has
    // to be gone before the purge is tested.
    frames.step(0);  // the frame's pool drain leaves the cache the only holder
    CUINode* loginRoot = window(1)->GetUINodeByTag(window(1)->GetNodeTagByName("Root"));
    CUINode* dialogRoot = window(3)->GetUINodeByTag(window(3)->GetNodeTagByName("Root"));
    ASSERT_TRUE(loginRoot && dialogRoot);

    // Sets up both cases for Main's show: Dialog is on screen and Login has been shown and hidden
    // again. Hiding alone must not free Login, as its row has freeAllOnExit 0.
    run("ShowWindow(3) ShowWindow(1) HideWindow(1, false)");
    EXPECT_FALSE(loginRoot->IsResFreed()) << "the window does not free all on exit";
    run("ShowWindow(2)");
    EXPECT_TRUE(loginRoot->IsResFreed());
    EXPECT_FALSE(dialogRoot->IsResFreed()) << "shown";
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey(eng::FileUtils::shared()->fullPathFromRelativePath("unused.png")),
              nullptr);

    run("ShowWindow(1)");
    EXPECT_FALSE(loginRoot->IsResFreed()) << "rebuilt on entering the scene";
}

TEST_F(UIWindowManagerTest, AWindowThatFreesAllOnExitLetsGoOfItsSkeletonsPictures) {
    rows[0].freeAllOnExit = 1;  // Login
    rows[0].rootNodes = uitest::nodeXml("UISkeleton", "Hero", uitest::propertyXml("SkeletonFile", "hero.sdp"));
    // The smallest skeleton with a picture: one part, tag 1, without a parent (-1), whose only key
    // frame uses body.png.
    setArchiveEntry("assets/hero.sdp",
                    "<SkeletonParts><SkeletonTree><NodeName Tag=\"1\" Name=\"body\"/>"
                    "<NodeTier Tag=\"1\" ParentTag=\"-1\"/></SkeletonTree><SkeletonSkin><KeyFrameAnim Tag=\"1\">"
                    "<FrameData Frame=\"0\" Name=\"body.png\"/></KeyFrameAnim></SkeletonSkin></SkeletonParts>");
    setArchiveEntry("assets/body.png", eng::testing::pngHeader(2, 2));
    start();
    run("ShowWindow(1)");
    frames.step(0);  // the frame's pool drain leaves the caches the only holders
    // The cache key is the file name without its extension: "hero.sdp" is found as "hero".
    CSkeletonKeyFrameData* hero = CSkeletonDataCache::sharedSkeletonDataCache()->GetSkeletonData("hero");
    ASSERT_NE(hero, nullptr);
    // The key frame data outlives the hide below; only the sprite frame it points to is dropped,
    // so this pointer is used again after the window comes back.
    const CKeyFrameAnimation* picture = hero->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameAnimationByIndex("hero", 0);
    ASSERT_NE(picture->GetSpriteFrame(), nullptr);
    ASSERT_EQ(eng::SpriteFrameCache::shared()->size(), 1u);

    run("HideWindow(1, false)");
    EXPECT_EQ(picture->GetSpriteFrame(), nullptr);
    // The order of release matters: a sprite frame still held by the skeleton data would not count
    // as unused, and would in turn keep its texture in the cache.
    EXPECT_EQ(eng::SpriteFrameCache::shared()->size(), 0u) << "skeleton data first, then the frames it held";
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey(eng::FileUtils::shared()->fullPathFromRelativePath("body.png")),
              nullptr);
    run("ShowWindow(1)");
    EXPECT_NE(picture->GetSpriteFrame(), nullptr) << "resolved again when the window comes back";
}

TEST_F(UIWindowManagerTest, ReleasingAllResourcesHidesEveryWindowAndDropsUnusedItems) {
    start();
    setArchiveEntry("assets/Item.xml", uitest::windowXml(uitest::nodeXml("UICustom", "Cell")));
    CUIInterfaceManager* manager = CUIInterfaceManager::sharedManager();
    CUIInterface* used = manager->CreateMenuChildNode("Item.xml");
    // The extra reference marks this item as in use. The second item is held by nobody in the
    // test, so the release takes the count from 2 to 1.
    used->retain();
    manager->CreateMenuChildNode("Item.xml");
    ASSERT_EQ(manager->GetMenuChildNodeNum("Item"), 2u);

    run("ShowWindow(1) ShowWindow(3)");
    clearCalls();
    windows()->ReleaseAllUIRes();
    // The windows are taken down without their _OnClose, as AllUIHide(true) does.
    EXPECT_EQ(calls(), "");
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(3));
    // Window 2 was never shown, yet its nodes are freed like the others.
    for (int tag : {1, 2, 3}) {
        CUINode* root = window(tag)->GetUINodeByTag(window(tag)->GetNodeTagByName("Root"));
        EXPECT_TRUE(root->IsResFreed()) << tag;
    }
    EXPECT_EQ(manager->GetMenuChildNodeNum("Item"), 1u);
    // Balances the retain above, which was needed only up to the count.
    used->release();
}

TEST_F(UIWindowManagerTest, WithoutAWindowTableThereAreNoWindows) {
    // start() is left out on purpose, so no ui.tab is in the archive and Init finds no rows.
    CGameTableManager::SharedManager()->Init();
    CScriptSystem::SharedManager()->Init();
    boxes.clear();
    windows()->Init(cc::GameWindowServices());
    EXPECT_TRUE(windows()->GetUIWindowStates().empty());
    EXPECT_EQ(luaErrors(), 0);
    EXPECT_NE(windows()->GetUIRootLayer(), nullptr);
    // A null window and one the manager does not know must both be accepted without harm; getting
    // through these calls is the whole check.
    windows()->UIShow(nullptr);
    windows()->UIHide(CUIInterface::create(), false);
    windows()->AllUIHide(false);
}

class UIWindowManager16x9Test : public UIWindowManagerTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, where the engine is started.
    UIWindowManager16x9Test() { frameSize = {720, 1280}; }
};

TEST_F(UIWindowManager16x9Test, WideScreensUseTheWideDefinitions) {
    start();
    ASSERT_NE(window(1), nullptr);
    EXPECT_EQ(window(1)->GetName(), "Login169");
    EXPECT_EQ(windows()->GetUIInterfaceNameByBaseName("Login"), "Login169");
    // A name that is already the wide one maps to itself, and below, a name without a window comes
    // back unchanged, so callers can pass any name.
    EXPECT_EQ(windows()->GetUIInterfaceNameByBaseName("Login169"), "Login169");
    EXPECT_EQ(window(2)->GetName(), "Main") << "a row without a wide definition keeps its own";
    EXPECT_EQ(windows()->GetUIInterfaceNameByBaseName("Unknown"), "Unknown");

    eng::Layer* root = windows()->GetUIRootLayer();
    // The definitions are 640 wide and the screen is 720, hence 720 / 640 = 1.125.
    EXPECT_FLOAT_EQ(root->getScale(), 1.125f);
    EXPECT_EQ(root->getPosition(), eng::Vec2(0, 1));
}

}  // namespace
