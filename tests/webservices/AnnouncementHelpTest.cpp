// The announcement (its address, title, date and content lines, the plain message text) and
// the help pages (pages added to those held, entry 0 never handed out, the two events).
#include "WebServicesFixture.h"

namespace webtest {
namespace {

class AnnouncementTest : public WebServicesFixture {
protected:
    // Stands fourth in the address list loaded by SetUp, while the announcement's address stands
    // first. HelpTest inherits both.
    static constexpr const char* kHelp = "http://web.test/help";

    void SetUp() override {
        WebServicesFixture::SetUp();
        // The address is written with &amp; because it sits inside an XML document; the request
        // must go out with a plain & instead.
        loadPlatformInfo(urlDocument({"http://web.test/a.aspx?kind=1&amp;x=2", "-", "d", kHelp}));
        BasePlatform::sharedPlatform()->setPlatFormType(200100300);
        // Loading the platform information may leave events and requests behind. Both lists are
        // emptied so that a test sees just what it caused itself.
        takeEvents();
        http.requests.clear();
    }
    CVXAnnouncement* announcement() { return CVXAnnouncement::sharedAnnouncement(); }
    std::vector<std::string> entries() {
        std::vector<std::string> all;
        for (int i = 0; i < announcement()->getContentCount(); ++i) all.push_back(announcement()->getContentAtIndex(i));
        return all;
    }
    // Loads a document whose only element is the content.
    void loadContent(const std::string& content) {
        // Title and date are left out on purpose, so entries() holds nothing but the pieces of the
        // content.
        announcement()->initAnnouncementWithData("<A><AnnounceMentContent>" + content + "</AnnounceMentContent></A>");
    }
};

TEST_F(AnnouncementTest, TheRequestCarriesLanguageVersionMacGameAndChannel) {
    // The stored address already has a query, so the parameters are joined to it with & and not
    // with a second question mark. ChannelId is the platform type set in SetUp.
    const std::string expected = std::string("http://web.test/a.aspx?kind=1&x=2&language=chs&version=2.5.1.0&mac=") +
                                 kMac + "&GameId=50&ChannelId=200100300";
    http.on(expected, {true, 200, fixture("announcement.xml")});
    announcement()->requestAnnouncement();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, expected);
    // Sending does not deliver: the answer, and the event with it, arrives with the next frame
    // step.
    EXPECT_FALSE(announcement()->isSet());
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), Events{"GED_ANNOUCEMENT_REFRESHED"});
    EXPECT_TRUE(announcement()->isSet());
    EXPECT_EQ(announcement()->getType(), 3);
    EXPECT_EQ(announcement()->getDateText(), "2024-05-01 10:00");
    // The first title, then the content lines (an empty one between separators dropped).
    EXPECT_EQ(entries(), (std::vector<std::string>{"#cFFFF00Update 2.5", "New cards", "New #c00FF00arena", "See you"}));
    // The text is a newline followed by each entry and a newline, with the colour marks removed:
    // "#cFFFF00Update 2.5" becomes "Update 2.5". The entries themselves keep their marks.
    EXPECT_EQ(announcement()->getMessageText(), "\nUpdate 2.5\nNew cards\nNew arena\nSee you\n");
}

TEST_F(AnnouncementTest, ContentIsCutAtEveryBackslashN) {
    struct Case {
        const char* content;
        std::vector<std::string> entries;
    };
    // The separator is the two characters backslash and n; a real newline stays inside its entry.
    // An empty piece in front of a separator is dropped, but whatever follows the last one is kept
    // even if empty. So "a\n" in this notation gives "a" and "", and empty content gives one empty
    // entry, never none.
    const Case cases[] = {
        {"a\\nb\\n\\nc", {"a", "b", "c"}},
        {"a\\n", {"a", ""}},
        {"\\nfirst", {"first"}},
        {"one line", {"one line"}},
        {"", {""}},
        {"real\nnewline", {"real\nnewline"}},
    };
    for (const Case& c : cases) {
        loadContent(c.content);
        EXPECT_EQ(entries(), c.entries) << c.content;
    }
    EXPECT_EQ(announcement()->getContentAtIndex(-1), "");
    EXPECT_EQ(announcement()->getContentAtIndex(announcement()->getContentCount()), "");
}

