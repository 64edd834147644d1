// The platform bridge over the real JNI boundary: the bridge installed at load, the
// channel configuration and the channel login from Java (good and bad JSON), the channel
// fields they put into the login-time messages on each channel, an account switch, every
// shell call the core makes through the bridge with its arguments, the data handed to the
// channel SDK, mails written in the shell, and GBK and emoji texts both ways.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "JniFixture.h"
#include "app/GameStateBase.h"
#include "app/GameStateManager.h"
#include "common/Method.h"
#include "events/GameEventSystem.h"
#include "net/messages/AccountMessages.h"
#include "platform/BasePlatform.h"
#include "platform/PlatformSettings.h"
#include "platform/VXCCAPI.h"
#include "platform/jni/JniPlatformShell.h"
#include "platform/services/WordFilterManager.h"
#include "player/FriendMail.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "player/WebServices.h"
#include "res/GameTableManager.h"
#include "tests/support/EventLog.h"

namespace {

using Calls = std::vector<std::vector<std::string>>;
using Events = std::vector<std::string>;

// Exercises the platform bridge in both directions. JSON goes into the shell class's natives and
// the tests look at the C++ singletons, globals, events and log afterwards; calls on the C++
// platform objects are checked against what the fake shell recorded. A test normally picks a
// channel with setPlatformInfo, brings in a member with loginResult, and drains events() to see
// what was raised. Canned Java answers must be set before the call that asks for them. Much of
// this state is process-wide, so SetUp and TearDown reset several pieces of it between tests.
constexpr const char* kHandler = "cardcore/shell/PlatformHandler";

using testsupport::g_events;
using testsupport::recordEvent;

// Java's UTF-16 as UTF-8, converted here rather than by the library.
std::string utf8Of(jstring text) {
    JNIEnv* env = jvm::env();
    // JNI does not accept a null string here, so null becomes a visible marker; as it is not JSON,
    // a test that parses the result fails and prints it.
    if (!text) return "<null>";
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t c = chars[i];
        // Joins a surrogate pair into one code point. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The bound on i + 1 keeps a high surrogate at the very end from reading
        // past the buffer; it is then encoded as it stands in three bytes.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length) c = 0x10000 + ((c - 0xD800) << 10) + (chars[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+4F60 becomes E4 BD A0.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    // Must follow the loop, which still reads from chars; GetStringChars requires this matching
    // release.
    env->ReleaseStringChars(text, chars);
    return out;
}

// Gives a game id that no channel setting in these tests uses, so a test can tell which of the two
// sources an answer came from.
class FakeWebServices : public cc::WebServices {
public:
    std::string GetGameUrlByKey(const std::string&) override { return {}; }
    std::string GetGameId() override { return "G7"; }
    void SendGet(const std::string&) override {}
};

class RecordingMail : public cc::FriendMail {
public:
    // Joins id and text into one string, so a single comparison covers both. The bytes are kept as
    // received, which lets a test check their encoding.
    void SendMailToFriend(const std::string& text, long long friendId) override {
        sent.push_back(std::to_string(friendId) + ":" + text);
    }
    std::vector<std::string> sent;
};

class PlatformBridgeTest : public JniFixture {
protected:
    void SetUp() override {
        JniFixture::SetUp();
        // An unlisted channel leaves this number alone, so a value left by an earlier test would
        // otherwise show through.
        PLATFORM_ID = 0;
        g_events.clear();
        CGameEventSystem* events = CGameEventSystem::SharedManager();
        events->Init();
        // Only these two names reach g_events; a test that expects an empty or exact list says
        // nothing about other events.
        for (const char* name : {"GED_COOPERATION_PLATFORM_LOGINED", "GED_UIN_GET"})
            events->CommandHandleRegister(name, &recordEvent, 0);
    }
    void TearDown() override {
        // Tests install pointers to objects on their own stack, so both pointers are cleared
        // before another test can call through them.
        cc::SetFriendMail(nullptr);
        cc::SetWebServices(nullptr);
        cc::platformSettings() = {};
        PLATFORM_ID = 0;
        PACKAGE_TYPE.clear();
        JniFixture::TearDown();
    }

