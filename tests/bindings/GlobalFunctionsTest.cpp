// The Global functions of the environment, text, event, server and no-effect groups:
// results and argument errors for a sample of each, the dictionary formatter, and the
// event arguments seen from inside a delivery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "BindingsFixture.h"
#include "engine/core/Director.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "ui/UIWindowManager.h"

namespace {

// One Lua expression and the text eval must give for it.
struct Case {
    const char* expression;
    const char* expected;
};

class GlobalFunctionsTest : public cc::testing::BindingsFixture {
protected:
    // Rows are evaluated in order in one interpreter, so effects of an earlier row are still there
    // for the later ones.
    void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }
};

// Fixes the time zone, the clock and the platform type first, so that results which normally
// depend on the machine can be compared as text.
TEST_F(GlobalFunctionsTest, EnvironmentAndTime) {
    setenv("TZ", "UTC", 1);
    // The C library takes over the changed TZ value here; without it the local time could still be
    // that of the machine's own zone.
    tzset();
    clock.setTimeOfDay(1700000000.25);  // 2023-11-14 22:13:20 UTC
    BasePlatform::sharedPlatform()->setPlatFormType(200100300);
    // Four frames of 0.25 seconds move the clock by one second to 1700000001.25, hence second 21
    // and 250000 microseconds below. The run time counts three of the four frames and gives 0.75.
    frames.run(4, 0.25);
    expectAll({
        {"Global:IsDebugModel()", "false"},
        {"Global:IsResUpdataEnable()", "false"},
        {"Global:GetGameRunTime()", "0.75"},  // the first frame has no time
        {"Global:GetLocalTime()", "2023, 11, 14, 22, 13, 21"},
        {"Global:gettimeofday()", "1700000001, 250000"},
        {"Global:GetClientVer()", "2, 5, 1, 0, '02', '05', '01', '00'"},
        {"Global:GetLanguage()", "0"},
        {"Global:GetVersionString()", "'2.5.1.0'"},  // the desktop shell's version
        {"Global:GetBusinessPlatform()", "200100300"},
        {"Global:GetBPVendrixChannel()", "-1"},
        {"Global:IsRatio16X9()", "false"},
        {"Global:GetContentScaleFactor()", "1"},
        {"Global:NeedShowBlackCurtain()", "false"},
        {"Global:IsPackageRes()", "false"},
        {"Global:GetCardMaxCount()", "255"},
        {"Global:GetUIScaleFactor()", "none"},  // no root layer yet
        {"Global.GetLocalTime()", "error: ToLua Error 'CGlobalScriptFuntion::GetLocalTime' Param 1 is not Global."},
        {"Global.gettimeofday(GameState)",
         "error: ToLua Error 'CGlobalScriptFuntion::gettimeofday' Param 1 is not Global."},
    });
    // The scale factor has no value until this root layer exists, so the queries below must come
    // after it.
    CUIWindowManager::SharedManager()->CreateUIRootLayer(scene());
    EXPECT_EQ(eval("Global:GetUIScaleFactor()"), "1");
    // Two calls must give the same Lua object for the same node, since scripts compare nodes with
    // ==.
    EXPECT_EQ(eval("Global:GetUIRootLayer() == Global:GetUIRootLayer()"), "true");
    EXPECT_EQ(eval("Global:GetUIRootLayer():getChildrenCount()"), "0");
    // The interface scale follows the content scale when it is asked for, with no need to create
    // the root layer again.
    eng::Director::shared()->setContentScaleFactor(2.0f);
    EXPECT_EQ(eval("Global:GetUIScaleFactor()"), "2");
}

class LetterboxedTest : public GlobalFunctionsTest {
protected:
    // The frame size is set in the constructor because the test framework runs SetUp after it, and
    // SetUp starts the engine.
    LetterboxedTest() { frameSize = {640, 1000}; }
};

TEST_F(LetterboxedTest, AWindowTallerThanTheInterfaceNeedsTheBlackCurtain) {
    EXPECT_EQ(eval("Global:NeedShowBlackCurtain()"), "true");
}

