// The Global script functions of the audio manager and the word filter: results and
// effects with the right kinds of arguments, defaults of the optional ones, the switches
// kept in the user data, and the exact error texts for wrong kinds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/NativeInit.h"
#include "engine/res/UserDefaults.h"
#include "engine/script/ScriptEngine.h"
#include "engine/testing/EngineFixture.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "platform/services/GameAudioManager.h"
#include "platform/services/WordFilterManager.h"
#include "player/UserData.h"
#include "res/GameTableManager.h"
#include "script/GameScriptRegister.h"
#include "script/ScriptSystem.h"

namespace {

// Runs the Global functions through the real Lua state and checks both what the script gets back
// and what changed behind it. SetUp provides small audio and word tables, starts the managers and
// registers the functions; eval() then turns the outcome of one expression into text. The tests
// compare that text and look at the recording player, the audio manager and the stored user data.
// No test here steps a frame, so a fade that has been asked for stays at its beginning.
class ServiceFunctionsTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setArchiveEntry("assets/audio.tab", "#Id\tKey\tFile\r\nINT\tSTRING\tSTRING\r\n1\tclick\tclick.wav\r\n");
        // The word cases below show the two hand-written rows at work: "ab" is a forbidden word,
        // and the "." of row 0 is a character passed over while matching.
        std::string words = "#Id\tWord\r\nINT\tSTRING\r\n0\t.\r\n1\tab\r\n";
        // Fills the list up to 1000 rows, ids 0 to 999. The filter's false positive rate is one
        // over the row count, so two rows would give an 8-bit table with one hash, where chance
        // hits are common; 1000 rows give 14384 bits and 10 hashes.
        for (int id = 2; id < 1000; ++id) words += std::to_string(id) + "\t~filler" + std::to_string(id) + "\r\n";
        setArchiveEntry("assets/filterWord.tab", words);
        // Tables come first because the managers started after it draw on them, and the script
        // system must be up before functions can be registered in it.
        CGameTableManager::SharedManager()->Init();
        CGameAudioManager::SharedManager()->Init();
        CGameEventSystem::SharedManager()->Init();
        CScriptSystem::SharedManager()->Init();
        GameScriptRegister::ScriptRegister();
    }
    void TearDown() override {
        cardcore_reset();
        EngineFixture::TearDown();
    }

    // The results of `return <expression>` as one text ("none" for no value, "error: …"
    // when it raised).
    std::string eval(const std::string& expression) {
        lua_State* L = eng::ScriptEngineManager::shared()->engine()->luaState();
        // Results are counted from this height, so anything already on the stack is neither
        // reported nor removed.
        const int top = lua_gettop(L);
        const std::string chunk = "return " + expression;
        int status = luaL_loadstring(L, chunk.c_str());
        // Runs only if the chunk compiled. A syntax error and a runtime error both leave their
        // message on top of the stack, so one branch below handles both.
        if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
        std::string result;
        if (status != 0) {
            result = std::string("error: ") + lua_tostring(L, -1);
        } else if (lua_gettop(L) == top) {
            // No value at all differs from a returned nil, which would come out as "nil" through
            // its type name.
            result = "none";
        } else {
            for (int i = top + 1; i <= lua_gettop(L); ++i) {
                if (i > top + 1) result += ", ";
                // The exact type is tested, because lua_isstring also accepts numbers. A number is
                // therefore reported as "number" and cannot pass for a string.
                if (lua_type(L, i) == LUA_TBOOLEAN)
                    result += lua_toboolean(L, i) ? "true" : "false";
                else if (lua_type(L, i) == LUA_TSTRING) {
                    size_t length = 0;
                    // The length is taken along with the pointer, so a zero byte inside the string
                    // does not cut it short.
                    const char* text = lua_tolstring(L, i, &length);
                    result += "'" + std::string(text, length) + "'";
                }
                else
                    result += luaL_typename(L, i);
            }
        }
        // Drops the results or the error message, leaving the stack as it was for the next call.
        lua_settop(L, top);
        return result;
    }

    CGameAudioManager* manager() { return CGameAudioManager::SharedManager(); }
};