    // The natives, called through JNI.
    int setPlatformInfo(jstring json) { return callInt("SetPlatformInfo", json); }
    // Returns 1 when the login was taken and 0 when the JSON was refused.
    int loginResult(jstring json) { return callInt("LoginPlatformResultCB", json); }
    int setPlatformInfo(const char* json) { return setPlatformInfo(jvm::ascii(json)); }
    int loginResult(const char* json) { return loginResult(jvm::ascii(json)); }
    void sendMail(jstring json) { callVoid(kHandler, "SendMail", "(Ljava/lang/String;)V", json); }
    // Returns a local reference, valid within the local frame that the fixture keeps around the
    // test. The exception check comes before the caller makes further JNI calls on the string,
    // since most are not allowed while an exception is pending.
    jstring gameData() {
        auto data = static_cast<jstring>(jvm::env()->CallStaticObjectMethod(
            jvm::findClass(kHandler), jvm::staticMethod(kHandler, "getGameData", "()Ljava/lang/String;")));
        jvm::expectNoException("getGameData");
        return data;
    }

    // Runs the queued commands first so that recordEvent sees them, then empties the list. Each
    // call therefore returns what was raised since the last one, and a call whose result is
    // ignored serves to drain the queue.
    Events events() {
        CGameEventSystem::SharedManager()->ProcessAllCommand();
        Events raised = g_events;
        g_events.clear();
        return raised;
    }

