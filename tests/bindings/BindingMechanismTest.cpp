// The binding mechanism on a probe table and a probe method of the engine's Node class:
// argument kinds checked in order with the exact error texts, conversions, optional and
// trailing arguments, results (none for a missing record, more than the free stack), an
// operation's own error raised after its objects are gone, and methods on script objects.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include "BindingsFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/script/Binding.h"
#include "engine/script/ScriptEngine.h"
#include "script/GameScriptRegister.h"

namespace {

using eng::script::Out;
using eng::script::Rest;

int Add(int a, int b) { return a + b; }
double Real(double value) { return value; }
float Single(float value) { return value; }
uint32_t Low(uint32_t value) { return value; }
const char* Echo(const char* text) { return text; }
size_t Length(std::string_view text) { return text.size(); }
bool Not(bool value) { return !value; }

std::string Optional(const char* text, std::optional<int> number, std::optional<bool> flag) {
    return std::string(text) + "," + (number ? std::to_string(*number) : "-") + "," +
           (flag ? (*flag ? "true" : "false") : "-");
}

// Everything from argument 3 on: texts until the first non-text.
void Texts(Out& out, int max, Rest rest) {
    const char* texts[8];
    int count = rest.texts(rest.first(), max < 0 ? 0 : max > 8 ? 8 : max, texts);
    for (int i = 0; i < count; ++i) out.text(texts[i]);
}

std::optional<int> Positive(int value) {
    if (value <= 0) return std::nullopt;
    return value;
}

const char* NoText() { return nullptr; }

void Numbers(Out& out, int count) {
    for (int i = 1; i <= count; ++i) out.number(i);
}

// Pushes two values, then finds the record missing.
void Partial(Out& out) {
    out.values(1, "two");
    out.clear();
}

void Fail(Out& out, const char* name) {
    // A long text on the heap: a leak report if the error skipped its destructor.
    std::string resolved = std::string(300, 'x') + name;
    out.number(1);
    out.fail("Not Found UIInterface = %s", resolved.c_str() + 300);
}

int Tag(eng::Node* node) { return node->getTag(); }
int TagPlus(eng::Node* node, int add) { return node->getTag() + add; }

constexpr eng::script::BoundFunction kProbe[] = {
    CC_SCRIPT_FN(Add),      CC_SCRIPT_FN(Real),     CC_SCRIPT_FN(Single),   CC_SCRIPT_FN(Low),
    CC_SCRIPT_FN(Echo),     CC_SCRIPT_FN(Length),   CC_SCRIPT_FN(Not),      CC_SCRIPT_FN(Optional),
    CC_SCRIPT_FN(Texts),    CC_SCRIPT_FN(Positive), CC_SCRIPT_FN(NoText),   CC_SCRIPT_FN(Numbers),
    CC_SCRIPT_FN(Partial),  CC_SCRIPT_FN(Fail),
    eng::script::fn<&Add>("Plus", "Addition"),
};
constexpr eng::script::BindingClass kProbeClass{"Probe", "CProbeFunctions", kProbe};

constexpr eng::script::BoundFunction kNodeProbe[] = {
    eng::script::method<&Tag>("ProbeTag"),
    eng::script::method<&TagPlus>("ProbeTagPlus"),
};
constexpr eng::script::BindingClass kNodeProbeClass{"Node", "CLuaProbe_Node", kNodeProbe};

class BindingMechanismTest : public cc::testing::BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        tolua_usertype(L(), "Probe");
        eng::script::registerTable(L(), "Probe", {&kProbeClass});
        tolua_module(L(), nullptr, 0);
        tolua_beginmodule(L(), nullptr);
        tolua_beginmodule(L(), "Node");
        eng::script::registerFunctions(L(), kNodeProbeClass);
        tolua_endmodule(L());
        tolua_endmodule(L());
    }
};

struct Case {
    const char* expression;
    const char* expected;
};

