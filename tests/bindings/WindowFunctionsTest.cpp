// The window functions of Global, called by real window scripts started by the window
// manager: interfaces by name (16:9 forms included), showing and hiding with and without the
// delay, event registration reaching the window's event function, hiding all windows, and
// the slide and scale animations of a node.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "BindingsFixture.h"
#include "app/GameWindowServices.h"
#include "app/NativeInit.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/script/ScriptEngine.h"
#include "events/GameEventSystem.h"
#include "res/GameTableManager.h"
#include "script/ScriptSystem.h"
#include "script/UIScriptClasses.h"
#include "ui/UIDataCache.h"
#include "ui/UIDataSerializer.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWindowManager.h"

namespace {

// Starts a real window from a table row, a definition and a Lua script stored as archive entries,
// then drives it through Global and checks both the script's own record and the C++ state. The
// script appends what reaches it to the Lua global calls, so that string shows which entry
// functions ran and in what order. Events, delayed hides and animations are checked after stepping
// frames by hand, in steps that add up to more than the time being waited for. A derived fixture
// changes the screen size to select the other definition of the same window.
struct Case {
    const char* expression;
    const char* expected;
};

// A root of the whole screen with one 100 x 50 panel at (200, 300).
std::string definition() {
    // The slide test depends on these numbers: it expects the panel to come back to x 200, y 300,
    // and uses the width of 100 to tell when it has left the screen.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UIWindow PlatformSize=\"w:640.000000 h:960.000000\">"
           "<UINode Type=\"UICustom\" Name=\"Root\"><Property Name=\"AbsoluteSize\" Value=\"w:640 h:960\"/>"
           "<UINode Type=\"UICustom\" Name=\"Panel\"><Property Name=\"AbsolutePos\" Value=\"x:200 y:300\"/>"
           "<Property Name=\"AbsoluteSize\" Value=\"w:100 h:50\"/></UINode></UINode></UIWindow>\n";
}

// The window script: it registers for an event at start-up, records its entry calls and
// the event's argument, and hides itself when asked to close.
constexpr const char* kScript =
    "calls = ''\n"
    "function Main_Init()\n"
    "    Global:UICommandRegister(Global:GetUIInterface('Main'), 'GED_SHOW_MENU')\n"
    "    calls = calls .. 'init;'\n"
    "end\n"
    "function Main_OnShow() calls = calls .. 'show;' end\n"
    "function Main_OnClose() calls = calls .. 'close;' Global:UIHide(Global:GetUIInterface('Main')) end\n"
    "function Main_OnEvent(name) calls = calls .. name .. ':' .. Global:GetEventParam(0) .. ';' end\n";

class WindowFunctionsTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The first line gives the column types and the second is the single row, both with ten
        // tab-separated fields; the eighth is an empty string and must keep its tab. The tests
        // find this window by tag 1 and by the name Main.
        setArchiveEntry("assets/ui.tab",
                        "INT\tSTRING\tSTRING\tSTRING\tINT\tINT\tINT\tSTRING\tINT\tINT\n"
                        "1\tMain.xml\tMain169.xml\tMain\t1\t-1\t0\t\t0\t0\n");
        setArchiveEntry("assets/Main.xml", definition());
        setArchiveEntry("assets/Main169.xml", definition());
        setArchiveEntry("assets/Main.lua", kScript);
        // The archive entries are set before these calls, because the window's script has already
        // run its Main_Init by the time a test body starts.
        CGameTableManager::SharedManager()->Init();
        CGameEventSystem::SharedManager()->Init();
        CScriptSystem::SharedManager()->Init();
        // Drops the boxes recorded so far, so the count of Lua Error boxes in the first test
        // covers the window start-up that follows.
        boxes.clear();
        windows()->Init(cc::GameWindowServices());
        // Both managers are registered for per-frame updates, and the tests step frames before
        // checking a pushed event or a delayed hide. The window manager has the lower priority
        // number of the two.
        eng::Director::shared()->scheduler()->scheduleUpdate(windows(), -1022, false);
        eng::Director::shared()->scheduler()->scheduleUpdate(CGameEventSystem::SharedManager(), -1021, false);
    }
    void TearDown() override {
        // Comes before the base teardown, so the game's state is reset while the engine fixture is
        // still in place.
        cardcore_reset();
        EngineFixture::TearDown();
    }

    static CUIWindowManager* windows() { return CUIWindowManager::SharedManager(); }
    lua_State* L() { return eng::ScriptEngineManager::shared()->engine()->luaState(); }
    std::string eval(const std::string& expression) { return cc::testing::evalLua(L(), expression); }
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
    std::string calls() { return eval("calls"); }

    CUIInterface* mainWindow() { return windows()->GetUIInterfaceByTag(1); }
    // Nodes are fetched by tag, so the name is first turned into one. The window itself is not
    // checked for null: the row with tag 1 must have been loaded.
    CUINode* panel() {
        CUIInterface* ui = mainWindow();
        return ui->GetUINodeByTag(ui->GetNodeTagByName("Panel"));
    }
    // The panel as scripts get it.
    void pushPanel() {
        // The child nodes are initialised before the panel is handed to Lua. The class name given
        // to pushObject is the type the bindings check for, and lua_setglobal takes the pushed
        // value off the stack again.
        mainWindow()->InitChildUINode();
        eng::ScriptEngineManager::shared()->engine()->pushObject(panel(), "CUINode");
        lua_setglobal(L(), "panel");
    }
};