    // Asked for anew each time because some tests call purgeShared, after which a kept pointer
    // would be stale.
    BasePlatform* platform() { return BasePlatform::sharedPlatform(); }

private:
    // Serves natives that take one String and return an int; the signature is fixed here, so a
    // native of another shape needs its own helper.
    int callInt(const char* name, jstring json) {
        jint result = jvm::env()->CallStaticIntMethod(jvm::findClass(kHandler),
                                                      jvm::staticMethod(kHandler, name, "(Ljava/lang/String;)I"), json);
        jvm::expectNoException(name);
        return result;
    }
};

TEST_F(PlatformBridgeTest, LoadingTheLibraryInstallsTheBridgeForGood) {
    // The cast yields null for any other shell type, so this proves which implementation is
    // installed without making a Java call.
    EXPECT_NE(dynamic_cast<cc::jni::JniPlatformShell*>(platform()->GetShell()), nullptr);
    EXPECT_NE(dynamic_cast<cc::jni::JniPlatformFiles*>(cc::platformFiles()), nullptr);
    // A fresh bridge (after a purge) talks to Java as well, and knows no channel yet.
    BasePlatform::purgeShared();
    EXPECT_NE(dynamic_cast<cc::jni::JniPlatformShell*>(platform()->GetShell()), nullptr);
    EXPECT_EQ(platform()->getPlatFormType(), 0);
    jvm::setString("getMacAddress", jvm::ascii("0A0B0C0D0E0F"));
    EXPECT_EQ(platform()->getMacAddress(), "0A0B0C0D0E0F");
}

TEST_F(PlatformBridgeTest, SetPlatformInfoConfiguresTheChannel) {
    // The address already has a query, so the version and channel parameters must be joined with &
    // and not with a second question mark.
    cc::platformSettings().platformServerAddress = "http://info.example/p?g=1";
    // The five texts are positional: the expectations below tie them, in order, to kPP_AppId,
    // kPP_AppKey, UC_GAME_ID, UC_SERVER_ID and GAME_ID.
    cc::platformSettings().channelSdk[200102600] = {"pp-id", "pp-key", "uc-game", "uc-server", "game-9"};
    EXPECT_EQ(setPlatformInfo(R"({"MainChannelId":"200102600","SubChannelId":"77","ApkType":"full"})"), 1);
    EXPECT_EQ(platform()->getPlatFormType(), 200102600);
    EXPECT_EQ(platform()->getPlatFormId(), "200102600");
    EXPECT_EQ(platform()->getPathNo(), "77");
    EXPECT_EQ(PACKAGE_TYPE, "full");
    EXPECT_EQ(PLATFORM_ID, 50);
    EXPECT_EQ(RES_PATH_CONFIG, "ResPath.xml");
    EXPECT_EQ(kPP_AppId, "pp-id");
    EXPECT_EQ(kPP_AppKey, "pp-key");
    EXPECT_EQ(UC_GAME_ID, "uc-game");
    EXPECT_EQ(UC_SERVER_ID, "uc-server");
    EXPECT_EQ(GAME_ID, "game-9");
    EXPECT_EQ(platform()->GetPlatformServerAddress(),
              "http://info.example/p?g=1&version=2.5.1.0&channelid=200102600&childchannelid=77");

    // Another channel: its own number and no SDK settings; a channel not listed keeps the
    // number; the sub-channel may be absent.
    EXPECT_EQ(setPlatformInfo(R"({"MainChannelId":"200100200","ApkType":"lite"})"), 1);
    EXPECT_EQ(PLATFORM_ID, 8);
    // Channel 200100200 has no channelSdk entry, so the previous channel's values must be emptied,
    // not kept. The same goes for the sub-channel: "77" is gone, and childchannelid drops out of
    // the address altogether.
    EXPECT_EQ(kPP_AppId, "");
    EXPECT_EQ(platform()->getPathNo(), "");
    EXPECT_EQ(platform()->GetPlatformServerAddress(), "http://info.example/p?g=1&version=2.5.1.0&channelid=200100200");
    // A null sub-channel counts as absent, whereas an object in its place is refused in the next
    // test.
    EXPECT_EQ(setPlatformInfo(R"({"MainChannelId":"999","SubChannelId":null})"), 1);
    EXPECT_EQ(platform()->getPlatFormType(), 999);
    EXPECT_EQ(PLATFORM_ID, 8);
}

TEST_F(PlatformBridgeTest, ChannelJsonThatDoesNotReadIsRefusedAndChangesNothing) {
    // A good configuration comes first so that there is something to preserve. Most refused texts
    // name 200100300 instead, so applying even a part of one would show in the checks at the end.
    ASSERT_EQ(setPlatformInfo(R"({"MainChannelId":"200100100","SubChannelId":"5","ApkType":"full"})"), 1);
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(3000, '}');
    // Covers an empty text, a non-object root, wrong member types, a second value after the root,
    // a missing brace and 3000 nested objects. In the ApkType and SubChannelId cases the channel
    // itself is good, so the members have to be checked before any is stored.
    const std::string cases[] = {
        "",
        "not json",
        R"(["200100300"])",
        R"({"MainChannelId":200100300})",
        R"({"MainChannelId":"200100300","ApkType":true})",
        R"({"MainChannelId":"200100300","SubChannelId":{}})",
        R"({"MainChannelId":"200100300"} {})",
        R"({"MainChannelId":"200100300")",
        deep,
    };
    for (const std::string& json : cases) {
        // The nested case is 18001 characters long; the cut keeps failure messages readable.
        SCOPED_TRACE(json.substr(0, 60));
        EXPECT_EQ(setPlatformInfo(json.c_str()), 0);
    }
    // The cast picks the jstring overload; a bare nullptr would fit both overloads and not
    // compile.
    EXPECT_EQ(setPlatformInfo(static_cast<jstring>(nullptr)), 0);
    EXPECT_EQ(platform()->getPlatFormType(), 200100100);
    EXPECT_EQ(platform()->getPathNo(), "5");
    EXPECT_EQ(PACKAGE_TYPE, "full");
}

TEST_F(PlatformBridgeTest, TheChannelFieldsOfTheLoginMessagesOnEachChannel) {
    struct Case {
        const char* channel;
        // Whether the get-account message carries the nickname in its name field; on the other
        // channels that field holds the MAC address.
        bool nicknameInGetAccount;
    };
    const Case cases[] = {
        {"200100100", false}, {"200100200", true}, {"200100300", false}, {"200100600", true},
        {"200102200", true},  {"200102600", false}, {"12345", false},
    };
    // Five characters more than the 65 that the session field keeps, so the cut is tested as well.
    const std::string token(70, 'k');
    const std::string nickname = "nick-\xF0\x9F\x98\x80";  // an emoji, as Java sent it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Both singletons are dropped so that neither the last round's member nor its cached MAC
        // address can satisfy this round's checks.
        BasePlatform::purgeShared();
        CUserData::purgeShared();
        jvm::setString("getMacAddress", jvm::ascii("0A0B0C0D0E0F"));
        const std::string info = std::string(R"({"MainChannelId":")") + c.channel +
                                 R"(","SubChannelId":"9876543210","ApkType":"a"})";
        ASSERT_EQ(setPlatformInfo(info.c_str()), 1);
        ASSERT_EQ(loginResult(jvm::stringOf(U"{\"memberId\":\"123456789012\",\"nickName\":\"nick-\U0001F600\",\"token\":\"" +
                                            std::u32string(token.begin(), token.end()) + U"\"}")),
                  1);

        PktCS_ReqGetAccount account;
        platform()->SetGetAccountMsgValue(account);
        // The id is above 4294967295, so a 32-bit step anywhere on the way would change it.
        EXPECT_EQ(account.uin, 123456789012);
        EXPECT_EQ(account.platformType, static_cast<uint32_t>(std::atoi(c.channel)));
        // The name is a fixed array; strnlen stops at its end even if no terminator is there.
        EXPECT_EQ(std::string(account.name, strnlen(account.name, sizeof account.name)),
                  c.nicknameInGetAccount ? nickname : "0A0B0C0D0E0F");

        PktCS_ReqRegister registration;
        platform()->SetRegisterMsgValue(registration);
        EXPECT_EQ(registration.uin, 123456789012);
        EXPECT_EQ(registration.platformType, account.platformType);
        EXPECT_EQ(registration.session.view(), token.substr(0, 65));
        EXPECT_EQ(registration.session.length, 65u);
        // The ten-digit sub-channel loses its last digit: 9876543210 is cut to nine characters.
        EXPECT_EQ(registration.pathNumber.view(), "987654321");

        PktCS_ReqLogin login;
        platform()->SetReqLoginMsgValue(login);
        EXPECT_EQ(login.session.view(), token.substr(0, 65));
        EXPECT_EQ(login.pathNumber.view(), "987654321");
    }
}

