// The official tips: the document, the cache file written through a temporary file and
// read back at the next start, short and failed answers, and the tip by index.
#include <filesystem>

#include "WebServicesFixture.h"

namespace webtest {
namespace {

// Every test starts with a loaded address table and an empty request log. The tips come from the
// shared CVXOfficialTips, which the base fixture purges after each test, so no tips carry over
// from one test to the next.
class OfficialTipsTest : public WebServicesFixture {
protected:
    static constexpr const char* kGuide = "http://web.test/guide";

    void SetUp() override {
        WebServicesFixture::SetUp();
        // Guide is position 5 of the address table, so five other texts have to come before
        // kGuide. The table must be in place before InitTipsFromLocal, because the tips are
        // requested from that address.
        loadPlatformInfo(urlDocument({"a", "-", "d", "h", "f", kGuide}));
        http.requests.clear();
    }
    CVXOfficialTips* tips() { return CVXOfficialTips::sharedTips(); }
    std::string cacheFile() { return readDisk(writableDir + "tips.xml"); }
    // Adds 1 for each logged request whose address is exactly kGuide. The count runs on through a
    // test, so a second InitTipsFromLocal brings it to 2.
    int guideRequests() const {
        int count = 0;
        for (const auto& request : http.requests) count += request.url == kGuide;
        return count;
    }
    std::vector<std::string> allTips() {
        std::vector<std::string> all;
        for (int i = 0; i < tips()->getTipsCount(); ++i) all.push_back(tips()->GetTipByIndex(i));
        return all;
    }
};

TEST_F(OfficialTipsTest, WithoutACacheTheTipsAreRequestedAndCached) {
    http.on(kGuide, {true, 200, fixture("tips.xml")});
    tips()->InitTipsFromLocal();
    EXPECT_EQ(guideRequests(), 1);
    EXPECT_EQ(tips()->getTipsCount(), 0) << "the answer waits for the next frame";
    frames.step(0.25);
    // In document order, in the game's encoding; an empty Tip is no tip.
    EXPECT_EQ(allTips(), (std::vector<std::string>{"Strengthen your cards before the arena.", "\xBF\xA8\xC5\xC6",
                                                   "Friends send stamina & mail."}));
    EXPECT_EQ(tips()->getVersion(), "12");
    // The cache holds the answer byte for byte, not a document rebuilt from the tips.
    EXPECT_EQ(cacheFile(), fixture("tips.xml"));
    EXPECT_FALSE(std::filesystem::exists(writableDir + "tips.xml.tmp"));
}

TEST_F(OfficialTipsTest, TheCacheIsShownAtOnceAndTheServerAskedForFreshTips) {
    writeFile("writable/tips.xml", "<Tips><Version>3</Version><Tip>cached tip</Tip></Tips>");
    // The request goes out but stays unanswered until releaseAll, so the checks that follow see
    // the cached tips alone.
    http.hold();
    tips()->InitTipsFromLocal();
    EXPECT_EQ(allTips(), std::vector<std::string>{"cached tip"});
    EXPECT_EQ(tips()->getVersion(), "3");
    EXPECT_EQ(guideRequests(), 1);

    // The fresh answer replaces the tips and the cache.
    const std::string fresh = "<Tips><Version>4</Version><Tip>fresh one</Tip><Tip>fresh two</Tip></Tips>";
    // The answer is registered after the request was sent and still applies, because the held
    // request is answered only at releaseAll.
    http.on(kGuide, {true, 200, fresh});
    http.releaseAll();
    frames.step(0.25);
    EXPECT_EQ(allTips(), (std::vector<std::string>{"fresh one", "fresh two"}));
    EXPECT_EQ(cacheFile(), fresh);
}

TEST_F(OfficialTipsTest, ShortFailedAndMalformedAnswersKeepTheTipsAndTheCache) {
    const std::string cached = "<Tips><Version>3</Version><Tip>cached tip</Tip></Tips>";
    writeFile("writable/tips.xml", cached);
    const std::string shortAnswer = "<T><Tip>x</Tip></T><!--31b-->..";
    // One byte under the 32-byte limit. The assertion stops an edit of the literal from silently
    // turning this into a different case.
    ASSERT_EQ(shortAnswer.size(), 31u);
    // The cases are too short, empty, a failed transfer, an error status and a cut-off document.
    // The 404 page has 42 bytes and the cut-off document 38, so length alone rejects neither. In
    // the last one the complete tip "half" must not replace the cached tip.
    for (const eng::testing::FakeHttpTransport::Answer& answer :
         {eng::testing::FakeHttpTransport::Answer{true, 200, shortAnswer},
          eng::testing::FakeHttpTransport::Answer{true, 200, ""},
          eng::testing::FakeHttpTransport::Answer{false, 0, ""},
          eng::testing::FakeHttpTransport::Answer{true, 404, "<html><body><p>Not Found</p></body></html>"},
          eng::testing::FakeHttpTransport::Answer{true, 200, "<Tips><Tip>half</Tip><Tip>cut off here"}}) {
        http.on(kGuide, answer);
        tips()->InitTipsFromLocal();
        frames.step(0.25);
        EXPECT_EQ(allTips(), std::vector<std::string>{"cached tip"}) << answer.body;
        EXPECT_EQ(cacheFile(), cached) << answer.body;
    }
}

TEST_F(OfficialTipsTest, AnUnusableCacheStillLeadsToARequest) {
    http.hold();
    writeFile("writable/tips.xml", "<Tips/>");  // under 32 bytes
    tips()->InitTipsFromLocal();
    EXPECT_EQ(guideRequests(), 1);
    // At 36 bytes this passes the length limit, so it is the broken markup that makes the cache
    // unusable.
    writeFile("writable/tips.xml", "<Tips><Tip>broken cache, cut off <Ti");
    tips()->InitTipsFromLocal();
    EXPECT_EQ(guideRequests(), 2);
    EXPECT_EQ(tips()->getTipsCount(), 0);
}

TEST_F(OfficialTipsTest, ATipByIndexWrapsAround) {
    EXPECT_EQ(tips()->GetTipByIndex(0), "") << "no tips";
    ASSERT_TRUE(tips()->initOfficialWithData("<Tips><Tip>t0</Tip><Tip>t1</Tip><Tip>t2</Tip></Tips>", false));
    struct Case {
        int index;
        const char* tip;
    };
    // The index is taken modulo the count of three: 3 gives 0 and 7 gives 1. A negative index does
    // not wrap but gives an empty text.
    for (const Case& c : {Case{0, "t0"}, Case{2, "t2"}, Case{3, "t0"}, Case{7, "t1"}, Case{-1, ""}})
        EXPECT_EQ(tips()->GetTipByIndex(c.index), c.tip) << c.index;
    tips()->clearCachedData();
    EXPECT_EQ(tips()->getVersion(), "0");
    EXPECT_EQ(tips()->GetTipByIndex(0), "");
}

TEST_F(OfficialTipsTest, ACacheThatCannotBeWrittenIsSkipped) {
    // The finished temporary file cannot take the place of a directory, so saving fails and the
    // temporary file has to be removed again.
    std::filesystem::create_directory(writableDir + "tips.xml");  // a directory in the file's place
    EXPECT_FALSE(tips()->saveTipsToFile(fixture("tips.xml")));
    EXPECT_TRUE(logs.contains("CVXOfficialTips: cannot write"));
    EXPECT_FALSE(std::filesystem::exists(writableDir + "tips.xml.tmp"));
}

}  // namespace
}  // namespace webtest