TEST_F(WindowFunctionsTest, WindowsAreShownHiddenAndHearTheirEvents) {
    // Main_Init runs during SetUp, before the window is ever shown, and can already find its own
    // interface by name to register for the event.
    EXPECT_EQ(calls(), "'init;'");
    EXPECT_EQ(boxes.count("Lua Error"), 0);
    // Sequence matters here: the window is hidden, shown, then seen as shown, and the event is
    // pushed last. UIShow refuses an engine object of another class, such as the root layer, just
    // as it refuses a number.
    expectAll({
        {"Global:GetUIInterface('Main'):getTag()", "1"},
        {"Global:GetUIInterface('Nowhere')", "error: Not Found UIInterface = Nowhere"},
        {"Global:GetUIInterface(1)", "error: ToLua Error 'CGlobalScriptFuntion::GetUIInterface' Param 2 is not String."},
        {"Global:IsUIShow(Global:GetUIInterface('Main'))", "false"},
        {"Global:UIShow(Global:GetUIInterface('Main'))", "none"},
        {"Global:IsUIShow(Global:GetUIInterface('Main'))", "true"},
        {"Global:UIShow(5)", "error: ToLua Error 'CGlobalScriptFuntion::UIShow' Param 2 is not CUIInterface."},
        {"Global:UIShow(Global:GetUIRootLayer())",
         "error: ToLua Error 'CGlobalScriptFuntion::UIShow' Param 2 is not CUIInterface."},
        {"Global:PushEvent('GED_SHOW_MENU', 'from a script')", "none"},
    });
    // The frame lets the pushed event reach Main_OnEvent, which reads the text back through
    // GetEventParam(0).
    frames.step(0.25);
    EXPECT_EQ(calls(), "'init;show;GED_SHOW_MENU:from a script;'");

    // Asked to close, the window hides itself.
    EXPECT_EQ(eval("Global:AllUIHide()"), "none");
    EXPECT_FALSE(windows()->IsUIShow(mainWindow()));
    EXPECT_EQ(calls(), "'init;show;GED_SHOW_MENU:from a script;'") << "hidden at once, not asked to close";
}

TEST_F(WindowFunctionsTest, HidingTakesTheDelayOnlyWithBothOptions) {
    EXPECT_EQ(eval("Global:UIShow(Global:GetUIInterface('Main'))"), "none");
    EXPECT_EQ(eval("Global:SetUIActionDelayTime(0.5)"), "none");
    EXPECT_FLOAT_EQ(windows()->GetUIActionDelayTime(), 0.5f);
    // The animated flag alone: hidden at once.
    EXPECT_EQ(eval("Global:UIHide(Global:GetUIInterface('Main'), true)"), "none");
    EXPECT_FALSE(windows()->IsUIShow(mainWindow()));

    EXPECT_EQ(eval("Global:UIShow(Global:GetUIInterface('Main'))"), "none");
    EXPECT_EQ(eval("Global:UIHide(Global:GetUIInterface('Main'), true, 0.25)"), "none");
    // The delay passed to UIHide replaces the stored 0.5 set earlier, so it also changes what
    // later reads of the delay return.
    EXPECT_FLOAT_EQ(windows()->GetUIActionDelayTime(), 0.25f);
    EXPECT_TRUE(windows()->IsUIShow(mainWindow())) << "waiting for its delayed hide";
    // Three steps of 0.125 make 0.375 seconds, which is past the delay of 0.25.
    frames.run(3, 0.125);
    EXPECT_FALSE(windows()->IsUIShow(mainWindow()));
    // The window is already hidden, so this checks only that a wrong type in the flag's place
    // raises no error.
    EXPECT_EQ(eval("Global:UIHide(Global:GetUIInterface('Main'), 'yes', 0.25)"), "none");  // not a bool: ignored
}