TEST_F(PlatformBridgeTest, LoginResultsTheSameMemberTwiceAndAnAccountSwitch) {
    CGameStateManager* states = CGameStateManager::SharedManager();
    // Starting in the running state makes a switch visible, as only a change of member should move
    // the game to the login state. The events of this step are drained so they do not count below.
    states->ChangeGameState(GameState_Run);
    events();

    // The member id is good but the token is a number: the whole text is refused and no id is
    // stored.
    EXPECT_EQ(loginResult(R"({"memberId":"1001","token":7})"), 0);
    EXPECT_EQ(loginResult("{"), 0);
    EXPECT_FALSE(platform()->isLogined());
    EXPECT_FALSE(platform()->haveUin());
    EXPECT_TRUE(events().empty());

    EXPECT_EQ(loginResult(R"({"memberId":"1001","userName":"u1","nickName":"n1","token":"t1","authCode":"a1"})"), 1);
    EXPECT_TRUE(platform()->isLogined());
    EXPECT_EQ(platform()->getUin(), 1001);
    EXPECT_EQ(states->GetCurrGameStateType(), GameState_Run);
    EXPECT_EQ(events(), Events{"GED_COOPERATION_PLATFORM_LOGINED"});

    // The same member: only the texts that came change; an empty token keeps the last one.
    EXPECT_EQ(loginResult(R"({"memberId":"1001","userName":"u2","token":""})"), 1);
    EXPECT_EQ(states->GetCurrGameStateType(), GameState_Run);
    EXPECT_EQ(platform()->getUserName(), "u2");
    EXPECT_EQ(platform()->getNickName(), "n1");
    EXPECT_EQ(platform()->getSessonId(), "t1");
    EXPECT_EQ(platform()->getAuthCode(), "a1");
    EXPECT_EQ(events(), Events{"GED_COOPERATION_PLATFORM_LOGINED"});

    // Another member: the player switched accounts in the channel SDK.
    EXPECT_EQ(loginResult(R"({"memberId":"2002","token":"t2"})"), 1);
    EXPECT_EQ(states->GetCurrGameStateType(), GameState_Login);
    EXPECT_EQ(platform()->getUinText(), "2002");
    EXPECT_EQ(platform()->getSessonId(), "t2");
    Events raised = events();
    // Looks for the name instead of comparing the list, since a switch may raise the other
    // recorded event too.
    EXPECT_NE(std::find(raised.begin(), raised.end(), "GED_COOPERATION_PLATFORM_LOGINED"), raised.end());
}