TEST_F(BindingMechanismTest, ArgumentsAreCheckedInOrderWithExactTexts) {
    const Case cases[] = {
        {"Probe:Add(2, 3)", "5"},
        {"Probe.Add(2, 3)", "error: ToLua Error 'CProbeFunctions::Add' Param 1 is not Probe."},
        {"Probe.Add(Global, 2, 3)", "error: ToLua Error 'CProbeFunctions::Add' Param 1 is not Probe."},
        {"Probe.Add({}, 2, 3)", "error: ToLua Error 'CProbeFunctions::Add' Param 1 is not Probe."},
        {"Probe:Add('2', 3)", "error: ToLua Error 'CProbeFunctions::Add' Param 2 is not Number."},
        {"Probe:Add(2)", "error: ToLua Error 'CProbeFunctions::Add' Param 3 is not Number."},
        // The first wrong argument is the one reported.
        {"Probe:Add(true, 'x')", "error: ToLua Error 'CProbeFunctions::Add' Param 2 is not Number."},
        {"Probe:Echo(5)", "error: ToLua Error 'CProbeFunctions::Echo' Param 2 is not String."},
        {"Probe:Echo(nil)", "error: ToLua Error 'CProbeFunctions::Echo' Param 2 is not String."},
        {"Probe:Length()", "error: ToLua Error 'CProbeFunctions::Length' Param 2 is not String."},
        {"Probe:Not(0)", "error: ToLua Error 'CProbeFunctions::Not' Param 2 is not Bool."},
        {"Probe:Not(nil)", "error: ToLua Error 'CProbeFunctions::Not' Param 2 is not Bool."},
        {"Probe:Optional(1)", "error: ToLua Error 'CProbeFunctions::Optional' Param 2 is not String."},
        // The method name errors report may differ from the script name.
        {"Probe:Plus(1, 2)", "3"},
        {"Probe:Plus(1, '2')", "error: ToLua Error 'CProbeFunctions::Addition' Param 3 is not Number."},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

TEST_F(BindingMechanismTest, ValuesAreConvertedAsNativeTypes) {
    const Case cases[] = {
        {"Probe:Add(2.9, -1.9)", "1"},  // truncation toward zero
        {"Probe:Add(1e300, 0)", "2147483647"},
        {"Probe:Add(-1e300, 0)", "-2147483648"},
        {"Probe:Add(0/0, 7)", "7"},
        {"Probe:Low(-1)", "4294967295"},
        {"Probe:Low(4294967301)", "5"},
        {"Probe:Real(0.1)", "0.1"},
        {"Probe:Single(0.1)", "0.10000000149012"},
        {"Probe:Echo('abc')", "'abc'"},
        {"Probe:Length('a\\0b')", "3"},
        {"Probe:Not(false)", "true"},
        {"Probe:Optional('a')", "'a,-,-'"},
        {"Probe:Optional('a', 4.5, false)", "'a,4,false'"},
        // Optional arguments of the wrong kind are not read and raise nothing.
        {"Probe:Optional('a', 'x', 1)", "'a,-,-'"},
        {"Probe:Optional('a', nil, true)", "'a,-,true'"},
        {"Probe:Texts(8, 'a', 'b', 3, 'c')", "'a', 'b'"},
        {"Probe:Texts(8, 'a', nil, 'c')", "'a'"},
        {"Probe:Texts(1, 'a', 'b')", "'a'"},
        {"Probe:Texts(8)", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

TEST_F(BindingMechanismTest, MissingRecordsReturnNothing) {
    const Case cases[] = {
        {"Probe:Positive(3)", "3"},
        {"Probe:Positive(0)", "none"},
        {"Probe:NoText()", "none"},
        {"Probe:Partial()", "none"},
        {"select('#', Probe:Numbers(0))", "0"},
        // More results than a C function's free stack slots.
        {"select('#', Probe:Numbers(200))", "200"},
        {"select(200, Probe:Numbers(200))", "200"},
        // More than the interpreter can take: nothing rather than a cut list.
        {"select('#', Probe:Numbers(100000))", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(BindingMechanismTest, AnOperationsErrorIsRaisedAfterItReturned) {
    EXPECT_EQ(eval("Probe:Fail('Login')"), "error: Not Found UIInterface = Login");
    // The interpreter stays usable and the stack balanced.
    EXPECT_EQ(eval("Probe:Add(1, 1)"), "2");
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(BindingMechanismTest, MethodsCheckTheirObjectByScriptClass) {
    eng::Node* node = eng::Node::create();
    node->setTag(41);
    eng::Layer* layer = eng::Layer::create();
    layer->setTag(7);
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    engine->pushObject(node, eng::script::kNode);
    lua_setglobal(L(), "node");
    engine->pushObject(layer, eng::script::kLayer);
    lua_setglobal(L(), "layer");

    const Case cases[] = {
        {"node:ProbeTag()", "41"},
        {"node:ProbeTagPlus(1)", "42"},
        {"layer:ProbeTag()", "7"},  // a derived class answers its base's methods
        {"node:ProbeTagPlus('1')", "error: ToLua Error 'CLuaProbe_Node::ProbeTagPlus' Param 2 is not Number."},
        {"node.ProbeTag()", "error: ToLua Error 'CLuaProbe_Node::ProbeTag' Param 1 is not Node."},
        {"node.ProbeTag(Director:shared())", "error: ToLua Error 'CLuaProbe_Node::ProbeTag' Param 1 is not Node."},
        {"node.ProbeTag(Probe)", "error: ToLua Error 'CLuaProbe_Node::ProbeTag' Param 1 is not Node."},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;

    // Once the node is gone its script value fails the check instead of reaching freed memory.
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eval("node:ProbeTag()"), "error: ToLua Error 'CLuaProbe_Node::ProbeTag' Param 1 is not Node.");
}

}  // namespace