TEST_F(ServiceFunctionsTest, MusicFunctionsAndTheirDefaults) {
    EXPECT_EQ(eval("Global:SetBackgroundMusic('a.mp3')"), "none");
    EXPECT_EQ(audio.calls, std::vector<std::string>{"playBackgroundMusic a.mp3 loop"});
    // The fade time used when the script gives none, kept even though the first track starts
    // without fading.
    EXPECT_EQ(manager()->GetFadeTime(), 0.8f);
    EXPECT_EQ(eval("Global:SetBackgroundMusic('b.mp3', 0.25)"), "none");
    EXPECT_EQ(manager()->GetFadeTime(), 0.25f);
    // The change to b.mp3 is pending at full volume, since no frame has run.
    EXPECT_EQ(manager()->GetFade(), 1.0f);
    EXPECT_EQ(eval("Global:SetBackgroundMusic('c.mp3', 'slow')"), "none") << "a fade of the wrong kind is not read";
    // Back to the default of 0.8, not left at the 0.25 of the call before.
    EXPECT_EQ(manager()->GetFadeTime(), 0.8f);

    EXPECT_EQ(eval("Global:StopBackgroundMusic(1.5)"), "none");
    EXPECT_EQ(manager()->GetFadeTime(), 1.5f);
    EXPECT_TRUE(audio.playing) << "fading out";
    // The default differs from that of SetBackgroundMusic: a missing time counts as 0 here, which
    // also cuts short the fade-out begun above.
    EXPECT_EQ(eval("Global:StopBackgroundMusic()"), "none");
    EXPECT_FALSE(audio.playing) << "no fade given: at once";
}

TEST_F(ServiceFunctionsTest, EffectFunctionsAndTheirDefaults) {
    EXPECT_EQ(eval("Global:PlayEffect('boom.wav')"), "none");
    // The fraction is cut off, not rounded: 4.9 reaches the player as 4.
    EXPECT_EQ(eval("Global:PlayEffect('boom.wav', 4.9)"), "none");
    // A numeric string is not converted as Lua itself would do; it counts as the wrong kind and
    // the default of 1 is used.
    EXPECT_EQ(eval("Global:PlayEffect('boom.wav', '4')"), "none");
    // The 7 does not reach the player: both calls with the key "click" are recorded with 1.
    EXPECT_EQ(eval("Global:PlayEffectWithKey('click', 7)"), "none");
    EXPECT_EQ(eval("Global:PlayEffectWithKey('click')"), "none");
    EXPECT_EQ(eval("Global:PlayEffectWithKey('unknown')"), "none");
    // Five calls for six expressions, because the unknown key raises no error and plays nothing.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"playEffect boom.wav once 1", "playEffect boom.wav once 4",
                                                     "playEffect boom.wav once 1", "playEffect click.wav once 1",
                                                     "playEffect click.wav once 1"}));
}

TEST_F(ServiceFunctionsTest, SwitchesAreKeptAndSavedInTheUserData) {
    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    EXPECT_EQ(eval("Global:IsBackgroundMusicEnable()"), "true");
    EXPECT_EQ(eval("Global:IsEffectEnable()"), "true");
    // Gives the manager a track to remember, which the check after switching on again depends on.
    EXPECT_EQ(eval("Global:SetBackgroundMusic('a.mp3')"), "none");

    EXPECT_EQ(eval("Global:SetBackgroundMusicEnable(false)"), "none");
    EXPECT_EQ(eval("Global:IsBackgroundMusicEnable()"), "false");
    EXPECT_FALSE(audio.playing);
    EXPECT_FALSE(CUserData::sharedUserData()->IsBgMusicEnable());
    // The default passed in is the opposite of the expected value, here and in the checks below,
    // so a key that was never written fails the test.
    EXPECT_FALSE(defaults->getBoolForKey("BgMusicEnable", true));

    EXPECT_EQ(eval("Global:SetEffectEnable(false)"), "none");
    EXPECT_EQ(eval("Global:IsEffectEnable()"), "false");
    EXPECT_FALSE(defaults->getBoolForKey("SoundEffectEnable", true));
    EXPECT_EQ(eval("Global:PlayEffect('boom.wav')"), "none");
    EXPECT_FALSE(audio.called("playEffect"));

    EXPECT_EQ(eval("Global:SetBackgroundMusicEnable(true)"), "none");
    EXPECT_TRUE(audio.playing);
    EXPECT_EQ(audio.music, "a.mp3") << "the remembered track starts again";
    EXPECT_TRUE(defaults->getBoolForKey("BgMusicEnable", false));
    // Saved to the file: a new store reads them back.
    eng::UserDefaults::purge();
    EXPECT_TRUE(eng::UserDefaults::shared()->getBoolForKey("BgMusicEnable", false));
    EXPECT_FALSE(eng::UserDefaults::shared()->getBoolForKey("SoundEffectEnable", true));
}