TEST_F(PlatformBridgeTest, EveryShellCallOfTheBridgeReachesJavaWithItsArguments) {
    ASSERT_EQ(setPlatformInfo(R"({"MainChannelId":"200102600"})"), 1);
    // Any non-zero answer is to count as a match, so the test uses 3 and not 1.
    jvm::setInt("isVersionMatched", 3);
    jvm::setString("getMacAddress", jvm::ascii("0A0B0C0D0E0F"));
    jvm::setString("getPacageInfo", jvm::stringOf(U"cardcore.\u6E38\u620F"));
    jvm::setString("getAndroidDeviceTypeString", jvm::stringOf(U"phone \U0001F4F1"));
    jvm::setString("getAndroidSystemVersionString", jvm::ascii("Android 4.4"));
    // Given out of order, so the sorted result cannot come from Java's own order.
    jvm::setArray("list", {"b.png", "a.plist.png", "c.tab"});

    BasePlatform* p = platform();
    p->login();
    p->checkVersion();
    EXPECT_TRUE(p->isVersionMatched());
    p->enterCenter();
    p->enterForum();
    // The id is 2^64 - 1; it travels as text, so no signed or 32-bit conversion may touch it.
    p->ShowSendMailDlg("18446744073709551615", "\xC4\xE3\xBA\xC3");  // GBK for U+4F60 U+597D
    p->SendGameRegisterToSDK();
    p->SendGameEnterToSDK();
    EXPECT_EQ(CUserData::sharedUserData()->GetMac(), "0A0B0C0D0E0F");
    EXPECT_EQ(CUserData::sharedUserData()->GetMac(), "0A0B0C0D0E0F");  // asked once
    EXPECT_EQ(VXCCAPI::sharedInstance()->getProductBundleIdentifier(), "cardcore.\xE6\xB8\xB8\xE6\x88\x8F");
    EXPECT_EQ(VXCCAPI::sharedInstance()->getDeviceTypeString(), "phone \xF0\x9F\x93\xB1");
    EXPECT_EQ(VXCCAPI::sharedInstance()->getSystemVersionString(), "Android 4.4");
    p->updateAPK("http://update.example/?gameid=1&serverid=2");
    p->loginGame();
    p->openURL("http://help.example/");
    p->sendDefaultDataToSdk(R"({"ROLE_ID":"7"})");
    std::vector<std::string> names;
    EXPECT_TRUE(cc::platformFiles()->list("res/ui/", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"a.plist.png", "b.png", "c.tab"}));  // sorted

    // The whole list is compared in order, so an extra or repeated call fails too: getMacAddress
    // appears once although GetMac was called twice. The friend name has turned from GBK into
    // UTF-8.
    const Calls expected = {
        {"loginPlatform"},
        {"checkVersion"},
        {"isVersionMatched"},
        {"enterPlatformUserInfPage"},
        {"enterPlatformForum"},
        {"openMailWindow", "{\"friendId\":\"18446744073709551615\",\"friendName\":\"\xE4\xBD\xA0\xE5\xA5\xBD\"}"},
        {"createRole"},
        {"enterGame"},
        {"getMacAddress"},
        {"getPacageInfo"},
        {"getAndroidDeviceTypeString"},
        {"getAndroidSystemVersionString"},
        {"updateAPK", "http://update.example/?gameid=1&serverid=2"},
        {"loginGame"},
        {"openURL", "http://help.example/"},
        {"sendDefaultDataToSdk", R"({"ROLE_ID":"7"})"},
        {"list", "res/ui/"},
    };
    EXPECT_EQ(jvm::recordedCalls(), expected);
    EXPECT_FALSE(logs.contains("JNI error"));

    // Off channel 200102600 the shell hears nothing of roles and entering; a 0 from Java
    // is not a match.
    jvm::clearRecorder();
    ASSERT_EQ(setPlatformInfo(R"({"MainChannelId":"200100300"})"), 1);
    p->SendGameRegisterToSDK();
    p->SendGameEnterToSDK();
    EXPECT_FALSE(p->isVersionMatched());
    EXPECT_EQ(jvm::recordedCalls(), (Calls{{"isVersionMatched"}}));
}

