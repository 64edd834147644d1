// The resource downloader against a real resource server on loopback: the version check,
// the manifest compare, seven files five at once, retries and the failure they end in,
// answers that break off, stall or carry other bytes than the manifest says, the names a
// manifest may not take, the files used at once, and an outdated patch dropped at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DownloadFixture.h"
#include "engine/res/FileUtils.h"
#include "res/DownloadedFiles.h"
#include "res/ResPathManager.h"
#include "res/ThreadPool.h"

namespace {

using downloadtest::Row;
using downloadtest::rowFor;

class ResDownloaderTest : public downloadtest::DownloadFixture {};

// runDownload looks at the state after each frame and notes it only when it changes, so a step
// lasting many frames appears once and whole paths can be compared for equality.
const std::vector<int> kVersionOnly{ResDownloadState_Version, ResDownloadState_Done};
const std::vector<int> kUpToManifest{ResDownloadState_Version, ResDownloadState_Config, ResDownloadState_Done};
const std::vector<int> kAllSteps{ResDownloadState_Version, ResDownloadState_Config, ResDownloadState_Files,
                                 ResDownloadState_Done};

TEST_F(ResDownloaderTest, EqualVersionsEndWithoutTheManifest) {
    package("12", {});
    // The trailing newline must not make this differ from the packaged "12".
    serveRelease("12\n", {});
    startServer();
    startDownload();
    // Both versions are known before the first frame runs, since Init reads them locally; a patch
    // version of 0 stands for no patch.
    EXPECT_EQ(downloader()->GetPackageVersion(), 12);
    EXPECT_EQ(downloader()->GetPatchVersion(), 0);
    ASSERT_TRUE(runDownload());
    EXPECT_EQ(states, kVersionOnly);
    EXPECT_EQ(requestsFor("version.txt"), 1);
    EXPECT_EQ(requestsFor("ResConfig.tab"), 0);
    EXPECT_FALSE(inDownloadDirectory("version.txt"));
}

// Version 13 against 12 leads on to the manifest, but equal rows leave nothing to fetch. Neither
// file is written then, so the patch version stays 0.
TEST_F(ResDownloaderTest, EqualManifestsWriteNothing) {
    const std::vector<Row> rows{{"a.png", "stamp", 3, ""}, {"b.tab", "other", 7, "tables/"}};
    package("12", rows);
    serveRelease("13", rows);
    startServer();
    startDownload();
    ASSERT_TRUE(runDownload());
    EXPECT_EQ(states, kUpToManifest);
    EXPECT_FALSE(inDownloadDirectory("version.txt"));
    EXPECT_FALSE(inDownloadDirectory("ResConfig.tab"));
    EXPECT_EQ(downloader()->GetPatchVersion(), 0);
}

TEST_F(ResDownloaderTest, SevenChangedFilesFiveAtOnceThenTheManifestAndVersion) {
    // Changed: a new file, a new number stamp, a new text stamp; unchanged: one row.
    std::vector<Row> local{{"same.png", "", 0, ""}, {"f1.png", "", 1, ""}, {"f2.png", "old", 0, ""}};
    std::vector<Row> rows;
    std::string rules;
    for (int i = 0; i < 7; ++i) {
        const std::string name = "f" + std::to_string(i) + ".png";
        // The server directory is part of the request path only: f3.png is asked for as
        // pictures/f3.png but lands in the download directory as plain f3.png.
        const std::string directory = i % 2 ? "pictures/" : "";
        const std::string bytes = "picture " + std::to_string(i) + std::string(size_t(i) * 1000, 'x');
        serve(directory + name, bytes);
        rows.push_back(rowFor(name, bytes, directory));
        // Holding each answer for 0.4 seconds makes the requests overlap. On loopback an instant
        // answer could end before the fifth request begins, and the count of five at once would
        // not be reliable.
        rules += directory + name + " slow 0.4\n";
    }
    Row same = rowFor("same.png", "unchanged");
    local[0] = same;
    serve("same.png", "unchanged");
    rows.push_back(same);
    package("12", local);
    serveRelease("13\n", rows);
    setRules(rules);
    startServer();
    startDownload();

    ASSERT_TRUE(runDownload());
    EXPECT_EQ(states, kAllSteps);
    // Five of the seven run together and the last two wait for a free place, so the server's peak
    // equals the number of pool threads.
    EXPECT_EQ(mostAtOnce(), 5);
    EXPECT_EQ(CThreadPool::shared()->GetThreadNum(), 5);
    EXPECT_EQ(requestsFor("same.png"), 0);
    for (int i = 0; i < 7; ++i) {
        const std::string name = "f" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        EXPECT_EQ(requestsFor((i % 2 ? "pictures/" : "") + name), 1);
        EXPECT_EQ(downloaded(name), "picture " + std::to_string(i) + std::string(size_t(i) * 1000, 'x'));
        // Registered: the file loader reads it from the download directory now.
        EXPECT_EQ(CCResPathManager::sharedManager()->GetResPath(name.c_str()), writableDir);
    }
    // The version file is kept byte for byte, newline included.
    EXPECT_EQ(downloaded("version.txt"), "13\n");
    EXPECT_EQ(downloaded("ResConfig.tab"), downloadtest::manifestText(rows));
    // ndrcf.txt is there only while a download is unfinished: it is gone after success, but stays
    // behind in the 404 test below.
    EXPECT_FALSE(inDownloadDirectory("ndrcf.txt"));
    EXPECT_TRUE(temporaries().empty());
    EXPECT_FALSE(cc::DownloadedScriptsAllowed());  // plain http
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(eng::FileUtils::shared()->readFile("f3.png", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), downloaded("f3.png"));
    // The downloaded manifest is the local one now: a new start finds nothing changed.
    const LoadTable::Row* row = CCResPathManager::sharedManager()->GetResConfigByName("f6.png");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->GetString(kResConfigTextStampColumn), rows[6].textStamp.c_str());