TEST_F(AnnouncementTest, ColourMarksAreTakenOutOfTheMessageText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // A mark is #, one of the letters c, s or l, and six hexadecimal digits, eight characters in
    // all. Anything else stays as it is: "#c12345" is one digit short, G is not a hexadecimal
    // digit and x is not a mark letter.
    for (const Case& c : {Case{"no marks at all", "no marks at all"}, Case{"#cFF0000red", "red"},
                          Case{"a#c00FF00b#sFFFFFFc#l000000d", "abcd"}, Case{"#c12345", "#c12345"},
                          Case{"#cGG0000x", "#cGG0000x"}, Case{"#x123456 #1", "#x123456 #1"}})
        EXPECT_EQ(CVXAnnouncement::removeColorMarks(c.text), c.plain) << c.text;
}

TEST_F(AnnouncementTest, AnEmptyOrFailedAnswerStillSetsTheAnnouncement) {
    // Fills the announcement first, so that the empty values below prove the old content was
    // replaced.
    announcement()->initAnnouncementWithData(fixture("announcement.xml"));
    takeEvents();
    // A transfer that fails delivers an empty body, parsed like any other.
    announcement()->requestAnnouncement();
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), Events{"GED_ANNOUCEMENT_REFRESHED"});
    EXPECT_TRUE(announcement()->isSet());
    EXPECT_EQ(entries(), std::vector<std::string>{""});
    EXPECT_EQ(announcement()->getDateText(), "");
    // One newline opens the text and one follows the single empty entry.
    EXPECT_EQ(announcement()->getMessageText(), "\n\n");

    // A call without a response is different from an empty body: it is logged and raises no event.
    announcement()->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("CVXAnnouncement::onHttpPostCompleted Failed."));
    EXPECT_TRUE(takeEvents().empty());
}

class HelpTest : public AnnouncementTest {
protected:
    VXHelp* help() { return VXHelp::sharedInstance(); }
};

TEST_F(HelpTest, PagesAreAddedAndEntryZeroIsNeverHandedOut) {
    http.on(kHelp, {true, 200, fixture("help.xml")});
    help()->cRequestHelpInfo();
    EXPECT_EQ(help()->cGetHelpNum(), 0);
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_CLOSE RequestServerAddress", "GED_REQUEST_HELPINFO_SUCCEED"}));
    // The count includes entry 0, so three pages leave just 1 and 2 readable. Index 3 is one past
    // the end and gives an empty string, like 0 and -1.
    ASSERT_EQ(help()->cGetHelpNum(), 3);
    EXPECT_EQ(help()->cGetHelpTitleByIndex(1), "Cards");
    EXPECT_EQ(help()->cGetHelpContentByIndex(1), "Cards grow & evolve.");
    EXPECT_EQ(help()->cGetHelpTitleByIndex(2), "Arena");
    for (int index : {0, 3, -1}) {
        EXPECT_EQ(help()->cGetHelpTitleByIndex(index), "") << index;
        EXPECT_EQ(help()->cGetHelpContentByIndex(index), "") << index;
    }
    // A second answer adds its pages; a failed one adds none but still raises both events.
    help()->cRequestHelpInfo();
    frames.step(0.25);
    // The same three pages are appended to the three held. The first page of the second answer
    // lands at index 3, where it can be read, unlike the one at index 0.
    EXPECT_EQ(help()->cGetHelpNum(), 6);
    EXPECT_EQ(help()->cGetHelpTitleByIndex(3), "Overview");
    takeEvents();
    http.on(kHelp, {false, 0, ""});
    help()->cRequestHelpInfo();
    frames.step(0.25);
    EXPECT_EQ(takeEvents(), (Events{"GED_CONNECT_CLOSE RequestServerAddress", "GED_REQUEST_HELPINFO_SUCCEED"}));
    EXPECT_EQ(help()->cGetHelpNum(), 6);
}

TEST_F(HelpTest, WithOnePageNothingCanBeRead) {
    help()->initHelpInfoWithData("<Help><Item><title>only</title><content>page</content></Item></Help>");
    // The single page takes entry 0, so the count is 1 although no index returns any text. A
    // caller must start at 1 and stop below the count.
    EXPECT_EQ(help()->cGetHelpNum(), 1);
    for (int index : {0, 1}) {
        EXPECT_EQ(help()->cGetHelpTitleByIndex(index), "");
        EXPECT_EQ(help()->cGetHelpContentByIndex(index), "");
    }
    help()->onHttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("VXHelp::onHttpRequestCompleted Failed."));
}

}  // namespace
}  // namespace webtest