// Checks argument rules and edge values of the text helpers, and that a message box opens just for
// a third argument of true.
TEST_F(GlobalFunctionsTest, MessageBoxesAndTextUtilities) {
    // 5 is 101 in binary, so bit 2 is set and bit 1 is not; positions such as 40 and -1 give 0
    // instead of an error. Both -1 and 2147483648 have bit 31 set, so signed and unsigned forms of
    // a number are accepted. The separator is a character code cut to a byte: 300 is 256 + 44,
    // which is the comma. The last row shows that the hash covers a text beyond an embedded zero
    // byte.
    expectAll({
        {"Global:ShowMessageBox('t', 'm')", "none"},
        {"Global:ShowMessageBox('t', 'm', 1)", "none"},
        {"Global:ShowMessageBox('t', 'm', false)", "none"},
        {"Global:ShowMessageBox('t')",
         "error: ToLua Error 'CGlobalScriptFuntion::ShowMessageBox' Param 3 is not String."},
        {"Global:GetInt32Bit(5, 2)", "1"},
        {"Global:GetInt32Bit(5, 1)", "0"},
        {"Global:GetInt32Bit(5, 40)", "0"},
        {"Global:GetInt32Bit(5, -1)", "0"},
        {"Global:GetInt32Bit(-1, 31)", "1"},
        {"Global:GetInt32Bit(2147483648, 31)", "1"},
        {"Global:GetInt32Bit(5, '2')", "error: ToLua Error 'CGlobalScriptFuntion::GetInt32Bit' Param 3 is not Number."},
        {"Global:GetInt32Bit('5', 2)", "error: ToLua Error 'CGlobalScriptFuntion::GetInt32Bit' Param 2 is not Number."},
        {"Global:ColorFromString('FF8000')", "255, 128, 0"},
        {"Global:ColorFromString('xyz')", "255, 255, 255"},
        {"Global:GetStringComponentsSeperatededByChar(44, 'a,b,c,d')", "4, 'a', 'b', 'c', 'd'"},
        {"Global:GetStringComponentsSeperatededByChar(300, 'a,,b')", "3, 'a', '', 'b'"},  // low 8 bits: ','
        {"Global:GetStringComponentsSeperatededByChar(44, '')", "0"},
        {"Global:GetStringComponentsSeperatededByChar('44', 'a')",
         "error: ToLua Error 'CGlobalScriptFuntion::GetStringComponentsSeperatededByChar' Param 2 is not Number."},
        {"Global:GetIsPureNumber('0123')", "true"},
        {"Global:GetIsPureNumber('12a')", "false"},
        {"Global:GetIsPureNumber(12)", "error: ToLua Error 'CGlobalScriptFuntion::GetIsPureNumber' Param 2 is not String."},
        {"Global:BreakAtNearestSpace('a long text', 3)", "'a long text'"},
        {"Global:GetBufferMD5('')", "'D41D8CD98F00B204E9800998ECF8427E'"},
        {"Global:GetBufferMD5('abc')", "'900150983CD24FB0D6963F7D28E17F72'"},
        {"Global:GetBufferMD5('a\\0b') == Global:GetBufferMD5('a')", "false"},
    });
    // The calls above with no third argument, with 1 or with false were accepted but opened
    // nothing.
    ASSERT_EQ(boxes.boxes.size(), 0u);
    EXPECT_EQ(eval("Global:ShowMessageBox('message', 'title', true)"), "none");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The first argument is the text and the second the title.
    EXPECT_EQ(boxes.boxes[0].text, "message");
    EXPECT_EQ(boxes.boxes[0].title, "title");
}

// A dictionary text can be read raw or filled in. The filling handles %s itself, so a stray
// conversion in a table cannot read arguments that are not there.
TEST_F(GlobalFunctionsTest, DictionaryTextsAreFilledInWithoutPrintf) {
    loadTables();
    // The table holds a line break as a backslash and an n, and GetStrByDic turns it into a real
    // one when its second argument is true. That argument also decides what a missing key gives:
    // no value without it, an empty text with it.
    expectAll({
        {"Global:GetStrByDic('Hello')", "'Hello, %s!'"},
        {"Global:GetStrByDic('Lines')", "'a\\nb'"},
        {"Global:GetStrByDic('Lines', true)", "'a\nb'"},
        {"Global:GetStrByDic('Missing')", "none"},
        {"Global:GetStrByDic('Missing', true)", "''"},
        {"Global:GetStrByDic(nil)", "error: ToLua Error 'CGlobalScriptFuntion::GetStrByDic' Param 2 is not String."},
        {"Global:GetAnalyseStrByDic('Hello', 'Ann')", "'Hello, Ann!'"},
        {"Global:GetAnalyseStrByDic('Two', 'Ann', '12')", "'Ann has 12 cards\nand %d% luck'"},
        // A missing text is empty; the texts end at the first argument that is not one.
        {"Global:GetAnalyseStrByDic('Two', 'Ann')", "'Ann has  cards\nand %d% luck'"},
        {"Global:GetAnalyseStrByDic('Two', 'Ann', 12, 'x')", "'Ann has  cards\nand %d% luck'"},
        {"Global:GetAnalyseStrByDic('Hello')", "'Hello, !'"},
        // Conversions other than %s are copied, never run.
        {"Global:GetAnalyseStrByDic('Danger', 'x')", "'%n%xx'"},
        {"Global:GetAnalyseStrByDic('Many', 'a', 'b', 'c', 'd', 'e')", "'abcde'"},
        // Six texts: the format gets only the first.
        {"Global:GetAnalyseStrByDic('Many', 'a', 'b', 'c', 'd', 'e', 'f')", "'a'"},
        {"Global:GetAnalyseStrByDic('Missing', 'a')", "''"},
        {"Global:GetAnalyseStrByDic(3)",
         "error: ToLua Error 'CGlobalScriptFuntion::GetAnalyseStrByDic' Param 2 is not String."},
    });
    // The result is cut to 255 bytes.
    EXPECT_EQ(eval("#Global:GetAnalyseStrByDic('Many', string.rep('x', 200), string.rep('y', 200))"), "255");
}

