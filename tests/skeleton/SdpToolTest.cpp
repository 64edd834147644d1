// cardcore-sdp run as a program: the pose of a fixture against values worked out by hand,
// the info object, convert, and the exit statuses with their one-line errors.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <sstream>

#include "SkeletonTestSupport.h"
#include "tests/support/ToolRun.h"

namespace {

using namespace skeletontest;

// Root "root" (tag 1): key frames at 0 (x 0, y 10) and 10 (x 100, y 30, rotation 90, scale x 2,
// colour (0, 100, 255), opacity 55, hidden); pictures a.png from 0, b.png from 8. Its child
// "手" (tag 2): one key frame at 5 with only x 7. "empty" (tag 3): no key frames, no pictures.
const std::string kFixture = sdpXml(
    nodeXml(1, "root") + nodeXml(2, "\xE6\x89\x8B", 1) + nodeXml(3, "empty"),
    nodeDataXml(1,
                "<FrameData Frame=\"0\" PosX=\"0\" PosY=\"10\" ScaleX=\"1\" ScaleY=\"1\"/>"
                "<FrameData Frame=\"10\" PosX=\"100\" PosY=\"30\" Rot=\"90\" ScaleX=\"2\" ScaleY=\"1\" "
                "Color=\"r=0; g=100; b=255\" Opacity=\"55\" Visible=\"0\"/>") +
        nodeDataXml(2, "<FrameData Frame=\"5\" PosX=\"7\"/>"),
    picturesXml(1, pictureXml(0, "a.png") + pictureXml(8, "b.png")), "TotalFrame=\"20\" Rate=\"10\"");

// Each test starts the tool as a separate process and judges it by exit status, standard output
// and standard error. The files it reads and writes live in one temporary folder that is made
// before and deleted after every test.
class SdpToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = (std::filesystem::temp_directory_path() / ("cardcore-sdp-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        fixture = write("pose.sdp", kFixture);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        // Binary mode writes the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before the tool opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testsupport::ToolRun run(const std::vector<std::string>& args) {
        // The last argument lies under dir, so whatever is left there goes with TearDown.
        return testsupport::runTool(CARDCORE_SDP_TOOL, args, dir + "/run");
    }
    // Parses every output line as a JSON document of its own. A line that does not parse fails the
    // test but still adds a value, so the result has one entry per line.
    static std::vector<Json::Value> lines(const std::string& out) {
        std::vector<Json::Value> parsed;
        std::istringstream in(out);
        std::string line;
        Json::CharReaderBuilder builder;
        while (std::getline(in, line)) {
            Json::Value value;
            std::string errors;
            std::istringstream text(line);
            EXPECT_TRUE(Json::parseFromStream(builder, text, &value, &errors)) << line << errors;
            parsed.push_back(value);
        }
        return parsed;
    }

    // The path of pose.sdp, not its text.
    std::string dir, fixture;
};

TEST_F(SdpToolTest, PoseGivesTheInterpolatedValuesOfEveryNodeInDrawOrder) {
    const testsupport::ToolRun result = run({"pose", fixture, "--frame", "2.5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<Json::Value> nodes = lines(result.out);
    // Asserted, because the entries are indexed below.
    ASSERT_EQ(nodes.size(), 3u);
    // Frame 2.5 is a quarter of the way from 0 to 10: x 25, y 15, rotation 22.5, scale x 1.25;
    // colour 255 + (0 − 255)/4 = 191.25 → 191, 255 − 155/4 = 216.25 → 216, 255; opacity
    // 255 − 200/4 = 205; visible from frame 0.
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "{\"tag\":1,\"parent\":-1,\"name\":\"root\",\"x\":25,\"y\":15,\"rotation\":22.5,\"scale_x\":1.25,"
              "\"scale_y\":1,\"skew_x\":0,\"skew_y\":0,\"r\":191,\"g\":216,\"b\":255,\"opacity\":205,\"visible\":true,"
              "\"picture\":\"a.png\"}");
    // Before its only key frame the child takes it: x 7 and, as the file gives no more, scale 0.
    EXPECT_EQ(nodes[1]["name"].asString(), "\xE6\x89\x8B") << "printed in UTF-8";
    // The parent is given as a tag, here that of "root".
    EXPECT_EQ(nodes[1]["parent"].asInt(), 1);
    EXPECT_EQ(nodes[1]["x"].asFloat(), 7);
    EXPECT_EQ(nodes[1]["scale_x"].asFloat(), 0);
    // Opacity is missing from the file too, but reads as 255, whereas the missing scale reads as
    // 0.
    EXPECT_EQ(nodes[1]["opacity"].asInt(), 255);
    EXPECT_TRUE(nodes[1]["picture"].isNull());
    // No key frames: the defaults.
    EXPECT_EQ(result.out.substr(result.out.rfind('{')),
              "{\"tag\":3,\"parent\":-1,\"name\":\"empty\",\"x\":0,\"y\":0,\"rotation\":0,\"scale_x\":1,\"scale_y\":1,"
              "\"skew_x\":0,\"skew_y\":0,\"r\":255,\"g\":255,\"b\":255,\"opacity\":255,\"visible\":true,"
              "\"picture\":null}\n");
}

TEST_F(SdpToolTest, PoseAtOtherFrames) {
    struct Case {
        const char* frame;
        float x;
        int opacity;
        bool visible;
        const char* picture;
    };
    // At frame 8, t is 0.8: x is 80 and opacity 255 − 160 = 95. The root is still visible, since
    // the hidden state starts at 10. The picture changes at 8 exactly, so 7.99 still shows a.png.
    for (const Case& c : {Case{"-1", 0, 255, true, "a.png"}, Case{"8", 80, 95, true, "b.png"},
                          Case{"12", 100, 55, false, "b.png"}, Case{"7.99", 79.9f, 95, true, "a.png"}}) {
        // The skin "pose" is the one that info lists for the root.
        const testsupport::ToolRun result = run({"pose", fixture, "--frame", c.frame, "--skin", "pose"});
        ASSERT_EQ(result.status, 0) << result.err;
        const Json::Value root = lines(result.out).at(0);
        EXPECT_NEAR(root["x"].asFloat(), c.x, 1e-4) << c.frame;
        // 7.99 has no exact binary form, so its opacity, 95.2 before truncation, may be off by
        // one; the other frames must match exactly. Wrapping the literal in a string makes this
        // compare text, not pointers.
        EXPECT_NEAR(root["opacity"].asInt(), c.opacity, c.frame == std::string("7.99") ? 1 : 0) << c.frame;
        EXPECT_EQ(root["visible"].asBool(), c.visible) << c.frame;
        EXPECT_EQ(root["picture"].asString(), c.picture) << c.frame;
    }
}

TEST_F(SdpToolTest, InfoDescribesTheSkeleton) {
    const testsupport::ToolRun result = run({"info", fixture});
    ASSERT_EQ(result.status, 0) << result.err;
    // Comparing the raw text also fixes the order of the keys. Each skin maps to its number of
    // picture changes, 2 for the root with a.png and b.png, and a node without pictures gets an
    // empty object.
    EXPECT_EQ(result.out,
              "{\"name\":\"pose\",\"total_frames\":20,\"frame_rate\":10,\"nodes\":["
              "{\"tag\":1,\"parent\":-1,\"name\":\"root\",\"anchor\":{\"x\":0,\"y\":0},\"key_frames\":2,"
              "\"skins\":{\"pose\":2}},"
              "{\"tag\":2,\"parent\":1,\"name\":\"\xE6\x89\x8B\",\"anchor\":{\"x\":0,\"y\":0},\"key_frames\":1,"
              "\"skins\":{}},"
              "{\"tag\":3,\"parent\":-1,\"name\":\"empty\",\"anchor\":{\"x\":0,\"y\":0},\"key_frames\":0,"
              "\"skins\":{}}]}\n");
}

TEST_F(SdpToolTest, ConvertWritesTheFileInTheWritersLayout) {
    // The fixture's layout need not be the writer's, so the byte comparison is between the first
    // and second conversion: output read back in must be written out unchanged.
    const std::string once = dir + "/once.sdp", twice = dir + "/twice.sdp";
    ASSERT_EQ(run({"convert", fixture, once}).status, 0);
    const testsupport::ToolRun again = run({"convert", once, twice});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(testsupport::readWholeFile(once), testsupport::readWholeFile(twice));
    EXPECT_NE(testsupport::readWholeFile(once).find("<FrameData Frame=\"8\" Name=\"b.png\"/>"), std::string::npos);
    // The conversion must not alter the animation either, so the pose is the same from both files.
    EXPECT_EQ(run({"pose", once, "--frame", "2.5"}).out, run({"pose", fixture, "--frame", "2.5"}).out);

    // The tool does not create missing folders; a target it cannot open ends with status 1, as
    // unreadable input does.
    const testsupport::ToolRun blocked = run({"convert", fixture, dir + "/no/such/folder/out.sdp"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, "cardcore-sdp: " + dir + "/no/such/folder/out.sdp: cannot be written\n");
}

TEST_F(SdpToolTest, AnUnreadableOrBrokenFileExitsOneWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string bad = write("bad.sdp", sdpXml(nodeXml(1, "a"), nodeDataXml(1, "<FrameData Frame=\"-2\"/>")));
    // Half of the XML, so the text breaks off before its elements are closed.
    const std::string cut = write("cut.sdp", kFixture.substr(0, kFixture.size() / 2));
    const std::string missing = dir + "/missing.sdp";
    // The last two errors are given only up to the point where the line number or the reason would
    // follow.
    const Case cases[] = {
        {{"info", missing}, "cardcore-sdp: " + missing + ": cannot be read (No such file or directory)\n"},
        {{"pose", bad, "--frame", "0"},
         "cardcore-sdp: " + bad + ": line 2: FrameData: Frame \"-2\" is not a frame number (0 to 4294967295)\n"},
        {{"convert", cut, dir + "/out.sdp"}, "cardcore-sdp: " + cut + ": line "},
        {{"info", dir}, "cardcore-sdp: " + dir + ": "},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun result = run(c.args);
        EXPECT_EQ(result.status, 1) << c.args[1];
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The cut file must be rejected before the output is opened, so that a failed convert leaves
    // no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.sdp"));
}

TEST_F(SdpToolTest, BadArgumentsExitTwo) {
    // Status 2 is for the command line, as against 1 for files. "nan" is refused although number
    // parsers commonly accept it, a repeated --frame is an error rather than the last one winning,
    // and a skin the file does not have counts as a bad argument.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"show", fixture},
        {"info"},
        {"info", fixture, fixture},
        {"pose", fixture},
        {"pose", fixture, "--frame"},
        {"pose", fixture, "--frame", "x"},
        {"pose", fixture, "--frame", "nan"},
        {"pose", fixture, "--frame", "1", "--frame", "2"},
        {"pose", fixture, "--frame", "1", "--skin", "night"},
        {"pose", fixture, "--frame", "1", "--verbose"},
        {"pose", "--frame", "1"},
        {"convert", fixture},
    };
    for (const std::vector<std::string>& args : cases) {
        const testsupport::ToolRun result = run(args);
        // The first case has no arguments, so args[0] must not be read for it.
        EXPECT_EQ(result.status, 2) << (args.empty() ? "(none)" : args[0]) << " " << result.err;
        EXPECT_EQ(result.err.rfind("cardcore-sdp: ", 0), 0u) << result.err;
        // The usage text comes along with the error here, unlike the single line for a bad file.
        EXPECT_NE(result.err.find("usage: cardcore-sdp"), std::string::npos);
    }
    // Help that was asked for is a success: it goes to standard output and starts directly with
    // the usage.
    const testsupport::ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: cardcore-sdp info FILE.sdp\n", 0), 0u);
}

}  // namespace
