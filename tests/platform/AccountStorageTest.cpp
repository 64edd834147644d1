// The own-channel account in the local document USER_DOC_VX_ACCOUNT_DATA: the ticket is
// enciphered at rest and read back, an older plain entry still loads and is enciphered at
// the next save, nothing is written in clear without a key, and a ticket that does not
// decipher is dropped.
#include <gtest/gtest.h>

#include <string>

#include "PlatformFixture.h"
#include "platform/TicketSeal.h"

namespace {

using platformtest::PlatformFixture;

constexpr const char* kTicket = "0123456789abcdef0123456789abcdef0123";

class AccountStorageTest : public PlatformFixture {
protected:
    std::string documentPath() const {
        return CUserDocument::DocumentPath(
            CUserDocument::DocumentFileName(0, 0, USER_DOC_VX_ACCOUNT_DATA, false, false));
    }
    std::string fileText() const { return readDisk(documentPath()); }
    // Reads the account again from its file, as the next start would.
    void reload() {
        CUserDocument::Purge();
        accounts()->SetAccount(123, "stale", "stale");
        accounts()->LoadAccountData();
    }
    void expectAccount(long long id, const std::string& name, const std::string& ticket) {
        EXPECT_EQ(accounts()->GetAccountID(), id);
        EXPECT_EQ(accounts()->GetAccountName(), name);
        EXPECT_EQ(accounts()->GetAuthTicket(), ticket);
    }
};

TEST_F(AccountStorageTest, TheTicketIsEncipheredAtRestAndReadBack) {
    accounts()->SetAccount(77, "own|name", kTicket);
    accounts()->SaveAccountData();
    const std::string text = fileText();
    EXPECT_EQ(text.rfind(std::string("77\town|name|") + cc::kSealedTicketPrefix, 0), 0u) << text;
    EXPECT_EQ(text.find(kTicket), std::string::npos);
    EXPECT_EQ(text.find("0123456789"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');

    reload();
    expectAccount(77, "own|name", kTicket);
    EXPECT_TRUE(accounts()->IsAccountValid());
    for (const std::string& line : logs.lines) EXPECT_EQ(line.find(kTicket), std::string::npos) << line;
}

TEST_F(AccountStorageTest, AnOlderPlainEntryLoadsAndIsEncipheredAtTheNextSave) {
    writeFile("writable/" + CUserDocument::DocumentFileName(0, 0, USER_DOC_VX_ACCOUNT_DATA, false, false),
              "88\tolder|plain-ticket\n");
    reload();
    expectAccount(88, "older", "plain-ticket");
    EXPECT_NE(fileText().find("plain-ticket"), std::string::npos);  // loading does not write

    accounts()->SaveAccountData();
    EXPECT_EQ(fileText().find("plain-ticket"), std::string::npos);
    EXPECT_NE(fileText().find(cc::kSealedTicketPrefix), std::string::npos);
    reload();
    expectAccount(88, "older", "plain-ticket");
}

TEST_F(AccountStorageTest, WithoutKeyMaterialTheTicketIsNotSaved) {
    cc::setKeyMaterial(nullptr);
    accounts()->SetAccount(77, "name", kTicket);
    accounts()->SaveAccountData();
    EXPECT_EQ(fileText(), "77\tname|\n");
    EXPECT_TRUE(logs.contains("the ticket is not saved"));
    reload();
    expectAccount(77, "name", "");
    EXPECT_FALSE(accounts()->IsAccountValid());
}

TEST_F(AccountStorageTest, ATicketThatDoesNotDecipherIsDropped) {
    accounts()->SetAccount(77, "name", kTicket);
    accounts()->SaveAccountData();
    const std::string sealed = fileText();

    loadKeys({{cc::kTicketKeySecret, "7"}});  // another key than the one it was sealed with
    reload();
    expectAccount(77, "name", "");
    EXPECT_TRUE(logs.contains("the saved ticket does not decipher"));

    loadKeys({});
    const std::string prefix = cc::kSealedTicketPrefix;
    const std::string broken[] = {
        prefix,                                         // nothing after the mark
        prefix + "!!!!",                                // not base64
        prefix + "QUJD",                                // "ABC": not a cipher frame
        sealed.substr(sealed.find(prefix), 20),         // cut short
    };
    const std::string file = CUserDocument::DocumentFileName(0, 0, USER_DOC_VX_ACCOUNT_DATA, false, false);
    for (const std::string& stored : broken) {
        SCOPED_TRACE(stored);
        writeFile("writable/" + file, "77\tname|" + stored + "\n");
        reload();
        expectAccount(77, "name", "");
    }
}

TEST_F(AccountStorageTest, AnInvalidAccountEmptiesTheDocumentAndNoEntryClearsTheAccount) {
    accounts()->SetAccount(77, "name", kTicket);
    accounts()->SaveAccountData();
    accounts()->SetAccount(77, "name", "");  // no ticket: not an account
    accounts()->SaveAccountData();
    EXPECT_EQ(fileText(), "");
    reload();
    expectAccount(-1, "", "");
}

}  // namespace