TEST_F(ServiceFunctionsTest, WordFilterFunctions) {
    // In 'a.b' the dot is skipped and the word is reported without it. In 'xa.by' each matched
    // letter is replaced separately and the dot between them stays, giving 'x*.*y'.
    const std::pair<const char*, const char*> cases[] = {
        {"Global:GetHaveSensitiveWords('a.b')", "true, 'ab'"},
        {"Global:GetHaveSensitiveWords('')", "false, ''"},
        {"Global:GetHaveSensitiveWords('hi')", "false, ''"},
        {"Global:GetRejectSensitiveWords('xa.by', '*')", "'x*.*y'"},
        {"Global:GetRejectSensitiveWords('ab', '')", "''"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(eval(expression), expected) << expression;
    // A text with a zero byte keeps its length both ways.
    EXPECT_EQ(eval("Global:GetRejectSensitiveWords('a\\0ab', '#')"), std::string("'a\0##'", 6));
}

TEST_F(ServiceFunctionsTest, WrongArgumentKindsRaiseTheScriptError) {
    // A colon call passes Global itself as parameter 1, so the first argument in the brackets is
    // parameter 2. With a dot, the table is missing and parameter 1 fails. Kinds are strict: 1 is
    // no string, 0 and 'false' are no booleans, and a missing argument fails like a wrong one.
    const std::pair<const char*, const char*> cases[] = {
        {"Global.SetBackgroundMusic('a.mp3')", "SetBackgroundMusic' Param 1 is not Global."},
        {"Global:SetBackgroundMusic(1)", "SetBackgroundMusic' Param 2 is not String."},
        {"Global:SetBackgroundMusic()", "SetBackgroundMusic' Param 2 is not String."},
        {"Global.StopBackgroundMusic()", "StopBackgroundMusic' Param 1 is not Global."},
        {"Global:PlayEffect(nil, 1)", "PlayEffect' Param 2 is not String."},
        {"Global:PlayEffectWithKey(3)", "PlayEffectWithKey' Param 2 is not String."},
        {"Global.IsBackgroundMusicEnable()", "IsBackgroundMusicEnable' Param 1 is not Global."},
        {"Global:SetBackgroundMusicEnable(0)", "SetBackgroundMusicEnable' Param 2 is not Bool."},
        {"Global:SetBackgroundMusicEnable()", "SetBackgroundMusicEnable' Param 2 is not Bool."},
        {"Global.IsEffectEnable()", "IsEffectEnable' Param 1 is not Global."},
        {"Global:SetEffectEnable('false')", "SetEffectEnable' Param 2 is not Bool."},
        {"Global:GetHaveSensitiveWords(12)", "GetHaveSensitiveWords' Param 2 is not String."},
        {"Global:GetRejectSensitiveWords('ab')", "GetRejectSensitiveWords' Param 3 is not String."},
        {"Global:GetRejectSensitiveWords(nil, '*')", "GetRejectSensitiveWords' Param 2 is not String."},
    };
    // The entries hold only the part after the class name; the prefix shared by all messages is
    // added here, along with the "error: " that eval() puts in front.
    for (const auto& [expression, error] : cases)
        EXPECT_EQ(eval(expression), std::string("error: ToLua Error 'CGlobalScriptFuntion::") + error) << expression;
    // Nothing after a failing check ran.
    EXPECT_TRUE(audio.calls.empty());
    // Both switches still have their initial value, so the refused 0 and 'false' were not taken as
    // "off".
    EXPECT_TRUE(manager()->IsBackgroundMusicEnable());
    EXPECT_TRUE(manager()->IsEffectEnable());
}

}  // namespace
