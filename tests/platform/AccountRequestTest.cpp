// The own-channel account request end to end against a stand-in account service on
// loopback: a found account, every answer that is not one, a failed status, a time-out, a
// refused connection, missing arguments, the request path with its encoded segments and
// its code, and an address that never reaches the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountServer.h"
#include "PlatformFixture.h"
#include "platform/PlatformSettings.h"

namespace {

using platformtest::PlatformFixture;
using Events = std::vector<std::string>;

constexpr const char* kTicket = "0123456789abcdef0123456789abcdef0123";

class AccountRequestTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        ASSERT_TRUE(server.started()) << "account_server.py did not start";
    }

    // Requests the account of `name`, runs frames until the outcome, returns the events.
    Events request(const char* name, const char* password = "pw") {
        accounts()->RequestAccountData(name, password, server.base().c_str());
        EXPECT_TRUE(framesUntilDelivered());
        Events raised = events();
        platformtest::g_events.clear();
        return raised;
    }

    AccountServer server;
};

TEST_F(AccountRequestTest, AFoundAccountIsStoredAndReported) {
    EXPECT_EQ(request("good", "secret"), Events{"GED_VX_GET_ACCOUNT_SCCEED"});
    EXPECT_EQ(accounts()->GetAccountID(), -7);  // sign-extended
    EXPECT_EQ(accounts()->GetAccountName(), "own-player");
    EXPECT_EQ(accounts()->GetAuthTicket(), kTicket);
    EXPECT_TRUE(accounts()->IsAccountValid());
    EXPECT_EQ(server.lastPath(), std::string("/account/good/secret/") + kMac + "/7093");
    // The login messages read the same account through the bridge.
    EXPECT_EQ(BasePlatform::sharedPlatform()->GetAuthTicket(), kTicket);
}

TEST_F(AccountRequestTest, AnswersThatAreNotAnAccountFailWithoutTouchingTheAccount) {
    struct Case {
        const char* name;
        const char* event;
    };
    const Case cases[] = {
        {"three", "GED_VX_GET_ACCOUNT_FAILED 3"},       // the service's own result
        {"status500", "GED_VX_GET_ACCOUNT_FAILED -1"},  // a failed request
        {"empty", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"html", "GED_VX_GET_ACCOUNT_FAILED -2"},  // not JSON
        {"array", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"trailing", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"deep", "GED_VX_GET_ACCOUNT_FAILED -2"},  // nested past the reader's limit
        {"textresult", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"noresult", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"textid", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"bigid", "GED_VX_GET_ACCOUNT_FAILED -2"},  // not a 32-bit int
        {"numbername", "GED_VX_GET_ACCOUNT_FAILED -2"},
        {"noticket", "GED_VX_GET_ACCOUNT_FAILED -2"},
    };
    accounts()->SetAccount(5, "kept", "kept-ticket");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(request(c.name), Events{c.event});
        EXPECT_EQ(accounts()->GetAccountID(), 5);
        EXPECT_EQ(accounts()->GetAccountName(), "kept");
        EXPECT_EQ(accounts()->GetAuthTicket(), "kept-ticket");
    }
}

TEST_F(AccountRequestTest, ASlowServiceTimesOutAndARefusedOneFails) {
    accounts()->SetTimeOuts(1, 1);
    EXPECT_EQ(request("slow3"), Events{"GED_VX_GET_ACCOUNT_FAILED -1"});
    accounts()->RequestAccountData("good", "pw", "http://127.0.0.1:1/account");
    ASSERT_TRUE(framesUntilDelivered());
    EXPECT_EQ(events(), Events{"GED_VX_GET_ACCOUNT_FAILED -1"});
    EXPECT_EQ(accounts()->GetAccountID(), -1);
}

TEST_F(AccountRequestTest, AMissingArgumentFailsAtOnceAndSendsNothing) {
    struct Case {
        const char* name;
        const char* password;
        const char* base;
    };
    const std::string base = server.base();
    const Case cases[] = {
        {nullptr, "pw", base.c_str()}, {"", "pw", base.c_str()},  {"good", nullptr, base.c_str()},
        {"good", "", base.c_str()},    {"good", "pw", nullptr}, {"good", "pw", ""},
    };
    for (const Case& c : cases) {
        accounts()->RequestAccountData(c.name, c.password, c.base);
        EXPECT_EQ(events(), Events{"GED_VX_GET_ACCOUNT_FAILED -1"});
        platformtest::g_events.clear();
    }
    // No address in the settings either.
    accounts()->RequestAccountData("good", "pw");
    EXPECT_EQ(events(), Events{"GED_VX_GET_ACCOUNT_FAILED -1"});
    EXPECT_TRUE(CThreadPool::shared()->IsIdle());
    EXPECT_EQ(server.lastPath(), "");
}

TEST_F(AccountRequestTest, NameAndPasswordAreEncodedSegmentsAndTheCodeIsASetting) {
    struct Case {
        const char* name;
        const char* password;
        const char* path;  // after "/account/"
    };
    const Case cases[] = {
        {"Plain-Name_1.x~", "pw2", "Plain-Name_1.x~/pw2"},  // as it always was
        {"a b/c?d#e", "p%&=+", "a%20b%2Fc%3Fd%23e/p%25%26%3D%2B"},
        {"..", ".", "%2E%2E/%2E"},  // dot segments would be resolved away
        {"...", "a.b", ".../a.b"},
        {"\xC4\xE3\xBA\xC3", "\xF0\x9F\x98\x80", "%C4%E3%BA%C3/%F0%9F%98%80"},  // GBK and UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(request(c.name, c.password), Events{"GED_VX_GET_ACCOUNT_SCCEED"});
        EXPECT_EQ(server.lastPath(), std::string("/account/") + c.path + "/" + kMac + "/7093");
    }

    loadKeys({{VXAccountManager::kRequestCodeSecret, "4321"}});
    cc::platformSettings().accountServiceAddress = server.base();
    accounts()->RequestAccountData("good", "pw");
    ASSERT_TRUE(framesUntilDelivered());
    EXPECT_EQ(events(), Events{"GED_VX_GET_ACCOUNT_SCCEED"});
    EXPECT_EQ(server.lastPath(), std::string("/account/good/pw/") + kMac + "/4321");
}

TEST_F(AccountRequestTest, TheAddressAndThePasswordNeverReachTheLog) {
    const char* password = "pw-SECRET-9";
    request("good", password);
    request("status500", password);
    request("html", password);
    accounts()->SetTimeOuts(1, 1);
    request("slow3", password);
    ASSERT_FALSE(logs.lines.empty());  // the failures were logged
    for (const std::string& line : logs.lines) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find("/account"), std::string::npos) << line;
    }
}

TEST_F(AccountRequestTest, ARequestOfAPurgedManagerCompletesIntoNothing) {
    accounts()->RequestAccountData("slow1", "pw", server.base().c_str());
    VXAccountManager::purge();
    ASSERT_TRUE(framesUntilDelivered());
    EXPECT_TRUE(CThreadPool::shared()->IsIdle());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(accounts()->GetAccountID(), -1);
}

}  // namespace