// Follows an event from the script that raises it to a handler that reads its arguments, then
// checks the delayed events that belong to a named group.
TEST_F(GlobalFunctionsTest, EventsRaisedAndReadByScripts) {
    CGameEventSystem* events = CGameEventSystem::SharedManager();
    // The arguments of an event end at the first one that is not text, so the 3 also drops the 'c'
    // after it. The refused call with 17 queues nothing, which leaves one command below.
    expectAll({
        {"Global:PushEvent('GED_SHOW_MENU', 'a', 'b', 3, 'c')", "none"},
        {"Global:PushEvent(17)", "error: ToLua Error 'CGlobalScriptFuntion::PushEvent' Param 2 is not String."},
        {"Global:GetEventParam(0)", "none"},  // no event is being delivered
        {"Global:HasEventParam(0)", "0"},
    });
    ASSERT_EQ(events->queuedCommandCount(), 1u);

    // A handler of the event evaluates the reads while the event is being delivered.
    static GlobalFunctionsTest* self = nullptr;
    static std::string seen;
    self = this;
    events->CommandHandleRegister(
        "GED_SHOW_MENU",
        [](const sCommand*, int) {
            seen = self->eval(
                "Global:GetEventParam(0), Global:GetEventParam(1), Global:GetEventParam(2), "
                "Global:HasEventParam(1), Global:HasEventParam(2), Global:GetEventParam(-1)");
        },
        0);
    events->update(0.0f);
    // Six calls give five values. Lua turns a call without result into nil in the middle of a
    // list, as for parameter 2, but adds nothing for one at the end, as for parameter -1.
    EXPECT_EQ(seen, "'a', 'b', nil, 1, 0");

    expectAll({
        {"Global:AddDelayGroupCommand('g', 0.5, 'GED_SHOW_SETTING', 'x', 'y')", "none"},
        {"Global:AddDelayGroupCommand('g', '0.5', 'GED_SHOW_SETTING')",
         "error: ToLua Error 'CGlobalScriptFuntion::AddDelayGroupCommand' Param 3 is not Number."},
    });
    // Just the first of the two calls counts: the delay given as the text '0.5' was refused before
    // anything was stored.
    ASSERT_EQ(events->delayedCommands().size(), 1u);
    EXPECT_EQ(events->delayedCommands().front().group, "g");
    EXPECT_FLOAT_EQ(events->delayedCommands().front().remaining, 0.5f);
    EXPECT_EQ(events->delayedCommands().front().args, (std::vector<std::string>{"x", "y"}));
    // Clearing works by group name and removes the command before its time has run out, so it is
    // not delivered.
    EXPECT_EQ(eval("Global:ClearDelayGroupCommand('g')"), "none");
    EXPECT_TRUE(events->delayedCommands().empty());
}

// Functions that do nothing here can still be called from scripts and still check their arguments,
// so a wrong call raises an error all the same.
TEST_F(GlobalFunctionsTest, ServersAndFunctionsWithoutEffect) {
    expectAll({
        {"Global:GetConnectDefaultData()", "'127.0.0.1', '6379'"},
        {"Global:SetGameUrlByKey('Announcement', 'http://example.org')", "none"},
        {"Global:SetGameUrlByKey('Announcement')",
         "error: ToLua Error 'CGlobalScriptFuntion::SetGameUrlByKey' Param 3 is not String."},
        {"Global:GetTextViewText()", "''"},
        {"Global:SetTextViewEdit(5)", "none"},
        {"Global:PostWeiBo('text', 'picture')", "none"},
        {"Global.Screenshot()", "error: ToLua Error 'CGlobalScriptFuntion::Screenshot' Param 1 is not Global."},
    });
}

}  // namespace