    // A second Init reads the patch version written; the same server then has nothing new.
    downloader()->Stop();
    downloader()->Init(baseAddress.c_str());
    EXPECT_EQ(downloader()->GetPatchVersion(), 13);
    downloader()->Start();
    ASSERT_TRUE(runDownload());
    EXPECT_EQ(states, kVersionOnly);
}

TEST_F(ResDownloaderTest, ProgressCountsRiseToTheTotalWhileFilesDownload) {
    std::vector<Row> rows;
    std::string rules;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        serve(name, name);
        rows.push_back(rowFor(name, name));
        // Delays of 0.2, 0.4 and 0.6 seconds let the files finish one at a time, so each count
        // lasts long enough for some frame to see it.
        rules += name + " slow " + std::to_string(0.2 * (i + 1)) + "\n";
    }
    package("", {});
    serveRelease("2", rows);
    setRules(rules);
    startServer();
    startDownload();
    std::vector<std::string> seen;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // runDownload notes states but no counts, so this test steps the frames itself, with its own
    // deadline.
    while (downloader()->GetState() != ResDownloadState_Done && std::chrono::steady_clock::now() < deadline) {
        frames.step();
        if (downloader()->GetState() == ResDownloadState_Files) {
            const std::string count = std::to_string(downloader()->GetDownloadResFinishNum()) + "/" +
                                      std::to_string(downloader()->GetDownloadResTotalNum());
            if (seen.empty() || seen.back() != count) seen.push_back(count);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Seeing "3/3" needs at least one frame in which all files are finished and the state is still
    // Files, so the move to Done must not come in the same frame as the last count.
    EXPECT_EQ(seen, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));
}

TEST_F(ResDownloaderTest, A404IsTriedFiveTimesThenTheDownloadHasFailed) {
    package("1", {{"old.png", "x", 1, ""}});
    serve("version.txt", "2");
    // The manifest names gone.png but the folder does not hold it, which is what makes the server
    // answer 404.
    serve("ResConfig.tab", downloadtest::manifestText({{"gone.png", "y", 1, ""}}));
    startServer();
    startDownload();
    EXPECT_FALSE(runDownload());
    EXPECT_TRUE(downloader()->IsDownloadFailed());
    // Failure is a flag beside the state, not a state of its own: the downloader stays in the step
    // that failed, and Start can resume there.
    EXPECT_EQ(downloader()->GetState(), ResDownloadState_Files);
    // The limit of five counts the first try too, so there are four retries.
    EXPECT_EQ(requestsFor("gone.png"), 5);
    EXPECT_TRUE(logs.contains("resource downloader: gone.png failed (HTTP status 404), attempt 5 of 5"));
    // The version and the manifest are written only after all files have arrived. A failed
    // download therefore never passes for an installed patch.
    EXPECT_FALSE(inDownloadDirectory("version.txt"));
    EXPECT_FALSE(inDownloadDirectory("ResConfig.tab"));
    EXPECT_TRUE(inDownloadDirectory("ndrcf.txt"));

    // Frames later nothing more is tried; Start tries the waiting request again.
    frames.run(20);
    EXPECT_EQ(requestsFor("gone.png"), 5);
    serve("gone.png", "here now");
    downloader()->Start();
    EXPECT_FALSE(downloader()->IsDownloadFailed());
    ASSERT_TRUE(runDownload());
    // Five failed attempts and one that succeeds at once make six.
    EXPECT_EQ(requestsFor("gone.png"), 6);
    EXPECT_EQ(downloaded("gone.png"), "here now");
    EXPECT_EQ(downloaded("version.txt"), "2");
}