TEST_F(PlatformBridgeTest, GetGameDataHandsTheChannelSdkItsData) {
    cc::platformSettings().channelSdk[200100500] = {"pp-id", "pp-key", "uc-game", "uc-server", "game-9"};
    ASSERT_EQ(setPlatformInfo(R"({"MainChannelId":"200100500"})"), 1);
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1, the UIN expected below.
    ASSERT_EQ(loginResult(R"({"memberId":"4294967297","token":"tok"})"), 1);
    jvm::setString("getMacAddress", jvm::ascii("0A0B0C0D0E0F"));
    UserInfo info;
    info.userId.set(9000000000ULL);
    std::memcpy(info.name, "\xC4\xE3\xBA\xC3", 4);  // GBK
    CPlayerData::SharedData()->SetUserInfo(info);
    CPlayerData::SharedData()->setLoginServerId(12);

    // Asks Java for the data afresh on each call, so the second use sees the web service installed
    // in between.
    auto read = [&] {
        jstring data = gameData();
        Json::Value root;
        std::string errors;
        std::string text = utf8Of(data);
        // newCharReader hands ownership to the caller, hence the unique_ptr.
        std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << text;
        return root;
    };
    Json::Value data = read();
    const std::pair<const char*, const char*> expected[] = {
        {"UC_GAME_ID", "uc-game"},
        {"UC_SERVER_ID", "uc-server"},
        {"APP_ID", "pp-id"},
        {"APP_KEY", "pp-key"},
        {"TOKEN", "tok"},
        {"UIN", "1"},  // the member id cut to 32 bits
        {"USER_ID", "9000000000"},
        {"GAME_ID", "game-9"},  // no statistics service: the channel's setting
        {"GAME_SERVER_ID", "12"},
        {"MAC", "0A0B0C0D0E0F"},
        {"USER_NAME", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // the nickname in UTF-8
    };
    // Has to come before the loop: operator[] on a non-const Json::Value adds a null member for a
    // missing key and would change the size.
    EXPECT_EQ(data.size(), std::size(expected));
    for (const auto& [key, value] : expected) {
        // asString also converts numbers, so the type is checked separately to prove that the
        // value was sent as text.
        ASSERT_TRUE(data[key].isString()) << key;
        EXPECT_EQ(data[key].asString(), value) << key;
    }

    FakeWebServices services;
    cc::SetWebServices(&services);
    EXPECT_EQ(read()["GAME_ID"].asString(), "G7");  // the statistics service's game id
}

TEST_F(PlatformBridgeTest, AMailWrittenInTheShellIsFilteredAndSentInTheGameEncoding) {
    // Relies on no mail service being installed; the mail is dropped and only the log tells.
    sendMail(jvm::stringOf(U"{\"friendId\":\"42\",\"emailContent\":\"\u4F60\u597D bad\"}"));
    EXPECT_TRUE(logs.contains("SendMail: no mail service; not sent"));

    // The word list: no ignore characters, one word.
    setArchiveEntry("assets/filterWord.tab", "#Id\tWord\r\nINT\tSTRING\r\n0\t\r\n1\tbad\r\n");
    // Loads the tables after the archive entry is in place, so that the filter knows the word.
    CGameTableManager::SharedManager()->Init();
    RecordingMail mail;
    cc::SetFriendMail(&mail);
    sendMail(jvm::stringOf(U"{\"friendId\":\"9000000000\",\"emailContent\":\"\u4F60\u597D bad\"}"));
    // The friend id exceeds 32 bits, the two Chinese characters arrive as four GBK bytes, and
    // "bad" becomes one star per letter.
    EXPECT_EQ(mail.sent, (std::vector<std::string>{"9000000000:\xC4\xE3\xBA\xC3 ***"}));

    // The last id has twenty digits and is above 2^64 - 1, so it is all digits and still must be
    // refused.
    const char* refused[] = {
        R"({"friendId":"42","emailContent":""})",
        R"({"friendId":"42"})",
        R"({"friendId":42,"emailContent":"hi"})",
        R"({"friendId":"4x2","emailContent":"hi"})",
        R"({"friendId":"","emailContent":"hi"})",
        R"({"friendId":"99999999999999999999","emailContent":"hi"})",
        "[]",
    };
    for (const char* json : refused) sendMail(jvm::ascii(json));
    // The one mail is the accepted one from above; none of the refused texts added another.
    EXPECT_EQ(mail.sent.size(), 1u);
    EXPECT_TRUE(logs.contains("SendMail: the mail is empty; not sent"));
    EXPECT_TRUE(logs.contains("SendMail: the friend id is not a number; not sent"));
    EXPECT_TRUE(logs.contains("SendMail: the mail does not read; not sent"));
}

TEST_F(PlatformBridgeTest, EmojiAndStrayTextsFromJavaArriveIntact) {
    std::u32string json = U"{\"memberId\":\"7\",\"nickName\":\"\U0001F600\u4E2D\U0001F3B4\",\"userName\":\"a";
    json += char32_t(0xD83D);  // a lone high surrogate
    json += U"b\"}";
    ASSERT_EQ(loginResult(jvm::stringOf(json)), 1);
    EXPECT_EQ(platform()->getNickName(), "\xF0\x9F\x98\x80\xE4\xB8\xAD\xF0\x9F\x8E\xB4");
    // The lone surrogate becomes U+FFFD, bytes EF BF BD. The literal is split because the b would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(platform()->getUserName(), "a\xEF\xBF\xBD" "b");

    // And back: a GBK friend name arrives as the Java characters it stands for.
    platform()->ShowSendMailDlg("1", "\xB0\xA1");  // GBK for U+554A
    // Guards the index below, and shows that the login itself made no shell call.
    ASSERT_EQ(jvm::recordedCalls().size(), 1u);
    EXPECT_EQ(jvm::recordedArgCodePoints(0, 0),
              jvm::codePointsOf(U"{\"friendId\":\"1\",\"friendName\":\"\u554A\"}"));
}

}  // namespace
