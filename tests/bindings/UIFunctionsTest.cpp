// The UI script classes from Lua: every method of the ten CLuaUI_ classes called with the
// right kinds and with a wrong one (the exact "ToLua Error" texts), nodes handed out as the
// class of their type, texts converted between the scripts' code page and UTF-8, indexes
// range-checked, the methods registered in each class compared with a list typed here, and
// the list slides of Global.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

extern "C" {
#include <lua.h>
}

#include "BindingsFixture.h"
#include "engine/core/Director.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/TestImages.h"
#include "script/UIScriptClasses.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIMenu.h"
#include "ui/UIWidgets.h"

namespace {

// Exercises the UI script classes against one window that holds a node of each kind. Small helpers
// assemble its XML, SetUp loads it and stores the window and its nodes in Lua globals, and the
// tests then evaluate expressions and compare the resulting text, looking at the C++ widgets where
// Lua offers no getter. The window stays outside the scene except in the slide test, so nodes
// begin uninitialised and are initialised by the first node method called on them. Cases in a
// table share these nodes and depend on their order.
struct Case {
    const char* expression;
    // Several results are joined by a comma and a space, as in "10, 20"; strings are quoted, a
    // call without a result reads none, and a raised error is its message after "error: ".
    const char* expected;
};

// Name and value go into the XML unescaped, so they must not contain quotes, ampersands or angle
// brackets.
std::string property(const std::string& name, const std::string& value) {
    return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// The inner text may hold properties and further nodes, so calls can be nested. Root is built that
// way: its own rect comes first, followed by its nine child nodes.
std::string node(const std::string& type, const std::string& name, const std::string& inner) {
    return "<UINode Type=\"" + type + "\" Name=\"" + name + "\">" + inner + "</UINode>";
}

// Gives two properties and no node, to be placed in the inner text of one: rect(10, 20, 100, 50)
// becomes an AbsolutePos of "x:10 y:20" and an AbsoluteSize of "w:100 h:50". The positions and
// sizes that the scripts read back later are these numbers.
std::string rect(int x, int y, int w, int h) {
    return property("AbsolutePos", "x:" + std::to_string(x) + " y:" + std::to_string(y)) +
           property("AbsoluteSize", "w:" + std::to_string(w) + " h:" + std::to_string(h));
}

// The platform size of 640 by 960 matches the rect of Root, which therefore fills the window.
std::string window(const std::string& nodes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UIWindow PlatformSize=\"w:640.000000 h:960.000000\">" +
           nodes + "</UIWindow>\n";
}

// Holds the window that every test of this file works on. gtest creates the fixture anew for each
// test, so changes made by one test, such as a new text or a removed row, don't reach the next.
class UIFunctionsTest : public cc::testing::BindingsFixture {
protected:
    // Pictures, effect and row file are registered before Main.xml is loaded, because the nodes
    // refer to them by name. The window is not added to the scene here; the test of the first
    // initialisation relies on that.
    void SetUp() override {
        BindingsFixture::SetUp();
        setArchiveEntry("assets/pic.png", eng::testing::pngHeader(100, 50));
        setArchiveEntry("assets/fx/fire.plist", readDisk(std::string(CARDCORE_TEST_DATA) + "/engine/fire.plist"));
        setArchiveEntry("assets/fx/fire.png", eng::testing::pngHeader(8, 8));
        // A row is 50 high and the list in Main.xml 100, so two rows fit into the view. The slide
        // test derives its expected times from this.
        setArchiveEntry("assets/Row.xml", window(node("UICustom", "Row", rect(0, 0, 200, 50))));
        // Nodes are found by the Name given here, both by the scripts and by widget(), so a
        // renamed node must be renamed in the chunk below and in the tests too. The positions
        // matter as well: the expected points, sizes and hits in the tables are worked out from
        // them.
        const std::string nodes = node(
            "UICustom", "Root",
            rect(0, 0, 640, 960) + node("UITexture", "Picture", property("Image", "pic.png") + rect(10, 20, 100, 50)) +
                node("UISpriteButton", "Button", property("NormalImage", "pic.png") + rect(10, 100, 100, 50)) +
                node("UIText", "Label", property("Text", "hi") + property("FontSize", "20") + rect(10, 200, 200, 30)) +
                node("UIList", "List", rect(0, 300, 200, 100)) +
                node("UIEffect", "Fire", property("EffectFile", "fx/fire.plist") + rect(300, 300, 10, 10)) +
                node("UIActionBtn", "Drag", property("Image", "pic.png") + rect(300, 500, 100, 50)) +
                node("UINotePad", "Notes", rect(0, 600, 300, 100)) +
                node("UIFloatPad", "Ticker", rect(0, 720, 300, 40)) + node("UISkeleton", "Hero", rect(0, 0, 10, 10)));
        setArchiveEntry("assets/Main.xml", window(nodes));
        // The script name of the window comes from the file name without its extension: Main.xml
        // answers GetName with 'Main', and Row.xml with 'Row'.
        ui = CUIInterfaceManager::sharedManager()->LoadUIInterface("Main.xml");
        ASSERT_NE(ui, nullptr);
        // The pushed window is on top of the Lua stack, and lua_setglobal takes it off while
        // naming it, which leaves the stack as it was.
        eng::ScriptEngineManager::shared()->engine()->pushObject(ui, "CUIInterface");
        lua_setglobal(L(), "ui");
        // Looking a node up by name doesn't initialise it. The globals can therefore be set for
        // all tests without spoiling the one that needs an untouched node.
        ASSERT_EQ(run("tex = ui:GetUINodeByName('Picture') btn = ui:GetUINodeByName('Button') "
                      "text = ui:GetUINodeByName('Label') list = ui:GetUINodeByName('List') "
                      "fx = ui:GetUINodeByName('Fire') drag = ui:GetUINodeByName('Drag') "
                      "pad = ui:GetUINodeByName('Notes') ticker = ui:GetUINodeByName('Ticker') "
                      "root = ui:GetUINodeByName('Root')"),
                  "");
    }

    // Looks the node up in two steps, from name to tag and from tag to node, and then checks the
    // class with dynamic_cast. T may be a base class, as in widget<CUINode>("Root"); a node of an
    // unrelated class gives null.
    template <class T>
    T* widget(const char* name) {
        return dynamic_cast<T*>(ui->GetUINodeByTag(ui->GetNodeTagByName(name)));
    }

    // Evaluates the cases strictly in order and goes on after a failure, so one wrong line doesn't
    // hide the others. A failed setter can, however, make the getters below it fail as well; the
    // first failure is the one to look at.
    void expectAll(const Case* cases, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(eval(cases[i].expression), cases[i].expected) << cases[i].expression;
    }
    // Takes the count from the array type, so a table can grow without a number to keep in step.
    // The call inside has two arguments and thus goes to the overload above, not back to this one.
    template <std::size_t N>
    void expectAll(const Case (&cases)[N]) {
        expectAll(cases, N);
    }

    CUIInterface* ui = nullptr;
};

// The scripts must receive each node under its own class, since the class decides which methods
// they can call on it. The Label also shows the inheritance: GetText is its own method, while
// SetEnable and IsEnable come from CUINode.
TEST_F(UIFunctionsTest, NodesAreHandedOutAsTheClassOfTheirType) {
    const Case cases[] = {
        {"tolua.type(root)", "'CUICustom'"},       {"tolua.type(tex)", "'CUITexture'"},
        {"tolua.type(btn)", "'CUISpriteButton'"},  {"tolua.type(text)", "'CUIText'"},
        {"tolua.type(list)", "'CUIList'"},         {"tolua.type(fx)", "'CUIEffect'"},
        {"tolua.type(drag)", "'CUIActionBtn'"},    {"tolua.type(pad)", "'CUINotePad'"},
        {"tolua.type(ticker)", "'CUIFloatPad'"},   {"tolua.type(ui:GetUINodeByName('Hero'))", "'CUISkeleton'"},
        // A text answers its own methods and those of every node.
        {"text:GetText()", "'hi'"},
        {"text:SetEnable(false)", "none"},
        {"text:IsEnable()", "false"},
        {"ui:GetUINodeByName('Nobody')", "error: Not Found UI Node = Nobody"},
    };
    expectAll(cases);
    // The name in the error box is cut to fit it.
    const std::string error = eval("ui:GetUINodeByName(string.rep('x', 300))");
    // The fixed part is 27 characters long, 7 for "error: " and 20 for "Not Found UI Node = ". The
    // message without its prefix stops at 127 characters, so 107 of the 300 x remain.
    EXPECT_EQ(error.substr(0, 27), "error: Not Found UI Node = ");
    EXPECT_EQ(error.size(), std::string("error: ").size() + 127);
}

// An entry calls a method with fitting arguments or with a wrong or missing one. Position 1 is the
// object itself, so the first argument after the colon is Param 2; root:SetColor(1, 2) has nothing
// in position 4 and the error names that position. Calls such as CUINode.GetName(ui) use the dot
// to put a wrong object in position 1. Kinds are not converted: '4' is no Number and 1 is no Bool.
// The class in the text is the adapter's, so CUISpriteButton reports CLuaUI_Button.
TEST_F(UIFunctionsTest, EveryMethodTakesTheRightKindsAndRaisesTheExactTextForAWrongOne) {
    // A getter reads what the setters above it left, so moving a line can change results.
    // SetOpacity(256 + 128) comes back as 128, because only the low byte of 384 is kept.
    // SetProgress(1.5) is ignored, not clamped: the progress stays 0.5. A missing picture leaves
    // pic.png in place. The button spans x 10 to 110 and y 100 to 150, so (20, 110) hits it and
    // (20, 10) misses. Root covers (20, 10) but answers 1 only when the extra argument 0 is
    // passed.
    const Case cases[] = {
        // CUIInterface
        {"ui:GetName()", "'Main'"},
        {"CUIInterface.GetName(tex)", "error: ToLua Error 'CLuaUI_Interface::GetName' Param 1 is not CUIInterface."},
        {"ui:GetUINodeByName(5)", "error: ToLua Error 'CLuaUI_Interface::GetUINodeByName' Param 2 is not String."},
        {"ui:SetOpacity(256 + 128)", "none"},
        {"ui:GetOpacity()", "128"},
        {"ui:SetOpacity('x')", "error: ToLua Error 'CLuaUI_Interface::SetOpacity' Param 2 is not Number."},
        {"CUIInterface.GetOpacity(5)", "error: ToLua Error 'CLuaUI_Interface::GetOpacity' Param 1 is not CUIInterface."},
        // CUINode
        {"tex:GetName()", "'Picture'"},
        {"CUINode.GetName(ui)", "error: ToLua Error 'CLuaUI_Node::GetName' Param 1 is not CUINode."},
        {"tex:IsEnable()", "true"},
        {"CUINode.IsEnable(nil)", "error: ToLua Error 'CLuaUI_Node::IsEnable' Param 1 is not CUINode."},
        {"tex:SetEnable(1)", "error: ToLua Error 'CLuaUI_Node::SetEnable' Param 2 is not Bool."},
        {"tex:GetOriginPos()", "10, 20"},
        {"tex:SetOriginPos(30, 40)", "none"},
        {"tex:GetOriginPos()", "30, 40"},
        {"tex:SetOriginPos(30)", "error: ToLua Error 'CLuaUI_Node::SetOriginPos' Param 3 is not Number."},
        {"CUINode.GetOriginPos(ui)", "error: ToLua Error 'CLuaUI_Node::GetOriginPos' Param 1 is not CUINode."},
        {"tex:GetSize()", "100, 50"},
        {"CUINode.GetSize(3)", "error: ToLua Error 'CLuaUI_Node::GetSize' Param 1 is not CUINode."},
        {"tex:SetSize(120, 60)", "none"},
        {"tex:GetSize()", "120, 60"},
        {"tex:SetSize('w', 60)", "error: ToLua Error 'CLuaUI_Node::SetSize' Param 2 is not Number."},
        {"btn:SetEvent('Activate', 'Main_Ok')", "none"},
        {"btn:SetEvent('Activate')", "error: ToLua Error 'CLuaUI_Node::SetEvent' Param 3 is not String."},
        {"text:GetParentRelativePos(root)", "10, 200"},
        {"text:GetParentRelativePos(5)", "error: ToLua Error 'CLuaUI_Node::GetParentRelativePos' Param 2 is not Node."},
        {"tex:SetOpacity(200)", "none"},
        {"tex:SetOpacity(true)", "error: ToLua Error 'CLuaUI_Node::SetOpacity' Param 2 is not Number."},
        {"root:SetColor(1, 2, 3)", "none"},
        {"root:SetColor(1, 2)", "error: ToLua Error 'CLuaUI_Node::SetColor' Param 4 is not Number."},
        {"root:SetPriority(-5)", "none"},
        {"root:SetPriority()", "error: ToLua Error 'CLuaUI_Node::SetPriority' Param 2 is not Number."},
        {"btn:RectContainsPoint(20, 110)", "1"},
        {"btn:RectContainsPoint(20, 10)", "0"},
        {"root:RectContainsPoint(20, 10)", "0"},
        {"root:RectContainsPoint(20, 10, 0)", "1"},
        {"btn:RectContainsPoint(20, '110')", "error: ToLua Error 'CLuaUI_Node::RectContainsPoint' Param 3 is not Number."},
        // CUITexture
        {"tex:GetTextrueName()", "'pic.png'"},
        {"CUITexture.GetTextrueName(text)", "error: ToLua Error 'CLuaUI_Texture::GetTextrueName' Param 1 is not CUITexture."},
        {"tex:SetTextrueName('missing.png')", "none"},
        {"tex:GetTextrueName()", "'pic.png'"},
        {"tex:SetTextrueName(5)", "error: ToLua Error 'CLuaUI_Texture::SetTextrueName' Param 2 is not String."},
        {"tex:SetDrawRect(0, 0, 50, 50)", "none"},
        {"tex:SetDrawRect(0, 0, 50)", "error: ToLua Error 'CLuaUI_Texture::SetDrawRect' Param 5 is not Number."},
        {"tex:SetProgressType(1)", "none"},
        {"tex:SetProgressType('1')", "error: ToLua Error 'CLuaUI_Texture::SetProgressType' Param 2 is not Number."},
        {"tex:SetProgress(0.5)", "none"},
        {"tex:SetProgress(1.5)", "none"},
        {"tex:GetProgress()", "0.5"},
        {"tex:SetProgress()", "error: ToLua Error 'CLuaUI_Texture::SetProgress' Param 2 is not Number."},
        {"CUITexture.GetProgress(btn)", "error: ToLua Error 'CLuaUI_Texture::GetProgress' Param 1 is not CUITexture."},
        {"tex:SetColor(10, 20, 30)", "none"},
        {"tex:SetColor(10, 20, nil)", "error: ToLua Error 'CLuaUI_Texture::SetColor' Param 4 is not Number."},
        // CUISpriteButton
        {"btn:GetNormalImageName()", "'pic.png'"},
        {"CUISpriteButton.GetNormalImageName(tex)",
         "error: ToLua Error 'CLuaUI_Button::GetNormalImageName' Param 1 is not CUISpriteButton."},
        {"btn:SetNormalImage(1)", "error: ToLua Error 'CLuaUI_Button::SetNormalImage' Param 2 is not String."},
        {"btn:SetSelectImage('pic.png')", "none"},
        {"btn:GetSelelctImageName()", "'pic.png'"},
        {"btn:SetSelectImage(nil)", "error: ToLua Error 'CLuaUI_Button::SetSelectImage' Param 2 is not String."},
        {"CUISpriteButton.GetSelelctImageName(1)",
         "error: ToLua Error 'CLuaUI_Button::GetSelelctImageName' Param 1 is not CUISpriteButton."},
        {"btn:SetDisableImage('none.png')", "none"},
        {"btn:GetDisableImageName()", "''"},
        {"btn:SetDisableImage({})", "error: ToLua Error 'CLuaUI_Button::SetDisableImage' Param 2 is not String."},
        {"CUISpriteButton.GetDisableImageName(ui)",
         "error: ToLua Error 'CLuaUI_Button::GetDisableImageName' Param 1 is not CUISpriteButton."},
        {"btn:SetNormalImage('pic.png')", "none"},
        // CUIText
        {"CUIText.GetText(tex)", "error: ToLua Error 'CLuaUI_Text::GetText' Param 1 is not CUIText."},
        {"text:SetText('abc')", "none"},
        {"text:GetText()", "'abc'"},
        {"text:SetText(5)", "error: ToLua Error 'CLuaUI_Text::SetText' Param 2 is not String."},
        {"text:SetPlaceHolder('name')", "none"},
        {"text:SetPlaceHolder(false)", "error: ToLua Error 'CLuaUI_Text::SetPlaceHolder' Param 2 is not String."},
        {"text:GetFont()", "'Arial'"},
        {"text:SetFont('Arial', 30)", "none"},
        {"text:SetFont('Arial')", "error: ToLua Error 'CLuaUI_Text::SetFont' Param 3 is not Number."},
        {"CUIText.GetFont(pad)", "error: ToLua Error 'CLuaUI_Text::GetFont' Param 1 is not CUIText."},
        {"text:IsReadOnly()", "true"},
        {"text:SetReadOnly(false)", "none"},
        {"text:IsReadOnly()", "false"},
        {"text:SetReadOnly('no')", "error: ToLua Error 'CLuaUI_Text::SetReadOnly' Param 2 is not Bool."},
        {"CUIText.IsReadOnly(list)", "error: ToLua Error 'CLuaUI_Text::IsReadOnly' Param 1 is not CUIText."},
        {"text:SetDockType(1)", "none"},
        {"text:GetDockType()", "1"},
        {"text:SetDockType('1')", "error: ToLua Error 'CLuaUI_Text::SetDockType' Param 2 is not Number."},
        {"CUIText.GetDockType(list)", "error: ToLua Error 'CLuaUI_Text::GetDockType' Param 1 is not CUIText."},
        {"text:SetColor(1, 2, 3)", "none"},
        {"text:GetColor()", "1, 2, 3"},
        {"text:SetColor(1, 2, '3')", "error: ToLua Error 'CLuaUI_Text::SetColor' Param 4 is not Number."},
        {"CUIText.GetColor(tex)", "error: ToLua Error 'CLuaUI_Text::GetColor' Param 1 is not CUIText."},
        {"text:SetMultiLineEnable(true)", "none"},
        {"text:SetMultiLineEnable(1)", "error: ToLua Error 'CLuaUI_Text::SetMultiLineEnable' Param 2 is not Bool."},
        {"text:SetMultiTextWidth(150)", "none"},
        {"text:SetMultiTextWidth()", "error: ToLua Error 'CLuaUI_Text::SetMultiTextWidth' Param 2 is not Number."},
        {"text:SetInputCountLimit(8)", "none"},
        {"text:SetInputCountLimit('8')", "error: ToLua Error 'CLuaUI_Text::SetInputCountLimit' Param 2 is not Number."},
        {"text:SetIMEKeyBoardType(2)", "none"},
        {"text:SetIMEKeyBoardType(nil)", "error: ToLua Error 'CLuaUI_Text::SetIMEKeyBoardType' Param 2 is not Number."},
        {"text:SetBlinkLabelColor(255, 0, 0)", "none"},
        {"text:SetBlinkLabelColor(255, 0)", "error: ToLua Error 'CLuaUI_Text::SetBlinkLabelColor' Param 4 is not Number."},
        {"text:SetInputMask(true)", "none"},
        {"text:SetInputMask('yes')", "error: ToLua Error 'CLuaUI_Text::SetInputMask' Param 2 is not Bool."},
        // CUIList
        {"list:SetItemDist(4)", "none"},
        {"list:GetItemDist()", "4"},
        {"list:SetItemDist('4')", "error: ToLua Error 'CLuaUI_List::SetItemDist' Param 2 is not Number."},
        {"CUIList.GetItemDist(text)", "error: ToLua Error 'CLuaUI_List::GetItemDist' Param 1 is not CUIList."},
        {"list:SetListType(2)", "none"},
        {"list:GetListType()", "2"},
        {"list:SetListType(0)", "none"},
        {"list:SetListType()", "error: ToLua Error 'CLuaUI_List::SetListType' Param 2 is not Number."},
        {"CUIList.GetListType(ui)", "error: ToLua Error 'CLuaUI_List::GetListType' Param 1 is not CUIList."},
        {"list:SetDockType(1)", "none"},
        {"list:GetDockType()", "1"},
        {"list:SetDockType(true)", "error: ToLua Error 'CLuaUI_List::SetDockType' Param 2 is not Number."},
        {"CUIList.GetDockType(text)", "error: ToLua Error 'CLuaUI_List::GetDockType' Param 1 is not CUIList."},
        {"list:SetTurnPageThreShold('Distance', 120)", "none"},
        {"list:GetTurnPageThreShold('Distance')", "120"},
        {"list:GetTurnPageThreShold('Speed')", "35"},
        {"list:GetTurnPageThreShold('Angle')", "none"},
        {"list:SetTurnPageThreShold('Speed')",
         "error: ToLua Error 'CLuaUI_List::SetTurnPageThreShold' Param 3 is not Number."},
        {"list:GetTurnPageThreShold(1)", "error: ToLua Error 'CLuaUI_List::GetTurnPageThreShold' Param 2 is not String."},
        {"list:SetGestureHorizontalEnable(true)", "none"},
        {"list:SetGestureHorizontalEnable(0)",
         "error: ToLua Error 'CLuaUI_List::SetGestureHorizontalEnable' Param 2 is not Bool."},
        {"list:AddListItemWithUIFile('Row.xml')", "none"},
        {"list:AddListItemWithUIFile(1)", "error: ToLua Error 'CLuaUI_List::AddListItemWithUIFile' Param 2 is not String."},
        {"list:GetListItemTotalNum()", "1"},
        {"CUIList.GetListItemTotalNum(pad)",
         "error: ToLua Error 'CLuaUI_List::GetListItemTotalNum' Param 1 is not CUIList."},
        {"tolua.type(list:GetListItem(0))", "'CUIInterface'"},
        {"list:GetListItem(0):GetName()", "'Row'"},
        {"list:GetListItem(1)", "none"},
        {"list:GetListItem(-1)", "none"},
        {"list:GetListItem('0')", "error: ToLua Error 'CLuaUI_List::GetListItem' Param 2 is not Number."},
        {"list:RemoveItem(-1)", "none"},
        {"list:RemoveItem(7)", "none"},
        {"list:GetListItemTotalNum()", "1"},
        {"list:RemoveItem(0)", "none"},
        {"list:GetListItemTotalNum()", "0"},
        {"list:RemoveItem()", "error: ToLua Error 'CLuaUI_List::RemoveItem' Param 2 is not Number."},
        {"list:RemoveAllItem()", "none"},
        {"CUIList.RemoveAllItem(tex)", "error: ToLua Error 'CLuaUI_List::RemoveAllItem' Param 1 is not CUIList."},
        {"list:RecoverPos()", "none"},
        {"CUIList.RecoverPos(nil)", "error: ToLua Error 'CLuaUI_List::RecoverPos' Param 1 is not CUIList."},
        {"list:SetViewCut(true)", "none"},
        {"list:SetViewCut(nil)", "error: ToLua Error 'CLuaUI_List::SetViewCut' Param 2 is not Bool."},
        {"list:HasListFilled()", "false"},
        {"CUIList.HasListFilled(ui)", "error: ToLua Error 'CLuaUI_List::HasListFilled' Param 1 is not CUIList."},
        // CUIEffect
        {"fx:StopSystem()", "none"},
        {"CUIEffect.StopSystem(tex)", "error: ToLua Error 'CLuaUI_Effect::StopSystem' Param 1 is not CUIEffect."},
        {"fx:ResetSystem()", "none"},
        {"CUIEffect.ResetSystem(5)", "error: ToLua Error 'CLuaUI_Effect::ResetSystem' Param 1 is not CUIEffect."},
        {"fx:SetEffectByFile('fx/fire.plist')", "none"},
        {"fx:SetEffectByFile(7)", "error: ToLua Error 'CLuaUI_Effect::SetEffectByFile' Param 2 is not String."},
        // CUIActionBtn
        {"drag:GetTextureName()", "'pic.png'"},
        {"drag:SetTexture('missing.png')", "none"},
        {"drag:GetTextureName()", "'pic.png'"},
        {"drag:SetTexture(1)", "error: ToLua Error 'CLuaUI_ActionBtn::SetTexture' Param 2 is not String."},
        {"CUIActionBtn.GetTextureName(tex)",
         "error: ToLua Error 'CLuaUI_ActionBtn::GetTextureName' Param 1 is not CUIActionBtn."},
        {"drag:GetDragPos()", "0, 0"},
        {"CUIActionBtn.GetDragPos(btn)", "error: ToLua Error 'CLuaUI_ActionBtn::GetDragPos' Param 1 is not CUIActionBtn."},
        {"drag:IsDragEnable()", "true"},
        {"drag:SetDragEnable(false)", "none"},
        {"drag:IsDragEnable()", "false"},
        {"drag:SetDragEnable('no')", "error: ToLua Error 'CLuaUI_ActionBtn::SetDragEnable' Param 2 is not Bool."},
        {"CUIActionBtn.IsDragEnable(ui)", "error: ToLua Error 'CLuaUI_ActionBtn::IsDragEnable' Param 1 is not CUIActionBtn."},
        // CUINotePad
        {"pad:AddNewNote('one')", "none"},
        {"pad:AddNewNote(1)", "error: ToLua Error 'CLuaUI_NotePad::AddNewNote' Param 2 is not String."},
        {"pad:GetNoteNum()", "1"},
        {"CUINotePad.GetNoteNum(ticker)", "error: ToLua Error 'CLuaUI_NotePad::GetNoteNum' Param 1 is not CUINotePad."},
        {"pad:GetNote(0)", "'one'"},
        {"pad:GetNote(1)", "''"},
        {"pad:GetNote(-1)", "''"},
        {"pad:GetNote('0')", "error: ToLua Error 'CLuaUI_NotePad::GetNote' Param 2 is not Number."},
        {"pad:GetText()", "'one'"},
        {"CUINotePad.GetText(text)", "error: ToLua Error 'CLuaUI_NotePad::GetText' Param 1 is not CUINotePad."},
        {"pad:SetText(nil)", "error: ToLua Error 'CLuaUI_NotePad::SetText' Param 2 is not String."},
        {"pad:SetFont('Arial')", "none"},
        {"pad:GetFont()", "'Arial'"},
        {"pad:SetFont(1)", "error: ToLua Error 'CLuaUI_NotePad::SetFont' Param 2 is not String."},
        {"CUINotePad.GetFont(text)", "error: ToLua Error 'CLuaUI_NotePad::GetFont' Param 1 is not CUINotePad."},
        {"pad:SetFontSize(22)", "none"},
        {"pad:GetFontSize()", "22"},
        {"pad:SetFontSize('22')", "error: ToLua Error 'CLuaUI_NotePad::SetFontSize' Param 2 is not Number."},
        {"CUINotePad.GetFontSize(tex)", "error: ToLua Error 'CLuaUI_NotePad::GetFontSize' Param 1 is not CUINotePad."},
        {"pad:SetNoteOffset(4)", "none"},
        {"pad:GetNoteOffset()", "4"},
        {"pad:SetNoteOffset()", "error: ToLua Error 'CLuaUI_NotePad::SetNoteOffset' Param 2 is not Number."},
        {"CUINotePad.GetNoteOffset(1)", "error: ToLua Error 'CLuaUI_NotePad::GetNoteOffset' Param 1 is not CUINotePad."},
        {"pad:ClearAllNotes()", "none"},
        {"pad:GetNoteNum()", "0"},
        {"CUINotePad.ClearAllNotes(ticker)",
         "error: ToLua Error 'CLuaUI_NotePad::ClearAllNotes' Param 1 is not CUINotePad."},
        // CUIFloatPad
        {"ticker:AddNewNote('news')", "none"},
        {"ticker:AddNewNote(2)", "error: ToLua Error 'CLuaUI_FloatPad::AddNewNote' Param 2 is not String."},
        {"ticker:GetNoteNum()", "1"},
        {"CUIFloatPad.GetNoteNum(pad)", "error: ToLua Error 'CLuaUI_FloatPad::GetNoteNum' Param 1 is not CUIFloatPad."},
        {"ticker:IsAbleToAddNewNote()", "false"},
        {"CUIFloatPad.IsAbleToAddNewNote(pad)",
         "error: ToLua Error 'CLuaUI_FloatPad::IsAbleToAddNewNote' Param 1 is not CUIFloatPad."},
        {"ticker:ClearAllNotes()", "none"},
        {"ticker:IsAbleToAddNewNote()", "true"},
        {"CUIFloatPad.ClearAllNotes(pad)", "error: ToLua Error 'CLuaUI_FloatPad::ClearAllNotes' Param 1 is not CUIFloatPad."},
        {"ticker:SetFontName('Arial')", "none"},
        {"ticker:GetFontName()", "'Arial'"},
        {"ticker:SetFontName(3)", "error: ToLua Error 'CLuaUI_FloatPad::SetFontName' Param 2 is not String."},
        {"CUIFloatPad.GetFontName(pad)", "error: ToLua Error 'CLuaUI_FloatPad::GetFontName' Param 1 is not CUIFloatPad."},
        {"ticker:SetFontSize(16)", "none"},
        {"ticker:GetFontSize()", "16"},
        {"ticker:SetFontSize(nil)", "error: ToLua Error 'CLuaUI_FloatPad::SetFontSize' Param 2 is not Number."},
        {"CUIFloatPad.GetFontSize(pad)", "error: ToLua Error 'CLuaUI_FloatPad::GetFontSize' Param 1 is not CUIFloatPad."},
        {"ticker:SetNoteOffset(2)", "none"},
        {"ticker:GetNoteOffset()", "2"},
        {"ticker:SetNoteOffset('2')", "error: ToLua Error 'CLuaUI_FloatPad::SetNoteOffset' Param 2 is not Number."},
        {"CUIFloatPad.GetNoteOffset(pad)", "error: ToLua Error 'CLuaUI_FloatPad::GetNoteOffset' Param 1 is not CUIFloatPad."},
        {"ticker:SetFloatSpeed(60)", "none"},
        {"ticker:GetFloatSpeed()", "60"},
        {"ticker:SetFloatSpeed(true)", "error: ToLua Error 'CLuaUI_FloatPad::SetFloatSpeed' Param 2 is not Number."},
        {"CUIFloatPad.GetFloatSpeed(pad)", "error: ToLua Error 'CLuaUI_FloatPad::GetFloatSpeed' Param 1 is not CUIFloatPad."},
        {"ticker:SetNoteInterval(0.5)", "none"},
        {"ticker:GetNoteInterval()", "0.5"},
        {"ticker:SetNoteInterval()", "error: ToLua Error 'CLuaUI_FloatPad::SetNoteInterval' Param 2 is not Number."},
        {"CUIFloatPad.GetNoteInterval(pad)",
         "error: ToLua Error 'CLuaUI_FloatPad::GetNoteInterval' Param 1 is not CUIFloatPad."},
    };
    // The table tries indexes on both sides of the range. With one row in the list, GetListItem(0)
    // hands out the row's window, while 1 and -1 give nothing and raise no error; RemoveItem(-1)
    // and RemoveItem(7) leave the count at 1, and RemoveItem(0) brings it to 0. A pad with one
    // note also takes the indexes 1 and -1 without an error. For the ticker, IsAbleToAddNewNote is
    // false right after a note was added and true again after ClearAllNotes.
    expectAll(cases);
    // Scripts can set an event function and a priority but have no method to read them, so these
    // two results are checked on the C++ nodes. This has to follow the table, whose SetEvent and
    // SetPriority calls put the values there.
    EXPECT_EQ(widget<CUISpriteButton>("Button")->GetScriptFunction("Activate"), "Main_Ok");
    EXPECT_EQ(widget<CUINode>("Root")->GetPriority(), -5);
}

// Scripts may reach a node before its window is shown, so even a plain getter such as GetName has
// to initialise the node it is called on. Methods of the window itself don't, and calling one
// leaves the nodes inside as they were.
TEST_F(UIFunctionsTest, EveryNodeMethodInitialisesAnUninitialisedNodeFirst) {
    auto* picture = widget<CUITexture>("Picture");
    // Without this check the test would prove nothing, since a node that was already initialised
    // would pass the check after the call too. SetUp has by now fetched the node into tex, which
    // shows that the lookup alone changes nothing.
    ASSERT_FALSE(picture->IsInited()) << "the window has not been shown";
    EXPECT_EQ(eval("tex:GetName()"), "'Picture'");
    EXPECT_TRUE(picture->IsInited());
    EXPECT_EQ(eval("CUIInterface.GetName(ui)"), "'Main'");
    // The Label is used because no script method has been called on it in this test; the Picture
    // was already initialised by the GetName above.
    EXPECT_FALSE(widget<CUIText>("Label")->IsInited()) << "interface methods initialise nothing";
}

TEST_F(UIFunctionsTest, TextsAreConvertedBetweenTheScriptsCodePageAndUtf8) {
    // "你好" in GBK and in UTF-8.
    const std::string gbk = "\xC4\xE3\xBA\xC3", utf8 = "\xE4\xBD\xA0\xE5\xA5\xBD";
    // The bytes are handed to Lua with an explicit length and not written into a chunk, so they
    // arrive exactly as given. The same two characters take 4 bytes in GBK and 6 in UTF-8, so a
    // conversion that was left out or done twice can't go unnoticed.
    lua_pushlstring(L(), gbk.data(), gbk.size());
    lua_setglobal(L(), "gbk");
    lua_pushlstring(L(), utf8.data(), utf8.size());
    lua_setglobal(L(), "utf8");
    auto* label = widget<CUIText>("Label");
    ASSERT_EQ(run("text:SetText(gbk)"), "");
    // The widget keeps UTF-8 whatever the scripts pass by default. The next line covers the way
    // back: the getter converts to GBK again, and Lua compares the result with the original bytes.
    EXPECT_EQ(label->GetText(), utf8);
    EXPECT_EQ(eval("text:GetText() == gbk"), "true");
    // With the flags false and true the text is taken as UTF-8 already. Converting it from GBK
    // once more would garble it, so the label must hold the same 6 bytes that were passed in.
    ASSERT_EQ(run("text:SetText(utf8, false, true)"), "");
    EXPECT_EQ(label->GetText(), utf8) << "handed on unchanged";
    // The flags true and false convert the text just as leaving both out does.
    ASSERT_EQ(run("text:SetText(gbk, true, false)"), "");
    EXPECT_EQ(label->GetText(), utf8);
    ASSERT_EQ(run("text:SetPlaceHolder(gbk)"), "");
    // The placeholder has no getter for scripts, so only the C++ side can show that it was
    // converted.
    EXPECT_EQ(label->GetPlaceHolder(), utf8);

    auto* pad = widget<CUINotePad>("Notes");
    ASSERT_EQ(run("pad:AddNewNote('a') pad:AddNewNote(gbk) pad:AddNewNote('c')"), "");
    // Notes count from 0, so index 1 is the GBK text between 'a' and 'c'. Plain letters are the
    // same bytes in both encodings and would not show a conversion.
    EXPECT_EQ(pad->GetNote(1), utf8);
    ASSERT_EQ(run("pad:SetText('only')"), "");
    // Three notes were there before the call, so a count of 1 proves that the old ones were
    // dropped and not merely joined by a fourth.
    EXPECT_EQ(pad->GetNoteNum(), 1) << "SetText leaves exactly one note";
    EXPECT_EQ(eval("pad:GetText()"), "'only'");
    ASSERT_EQ(run("ticker:AddNewNote(gbk)"), "");
    EXPECT_EQ(widget<CUIFloatPad>("Ticker")->GetNoteNum(), 1);
}

// The methods registered in each class, typed here apart from the code.
const std::map<std::string, std::set<std::string>> kClassMethods = {
    {"CUIInterface", {"GetName", "GetUINodeByName", "GetOpacity", "SetOpacity"}},
    {"CUINode",
     {"GetName", "IsEnable", "SetEnable", "GetOriginPos", "SetOriginPos", "GetSize", "SetSize", "SetEvent",
      "GetParentRelativePos", "SetOpacity", "SetColor", "SetPriority", "RectContainsPoint"}},
    {"CUITexture",
     {"GetTextrueName", "SetTextrueName", "SetDrawRect", "SetProgressType", "SetProgress", "GetProgress", "SetColor"}},
    {"CUISpriteButton",
     {"GetNormalImageName", "SetNormalImage", "GetSelelctImageName", "SetSelectImage", "GetDisableImageName",
      "SetDisableImage"}},
    {"CUIText",
     {"GetText", "SetText", "SetPlaceHolder", "GetFont", "SetFont", "IsReadOnly", "SetReadOnly", "GetDockType",
      "SetDockType", "GetColor", "SetColor", "SetMultiLineEnable", "SetMultiTextWidth", "SetInputCountLimit",
      "SetIMEKeyBoardType", "SetBlinkLabelColor", "SetInputMask"}},
    {"CUIList",
     {"GetItemDist", "SetItemDist", "GetListType", "SetListType", "GetDockType", "SetDockType",
      "GetTurnPageThreShold", "SetTurnPageThreShold", "SetGestureHorizontalEnable", "AddListItemWithUIFile",
      "GetListItemTotalNum", "GetListItem", "RemoveItem", "RemoveAllItem", "RecoverPos", "SetViewCut",
      "HasListFilled"}},
    {"CUIEffect", {"StopSystem", "ResetSystem", "SetEffectByFile"}},
    {"CUIActionBtn", {"SetTexture", "GetTextureName", "GetDragPos", "SetDragEnable", "IsDragEnable"}},
    {"CUINotePad",
     {"AddNewNote", "ClearAllNotes", "SetText", "GetText", "SetFont", "GetFont", "SetFontSize", "GetFontSize",
      "SetNoteOffset", "GetNoteOffset", "GetNoteNum", "GetNote"}},
    {"CUIFloatPad",
     {"AddNewNote", "ClearAllNotes", "SetFontName", "GetFontName", "SetFontSize", "GetFontSize", "SetNoteOffset",
      "GetNoteOffset", "SetFloatSpeed", "GetFloatSpeed", "SetNoteInterval", "GetNoteInterval", "GetNoteNum",
      "IsAbleToAddNewNote"}},
    {"CUISkeleton",
     {"InitWithFile", "PlayAction", "StopAction", "SetActionLoop", "ResetAction", "SetCurrActionFrame"}},
    {"CUICustom", {}},
};

// Walks the class tables in Lua and compares them with the list above, so a method that is added,
// removed or respelled must be changed in both places. lua_next sees only what a table holds
// itself: inherited methods don't appear, which is why CUIText has no IsEnable in the list
// although a text answers it, and why CUICustom is listed with no methods.
TEST_F(UIFunctionsTest, EachClassHoldsExactlyItsMethods) {
    for (const auto& [name, expected] : kClassMethods) {
        std::set<std::string> registered;
        lua_getglobal(L(), name.c_str());
        // lua_next needs a table on the stack, so a class that was never registered has to stop
        // the test here with its name. That includes CUICustom, whose empty set would otherwise
        // look satisfied.
        ASSERT_TRUE(lua_istable(L(), -1)) << name;
        lua_pushnil(L());
        while (lua_next(L(), -2)) {
            // The key's type is tested without converting it, because lua_tostring on a number key
            // would change the key that lua_next needs. Only C functions count as registered
            // methods, so other values in the table are passed over.
            if (lua_type(L(), -2) == LUA_TSTRING && lua_iscfunction(L(), -1)) {
                const std::string key = lua_tostring(L(), -2);
                // Names that begin with two underscores or a dot are internal entries of the class
                // table and not methods for scripts.
                if (key.rfind("__", 0) != 0 && key[0] != '.') registered.insert(key);
            }
            // Only the value goes; the key stays on top for the next round.
            lua_pop(L(), 1);
        }
        // Removes the class table, so the stack doesn't grow from one class to the next.
        lua_pop(L(), 1);
        EXPECT_EQ(registered, expected) << name;
    }
}

// Checks the slides by the time they report and by the x of single rows before and after the
// frames have run. The reported time is that of the last visible row, which tells a script how
// long to wait until the whole slide is over.
TEST_F(UIFunctionsTest, ListItemsSlideInAndOutOneAfterTheOther) {
    auto* list = widget<CUIList>("List");
    // The other tests leave the window outside the scene, but the slides need frames that reach
    // the rows, so it is attached first and given one step before any rows are added.
    scene()->addChild(ui);
    frames.step(0.25);
    // Six rows of 50 are 300 high in a view of 100, so rows 0 and 1 are visible and the rest lie
    // out of sight. Only the visible ones should slide.
    ASSERT_EQ(run("for i = 1, 6 do list:AddListItemWithUIFile('Row.xml') end"), "");
    const float screen = eng::Director::shared()->winSize().width;
    EXPECT_EQ(eval("Global:UIListFadeIn(list)"), "0.15") << "two rows show: 0.1 and 0.15 s";
    // The slide starts one screen width to the right, and the row is put there at once, before a
    // frame has run.
    EXPECT_FLOAT_EQ(list->GetItem(0)->getPosition().x, screen);
    EXPECT_FLOAT_EQ(list->GetItem(2)->getPosition().x, 0) << "a row out of sight stays";
    frames.step(0.25);
    // These two ticks alone last 0.25 s, longer than the 0.15 s of the slower row. Both rows must
    // therefore have arrived even if the step before only started their moves.
    frames.run(2, 0.125);
    EXPECT_FLOAT_EQ(list->GetItem(0)->getPosition().x, 0);
    EXPECT_FLOAT_EQ(list->GetItem(1)->getPosition().x, 0);

    EXPECT_EQ(eval("Global:UIListFadeOut(list)"), "0.15");
    frames.step(0.25);
    frames.run(2, 0.125);
    // Sliding out carries a row two screen widths to the right, twice the distance from which it
    // slides in.
    EXPECT_FLOAT_EQ(list->GetItem(1)->getPosition().x, 2 * screen);
    // Global itself is Param 1, so the list is Param 2. A texture is a node too, but the check
    // asks for a CUIList.
    EXPECT_EQ(eval("Global:UIListFadeIn(tex)"),
              "error: ToLua Error 'CGlobalScriptFuntion::UIListFadeIn' Param 2 is not CUIList.");
    ASSERT_EQ(run("list:RemoveAllItem()"), "");
    // With no rows nothing moves, and a script that waits for the returned time goes on at once.
    EXPECT_EQ(eval("Global:UIListFadeOut(list)"), "0");
}

}  // namespace