TEST_F(ResDownloaderTest, BrokenAnswersFailTheRequestAndLeaveNoFile) {
    struct Case {
        const char* rule;
        const char* log;
    };
    // In libcurl, 28 is an operation that timed out and 18 a transfer shorter than announced. The
    // corrupt answer is a complete transfer to libcurl, so only the digest comparison can catch
    // it.
    const Case cases[] = {
        {"stall", "error 28"},     // the total time-out
        {"short", "error 18"},     // the body broke off
        {"corrupt", "the bytes do not match the manifest's digest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Emptying the folder drops the rules and files of the round before, so each case meets
        // only its own rule.
        std::filesystem::remove_all(serverRoot);
        std::filesystem::create_directories(serverRoot);
        serve("big.png", std::string(100000, 'p'));
        serveRelease("2", {rowFor("big.png", std::string(100000, 'p'))});
        setRules(std::string("big.png ") + c.rule + "\n");
        logs.clear();
        package("1", {});
        startServer();
        // Short time-outs matter for the stall case, where all five attempts have to run out
        // before the 30 seconds that runDownload allows.
        downloader()->SetRequestTimeOut(1, 1);
        downloader()->Init(baseAddress.c_str());
        downloader()->Start();
        EXPECT_FALSE(runDownload());
        // runDownload also returns false at its own deadline; the five requests show that the
        // attempts were really used up.
        EXPECT_EQ(requestsFor("big.png"), 5);
        EXPECT_TRUE(logs.contains(c.log));
        EXPECT_FALSE(inDownloadDirectory("big.png"));
        EXPECT_FALSE(inDownloadDirectory("version.txt"));
        EXPECT_TRUE(temporaries().empty());
        downloader()->Stop();
        server.reset();
    }
}

TEST_F(ResDownloaderTest, SlowAnswersAndEmptyFilesStillArrive) {
    serve("slow.png", "slowly");
    serve("empty.png", "");
    serveRelease("2", {rowFor("slow.png", "slowly"), rowFor("empty.png", "")});
    // A delay of 1.5 seconds lies below both time-outs set by startDownload, 2 and 3, so a slow
    // answer is not mistaken for a stalled one.
    setRules("slow.png slow 1.5\n");
    package("1", {});
    startServer();
    startDownload();
    ASSERT_TRUE(runDownload());
    EXPECT_EQ(downloaded("slow.png"), "slowly");
    // Existence is checked on its own, because empty content alone would not prove that the file
    // was written.
    EXPECT_TRUE(inDownloadDirectory("empty.png"));
    EXPECT_EQ(downloaded("empty.png"), "");
}

TEST_F(ResDownloaderTest, AVersionOrManifestThatIsNotOneFailsLikeAnyOtherAnswer) {
    serve("version.txt", "thirteen");
    package("1", {});
    startServer();
    startDownload();
    EXPECT_FALSE(runDownload());
    // An answer that arrives intact but does not parse uses up attempts just as a network error
    // does.
    EXPECT_EQ(requestsFor("version.txt"), 5);
    EXPECT_TRUE(logs.contains("version.txt failed (the answer is not a version number)"));

    // A version answer longer than any version is refused before it is read.
    serve("version.txt", std::string(1000, '1'));
    downloader()->Start();
    EXPECT_FALSE(runDownload());
    // The server kept running, so its count goes on: five earlier requests and five after the new
    // Start. A thousand digits would pass as a number, so only the size limit, libcurl's error 63,
    // can refuse them.
    EXPECT_EQ(requestsFor("version.txt"), 10);
    EXPECT_TRUE(logs.contains("version.txt failed (error 63"));
}

TEST_F(ResDownloaderTest, RowsNamingTheClientsOwnFilesAreRefused) {
    const char* owned[] = {"data.dat", "0flag.txt", "tips.xml", "ndrcf.txt", "version.txt", "ResConfig.tab",
                           "UserDefault.xml", "0123456789abcdef0123456789ABCDEF", "a..b.png", "x.png.tmp",
                           "y.part", "z.png.tmp-abcdef"};
    std::vector<Row> rows;
    for (const char* name : owned) {
        serve(name, "hostile");
        // Each name is really served, with a matching digest, so the name itself is the only
        // reason to refuse the row.
        rows.push_back(rowFor(name, "hostile"));
    }
    rows.push_back({"climb.png", "", 0, "../"});
    rows.push_back({"rooted.png", "", 0, "/etc/"});
    rows.push_back({"", "", 0, ""});
    rows.push_back(rowFor("good.png", "good"));
    rows.push_back(rowFor("good.png", "good"));  // the same name again
    serve("good.png", "good");
    std::ofstream(writableDir + "tips.xml") << "the player's tips";
    package("1", {});
    // This has to follow the loop above, because it replaces the "hostile" version.txt and
    // ResConfig.tab with valid ones.
    serveRelease("2", rows);
    startServer();
    startDownload();
    // Refused rows are skipped and do not fail the download; good.png still arrives.
    ASSERT_TRUE(runDownload());
    EXPECT_EQ(downloaded("good.png"), "good");
    EXPECT_EQ(requestsFor("good.png"), 1);
    for (const char* name : owned) {
        SCOPED_TRACE(name);
        // The version and the manifest are asked for once, by their own steps.
        const bool ownStep = std::string(name) == "version.txt" || std::string(name) == "ResConfig.tab";
        EXPECT_EQ(requestsFor(name), ownStep ? 1 : 0);
        EXPECT_TRUE(logs.contains(std::string("names ") + name + " (")) << name;
    }
    EXPECT_EQ(downloaded("tips.xml"), "the player's tips");
    EXPECT_EQ(downloaded("version.txt"), "2");
    // Exactly two rows are refused for their directory: "../", which climbs out, and "/etc/",
    // which starts at the root.
    EXPECT_EQ(std::count_if(logs.lines.begin(), logs.lines.end(),
                            [](const std::string& line) { return line.find("outside the base address") != std::string::npos; }),
              2);
    EXPECT_TRUE(logs.contains("names good.png again; skipped"));
}

TEST_F(ResDownloaderTest, WithoutAResourceServerTheDownloadIsDoneAtOnce) {
    downloader()->Init("");
    downloader()->Start();
    ASSERT_TRUE(runDownload());
    EXPECT_EQ(states, std::vector<int>{ResDownloadState_Done});
    // With nothing to fetch, the pool starts no threads.
    EXPECT_EQ(CThreadPool::shared()->GetThreadNum(), 0);
    EXPECT_TRUE(logs.contains("no resource server is set"));
}

TEST_F(ResDownloaderTest, APatchOlderThanThePackageIsRemovedAtInit) {
    package("12", {});
    std::ofstream(writableDir + "version.txt") << "5\n";
    std::ofstream(writableDir + "ResConfig.tab") << downloadtest::manifestText({{"old.png", "", 1, ""}});
    std::ofstream(writableDir + "old.png") << "old";
    // old.png is named both here and in the old manifest, while keep.txt is named in neither,
    // which is why it survives the clean-up.
    std::ofstream(writableDir + "ndrcf.txt") << "old.png\n";
    std::ofstream(writableDir + "keep.txt") << "not downloaded";
    std::ofstream(writableDir + "half.png.tmp-a1B2c3") << "half";
    // Set to true beforehand, so that finding it false afterwards proves Init withdrew the
    // permission together with the patch.
    cc::SetDownloadedScriptsAllowed(true);
    // Start is not called, so the address only has to be non-empty: dropping the patch is local
    // work that needs no answer from a server.
    downloader()->Init("http://127.0.0.1:1/");
    EXPECT_EQ(downloader()->GetPatchVersion(), 0);
    for (const char* gone : {"version.txt", "ResConfig.tab", "old.png", "ndrcf.txt", "half.png.tmp-a1B2c3"})
        EXPECT_FALSE(inDownloadDirectory(gone)) << gone;
    EXPECT_TRUE(inDownloadDirectory("keep.txt"));
    EXPECT_FALSE(cc::DownloadedScriptsAllowed());

    // A patch as new as the package stays.
    std::ofstream(writableDir + "version.txt") << "12";
    downloader()->Init("http://127.0.0.1:1/");
    // Only a strictly older patch is dropped: 5 against 12 goes, 12 against 12 stays.
    EXPECT_EQ(downloader()->GetPatchVersion(), 12);
    EXPECT_TRUE(inDownloadDirectory("version.txt"));
}

}  // namespace
