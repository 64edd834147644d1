// The bulletin: its address from the server list, broadcast notes and system notices,
// orders already shown, the loop notes past the end, and empty or failed answers.
#include "WebServicesFixture.h"

namespace webtest {
namespace {

class BulletinTest : public WebServicesFixture {
protected:
    static constexpr const char* kAddress = "http://web.test/bulletin7.xml";

    // Server 3 is put in the list ahead of server 7, and 7 is the one last logged in to. A
    // bulletin address taken from the first entry instead of by id would be the wrong one.
    void SetUp() override {
        WebServicesFixture::SetUp();
        sGameServerInfo other;
        other.id = 3;
        other.url = "http://web.test/other.xml";
        sGameServerInfo server;
        server.id = 7;
        server.url = kAddress;
        player()->InsertGameServerInfo(other);
        player()->InsertGameServerInfo(server);
        player()->SaveEverLoginedServerID(7);
    }
    CVXBulletin* bulletin() { return CVXBulletin::sharedBulletin(); }
    // Requests the bulletin answered with the document and delivers it.
    void load(const std::string& document) {
        // The answer has to be registered before the request is made; the frame step then delivers
        // it.
        http.on(kAddress, {true, 200, document});
        bulletin()->RequestBulletin();
        frames.step(0.25);
    }
    // The texts of the notes at display positions first .. last.
    std::vector<std::string> textsAt(int first, int last) {
        std::vector<std::string> texts;
        for (int i = first; i <= last; ++i) {
            // Reading a note is not neutral: the bulletin remembers that it was handed out, and
            // AllNotesHasDisplayed() depends on it. The order and range of the calls to this
            // helper therefore matter to the tests.
            const sBulletinInfo* note = bulletin()->GetBulletinNoteAtIndex(i);
            texts.push_back(note ? note->text : "(none)");
        }
        return texts;
    }
};

TEST_F(BulletinTest, BroadcastNotesWithTheirFieldsAndIntervals) {
    load(fixture("bulletin_broadcasts.xml"));
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, kAddress);
    EXPECT_EQ(takeEvents(), Events{"GED_BULLETIN_REFRESHED"});
    EXPECT_EQ(bulletin()->getDisplayInterval(), 20);
    EXPECT_EQ(bulletin()->getRequestInterval(), 600);
    EXPECT_FALSE(bulletin()->getSysNoticeOccured());
    ASSERT_EQ(bulletin()->getNotesNum(), 3);
    // The notes that loop are counted separately; here they are the first and the third of the
    // three.
    EXPECT_EQ(bulletin()->notesNumInLoop(), 2);

    const sBulletinInfo* first = bulletin()->GetBulletinNoteAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, 2);
    EXPECT_TRUE(first->loop);
    EXPECT_EQ(first->displayCount, 1);
    EXPECT_EQ(first->text, "Ann");
    EXPECT_EQ(first->rankId, 3);
    EXPECT_EQ(first->preCardId, 101);
    EXPECT_EQ(first->cardId, 102);
    EXPECT_EQ(first->secondText, "Cave");
    const sBulletinInfo* third = bulletin()->GetBulletinNoteAtIndex(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->rankId, -1);
    EXPECT_EQ(third->cardId, 302);
    EXPECT_EQ(bulletin()->getHighestOrder(), 12);
}