TEST_F(WindowFunctionsTest, NodesSlideInAndOut) {
    windows()->UIShow(mainWindow());
    pushPanel();
    CUINode* node = panel();
    // The first two numbers are half the size, 100 / 2 and 50 / 2, and not the panel's position of
    // 200, 300. For the fade, an unknown direction number is accepted and returns nothing, but a
    // string in its place is an error.
    expectAll({
        {"Global:GetUINodeScreenRect(panel)", "50, 25, 100, 50"},
        {"Global:GetUINodeScreenRect(Global:GetUIInterface('Main'))",
         "error: ToLua Error 'CGlobalScriptFuntion::GetUINodeScreenRect' Param 2 is not CUINode."},
        {"Global:UINodeFadeIn(panel, 7)", "none"},
        {"Global:UINodeFadeIn(panel, '0')", "error: ToLua Error 'CGlobalScriptFuntion::UINodeFadeIn' Param 3 is not Number."},
    });
    EXPECT_EQ(node->getOpacity(), 255) << "an unknown direction changes nothing";

    // The call returns the duration it uses. The start state is applied at once, so opacity and
    // position can be checked before any frame runs.
    EXPECT_EQ(eval("Global:UINodeFadeIn(panel, 0, 0.5)"), "0.5");
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getPosition().x, 200.0f + 640.0f);  // one screen to the right
    // Six steps make 0.75 seconds, enough for the half-second slide to finish.
    frames.run(6, 0.125);
    EXPECT_FLOAT_EQ(node->getPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 300.0f);
    EXPECT_EQ(node->getOpacity(), 255);

    // Out to the left with the default duration: the whole node leaves the screen.
    EXPECT_EQ(eval("Global:UINodeFadeOut(panel, 1)"), "0.2");
    frames.run(3, 0.125);
    // Adding the width of 100 gives the right edge. The check is an inequality, so the exact
    // distance travelled is left open.
    EXPECT_LE(node->getPosition().x + 100.0f, 0.0f);
    EXPECT_EQ(node->getOpacity(), 0);

    // Direction 4 scales from 0 to 1 instead of sliding. The panel was just moved off the screen,
    // and only its scale is checked here.
    EXPECT_EQ(eval("Global:UINodeFadeIn(panel, 4, 0.25)"), "0.25");
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    frames.run(4, 0.125);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(WindowFunctionsTest, AWidgetIsANodeToTheScripts) {
    // The text belongs to no window and is pushed as CUIText, yet it passes where CUINode is
    // required: the type check accepts derived classes.
    CUIText* text = CUIText::create();
    text->SetAbsoluteSize({30, 10});
    eng::ScriptEngineManager::shared()->engine()->pushObject(text, "CUIText");
    lua_setglobal(L(), "text");
    EXPECT_EQ(eval("Global:GetUINodeScreenRect(text)"), "15, 5, 30, 10");
    EXPECT_EQ(eval("text:getContentSize()"), "30, 10");  // and an engine node
}

// Window scripts add their own helpers to the widget classes, as to any table.
TEST_F(WindowFunctionsTest, ScriptsExtendTheWidgetClasses) {
    CUIText* text = CUIText::create();
    text->setTag(12);
    eng::ScriptEngineManager::shared()->engine()->pushObject(text, "CUIText");
    lua_setglobal(L(), "text");
    EXPECT_EQ(luaL_dostring(L(), "CUIText.lineHeight = 18 function CUINode:Doubled() return self:getTag() * 2 end"), 0)
        << lua_tostring(L(), -1);
    // The field set on CUIText is visible through the instance, and Doubled, defined on CUINode,
    // is found from the derived class: 12 * 2 = 24. The sibling class CUITexture does not see the
    // field.
    EXPECT_EQ(eval("CUIText.lineHeight, text.lineHeight, text:Doubled(), CUITexture.lineHeight"), "18, 18, 24, nil");
    EXPECT_EQ(eval("text:getTag()"), "12") << "the bound methods stay";
}

class WideWindowFunctionsTest : public WindowFunctionsTest {
protected:
    // Set in the constructor because SetUp, which builds the screen and windows, runs after it.
    // 1136 / 640 is about 1.78, close to 16:9, while 960 / 640 is 1.5.
    WideWindowFunctionsTest() { frameSize = {640, 1136}; }
};

TEST_F(WideWindowFunctionsTest, AWideScreenGetsTheWideForm) {
    CUIInterface* wide = CUIInterfaceManager::sharedManager()->GetUIInterface("Main169");
    ASSERT_NE(wide, nullptr);
    // The script still asks for Main; comparing tags shows that it receives the Main169 interface.
    EXPECT_EQ(eval("Global:GetUIInterface('Main'):getTag()"), std::to_string(wide->getTag()));
}

}  // namespace