TEST_F(BulletinTest, PastTheNotesTheLoopNotesRepeat) {
    load(fixture("bulletin_broadcasts.xml"));
    EXPECT_FALSE(bulletin()->AllNotesHasDisplayed());
    EXPECT_EQ(textsAt(0, 1), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_FALSE(bulletin()->AllNotesHasDisplayed()) << "Cid has not been handed out";
    // Positions 0 to 2 are Ann, Bob and Cid. After that the two loop notes alternate: position 3
    // is Ann, 4 is Cid, 5 is Ann and 6 is Cid. Bob does not loop and is not seen again.
    EXPECT_EQ(textsAt(2, 6), (std::vector<std::string>{"Cid", "Ann", "Cid", "Ann", "Cid"}));
    EXPECT_TRUE(bulletin()->AllNotesHasDisplayed());
    EXPECT_EQ(bulletin()->GetBulletinNoteAtIndex(-1), nullptr);

    // Without loop notes nothing follows the last note.
    load("<B><Note><Order>50</Order><Type>1</Type><Name>once</Name><CardID>1</CardID></Note></B>");
    EXPECT_EQ(textsAt(0, 2), (std::vector<std::string>{"once", "(none)", "(none)"}));
}

TEST_F(BulletinTest, AFirstSystemNoticeRemovesEverythingAndLaterBroadcastsAreIgnored) {
    load(fixture("bulletin_notices.xml"));
    EXPECT_TRUE(bulletin()->getSysNoticeOccured());
    // Just the two notices are left, whatever broadcasts stood before or after them in the
    // document.
    ASSERT_EQ(bulletin()->getNotesNum(), 2);
    EXPECT_EQ(textsAt(0, 1), (std::vector<std::string>{"Maintenance at noon", "\xCE\xAC\xBB\xA4"}));
    const sBulletinInfo* notice = bulletin()->GetBulletinNoteAtIndex(0);
    EXPECT_EQ(notice->type, 0);
    EXPECT_TRUE(notice->loop);
    EXPECT_EQ(bulletin()->notesNumInLoop(), 1);
    // The broadcasts before the notice were accepted, then removed.
    EXPECT_EQ(bulletin()->getHighestOrder(), 21);
}

TEST_F(BulletinTest, AnOrderAlreadyAcceptedIsNotShownAgain) {
    // A note is accepted if its order is above the highest accepted so far. The first 5 passes,
    // the second is equal and the 4 is lower, so both are dropped.
    load("<B><Note><Order>5</Order><Type>1</Type><Name>a</Name><CardID>1</CardID></Note>"
         "<Note><Order>5</Order><Type>1</Type><Name>same order</Name><CardID>1</CardID></Note>"
         "<Note><Order>4</Order><Type>1</Type><Name>older</Name><CardID>1</CardID></Note></B>");
    EXPECT_EQ(textsAt(0, 1), (std::vector<std::string>{"a", "(none)"}));
    // A later document keeps the highest order: 5 again is dropped, 6 is new.
    load("<B><Note><Order>5</Order><Type>1</Type><Name>a again</Name><CardID>1</CardID></Note>"
         "<Note><Order>6</Order><Type>2</Type><Name>b</Name><CardID>1</CardID></Note></B>");
    // Each document replaces the list, so "a" is gone although its order was repeated, and "b"
    // stands at position 0.
    EXPECT_EQ(textsAt(0, 1), (std::vector<std::string>{"b", "(none)"}));
}

TEST_F(BulletinTest, EmptyAndFailedAnswersEmptyTheBulletin) {
    // A successful transfer with an empty body and a failed transfer must end in the same state,
    // so both go through the same checks.
    for (const eng::testing::FakeHttpTransport::Answer& answer :
         {eng::testing::FakeHttpTransport::Answer{true, 200, ""},
          eng::testing::FakeHttpTransport::Answer{false, 0, ""}}) {
        load(fixture("bulletin_broadcasts.xml"));
        takeEvents();
        http.on(kAddress, answer);
        bulletin()->RequestBulletin();
        frames.step(0.25);
        EXPECT_EQ(takeEvents(), Events{"GED_BULLETIN_REFRESHED"});
        EXPECT_EQ(bulletin()->getNotesNum(), 0);
        // The intervals return to their defaults, so values from a document, such as the 20 and
        // 600 of the broadcasts, last until the next answer at most.
        EXPECT_EQ(bulletin()->getDisplayInterval(), CVXBulletin::kDefaultDisplayInterval);
        EXPECT_EQ(bulletin()->getRequestInterval(), CVXBulletin::kDefaultRequestInterval);
        EXPECT_TRUE(bulletin()->AllNotesHasDisplayed()) << "true for an empty list";
    }
    // Without a response the call is logged and the refresh event is not raised.
    bulletin()->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("CVXBulletin::onHttpPostCompleted Failed."));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(BulletinTest, TheAddressIsResolvedAgainAfterEveryAnswer) {
    load(fixture("bulletin_broadcasts.xml"));
    // The address is cleared once the answer has arrived. The next request has to look it up
    // again, which is how a change of server takes effect.
    EXPECT_EQ(bulletin()->getAddress(), "");
    // The player moved to server 3.
    player()->SaveEverLoginedServerID(3);
    bulletin()->RequestBulletin();
    EXPECT_EQ(http.requests.back().url, "http://web.test/other.xml");
    EXPECT_EQ(bulletin()->getAddress(), "http://web.test/other.xml");
    // Lets the answer for server 3 arrive, which clears the address again before the lookup with
    // an unknown server.
    frames.step(0.25);

    // A server the list does not hold: nothing is sent.
    player()->SaveEverLoginedServerID(99);
    const std::size_t sent = http.requests.size();
    bulletin()->RequestBulletin();
    EXPECT_EQ(http.requests.size(), sent);
}

}  // namespace
}  // namespace webtest
