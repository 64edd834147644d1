// cardcore-wire, run as a program: frames in, one JSON object per frame out, the way back,
// the exit statuses, and going on after a malformed frame.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Support.h"
#include "net/Frame.h"
#include "net/messages/Catalogue.h"
#include "net/messages/ValueWalk.h"

namespace {

using wiretest::Bytes;

// Runs the wire tool as a separate process and checks its exit status, standard output and error
// text. Tests build binary frames with frame() or write JSON lines by hand, pass them to
// Inspector::run, which feeds them through files in a temporary directory, and read the answer
// from a ToolRun. Status 0 stands for success, 1 for input with something wrong in it and 2 for
// bad arguments. Decoded output can be fed to the encode command, which the round-trip test uses.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
    // Parses on demand, because only decode prints JSON; encode's output is frames or hex and must
    // be read from out.
    std::vector<Json::Value> lines() const {
        std::vector<Json::Value> parsed;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) parsed.push_back(wiretest::parseJson(line));
        return parsed;
    }
};

class Inspector : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, not a pointer to a literal: mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/cardcore-wire-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // rmdir removes only an empty directory, so the files go first. A test that never ran the
        // tool has none, and the failed removal is ignored.
        for (const char* name : {"/in", "/out", "/err"}) std::remove((dir_ + name).c_str());
        rmdir(dir_.c_str());
    }

    ToolRun run(const std::string& arguments, const std::string& input) {
        // The temporary stream is destroyed at the end of this statement, so the input is flushed
        // and closed before the tool starts.
        std::ofstream(dir_ + "/in", std::ios::binary) << input;
        // The arguments are not quoted, so the shell splits them: "decode --hex --names" arrives
        // as three words. The redirections overwrite the files, so several runs in one test do not
        // mix.
        const std::string command = std::string(CARDCORE_WIRE_TOOL) + " " + arguments + " <" +
                                    dir_ + "/in >" + dir_ + "/out 2>" + dir_ + "/err";
        ToolRun result;
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code. A tool ended by a signal gives -1,
        // which matches no expected status.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = slurp(dir_ + "/out");
        result.err = slurp(dir_ + "/err");
        return result;
    }

    // Reads bytes unchanged, as encode's output is binary; a file that cannot be opened gives an
    // empty string.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;
};

// The header is three 32-bit words and the total counts them: a 5-byte payload gives 17. A total
// of zero or more overrides the computed one, which lets a test write a false length.
std::string frame(int id, const std::string& payload, int64_t total = -1) {
    Bytes bytes;
    bytes.u32(cc::kFrameVersion).u32(total >= 0 ? uint64_t(total) : payload.size() + 12).u32(uint32_t(id));
    return bytes.str() + payload;
}

TEST_F(Inspector, DecodesFramesOfBothDirectionsIntoLines) {
    const std::string input =
        frame(PktSC_AckLogin::kId, Bytes().i8(7).u32(0xABCD).str()) +
        frame(PktCS_ReqCardSale::kId, Bytes().u32(1).u32(2).u8(1).hex("0102030405060708").str());
    const ToolRun r = run("decode", input);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["id"].asInt(), 15);
    EXPECT_EQ(lines[0]["class"].asString(), "PktSC_AckLogin");
    EXPECT_EQ(lines[0]["total"].asInt(), 17);
    // Counts payload bytes only: one for the i8 and four for the u32, without the header's 12.
    EXPECT_EQ(lines[0]["consumed"].asInt(), 5);
    EXPECT_TRUE(lines[0]["ok"].asBool());
    EXPECT_EQ(cc::msg::jsonText(lines[0]["values"]), "[7,43981]");
    EXPECT_FALSE(lines[0].isMember("fields"));
    EXPECT_EQ(lines[1]["class"].asString(), "PktCS_ReqCardSale");
    EXPECT_EQ(cc::msg::jsonText(lines[1]["values"]), "[1,2,1,\"0102030405060708\"]");
}

TEST_F(Inspector, NamesTheFieldsAndReadsHexText) {
    const std::string binary = frame(PktSC_AckArenaBuySeizeCount::kId,
                                     Bytes().u8(1).u8(2).u32(3).u32(4).i32(-5).str()) +
                               frame(PktSC_AckTeamInfo::kId, Bytes().i8(0).u8(1).fill(8, 0xFF).str());
    std::string hex = wiretest::hexOf(binary);
    // 24 hex digits are the 12 header bytes, so the break falls between header and payload.
    hex.insert(24, "\n  ");  // white space anywhere is ignored
    const ToolRun r = run("decode --hex --names", hex);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Searches the raw text because a parsed Json::Value sorts its members and would lose the
    // order printed. That sorting is why the next check has count before result, although result
    // is first on the wire.
    EXPECT_NE(r.out.find("\"fields\": {\"value\":1,\"value_2\":2,\"value_3\":3,\"value_4\":4,\"value_5\":-5}"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(cc::msg::jsonText(lines[1]["fields"]),
              "{\"count\":1,\"members\":[\"ffffffffffffffff\"],\"result\":0}");
}

TEST_F(Inspector, ReportsMalformedFramesAndGoesOnAtTheHeadersTotal) {
    // The three bad frames have true totals, which is what allows the tool to find the next frame
    // after each.
    const std::string input =
        frame(99999, "junk") +                                                      // unknown id
        frame(PktSC_AckNotice::kId, Bytes().u8(60).fill(60, 'x').u8(0).u16(0).str()) +  // too long
        frame(PktSC_AckLogin::kId, Bytes().i8(7).u32(1).u8(0).str()) +              // extra byte
        frame(PktSC_OpResult::kId, Bytes().i32(11).str());                          // fine
    const ToolRun r = run("decode", input);
    EXPECT_EQ(r.status, 1);
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_FALSE(lines[0]["ok"].asBool());
    EXPECT_TRUE(lines[0]["class"].isNull());
    EXPECT_NE(lines[0]["error"].asString().find("unknown message id 99999"), std::string::npos);
    EXPECT_FALSE(lines[1]["ok"].asBool());
    // Only the length byte was consumed: 60 is too long for the field, so reading stops before the
    // text.
    EXPECT_EQ(lines[1]["consumed"].asInt(), 1);
    EXPECT_EQ(lines[1]["values"].size(), 0u);  // nothing was read whole
    EXPECT_FALSE(lines[2]["ok"].asBool());
    // The payload is 6 bytes and the fields take 5; the values are still reported although the
    // frame is not ok.
    EXPECT_EQ(lines[2]["consumed"].asInt(), 5);
    EXPECT_EQ(cc::msg::jsonText(lines[2]["values"]), "[7,1]");
    EXPECT_TRUE(lines[3]["ok"].asBool());
    EXPECT_EQ(cc::msg::jsonText(lines[3]["values"]), "[11]");
}

// A frame of another protocol version is decoded as it stands but is not ok.
TEST_F(Inspector, ReportsAFrameWhoseVersionWordIsNotTheProtocols) {
    Bytes bytes;
    // Written by hand because frame() puts in the right version. The total is 16: 12 for the
    // header and 4 for the i32.
    bytes.u32(0x01000000u).u32(16).u32(uint32_t(PktSC_OpResult::kId)).i32(11);
    const ToolRun r = run("decode", bytes.str() + frame(PktSC_OpResult::kId, Bytes().i32(12).str()));
    EXPECT_EQ(r.status, 1);
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_FALSE(lines[0]["ok"].asBool());
    EXPECT_EQ(cc::msg::jsonText(lines[0]["values"]), "[11]");
    EXPECT_EQ(lines[0]["error"].asString(), "the frame's version word is 0x01000000, not the protocol's 0x02050100");
    EXPECT_TRUE(lines[1]["ok"].asBool());
}

TEST_F(Inspector, StopsWhereTheInputCannotBeFramedAnyMore) {
    struct Case {
        const char* name;
        std::string input;
        size_t lines;
        const char* error;
    };
    // A 16-byte frame cut to 14 leaves 2 of its 4 payload bytes. In the second case the whole
    // frame is reported before the stray bytes. A total of 11 gives no usable place for the next
    // frame, so the good one behind it yields no line.
    const Case cases[] = {
        {"input ends inside a payload", frame(PktSC_OpResult::kId, Bytes().i32(1).str()).substr(0, 14),
         1, "the input ends inside the payload (2 of 4 bytes)"},
        {"input ends inside a header", frame(PktSC_OpResult::kId, Bytes().i32(1).str()) + "\x01\x02",
         2, "the input ends inside a frame header (2 bytes)"},
        {"total below the header", frame(PktSC_OpResult::kId, "", 11) + frame(3, Bytes().i32(1).str()),
         1, "is below its 12-byte header"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run("decode", c.input);
        EXPECT_EQ(r.status, 1) << c.name;
        const auto lines = r.lines();
        ASSERT_EQ(lines.size(), c.lines) << c.name << ": " << r.out;
        EXPECT_FALSE(lines.back()["ok"].asBool()) << c.name;
        EXPECT_NE(lines.back()["error"].asString().find(c.error), std::string::npos)
            << c.name << ": " << r.out;
    }
}

TEST_F(Inspector, EncodesDecodedLinesBackToTheSameFrames) {
    // The fixed seed gives the same instances on each run with the same library and generator
    // code, so a failure can be repeated.
    std::mt19937_64 rng(3);
    std::string input, hexLines;
    for (int id : {PktSC_AckLogin::kId, PktCS_ReqRegister::kId, PktSC_AckCombat::kId,
                   PktSC_AckEmailMsgInfo::kId, PktSC_AckArenaGetList::kId}) {
        auto message = wiretest::randomInstance(wiretest::typeOf(id), rng);
        const std::string one = frame(id, wiretest::encoded(*message));
        input += one;
        hexLines += wiretest::hexOf(one) + "\n";
    }
    const ToolRun decoded = run("decode", input);
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const ToolRun encoded = run("encode", decoded.out);
    EXPECT_EQ(encoded.status, 0) << encoded.err;
    // Compared as hex so that a failure prints readable text instead of raw bytes.
    EXPECT_EQ(wiretest::hexOf(encoded.out), wiretest::hexOf(input));
    const ToolRun hex = run("encode --hex", decoded.out);
    EXPECT_EQ(hex.status, 0) << hex.err;
    EXPECT_EQ(hex.out, hexLines);
}

TEST_F(Inspector, EncodeRefusesLinesThatDoNotDescribeAFrameAndGoesOn) {
    const std::string lines =
        "not json\n"
        "{\"id\": 3}\n"
        "{\"id\": 7, \"values\": []}\n"
        "{\"id\": 3, \"class\": \"PktSC_AckLogin\", \"values\": [1]}\n"
        "{\"id\": 3, \"values\": [4294967296]}\n"
        "{\"id\": 3, \"values\": [1, 2]}\n"
        "{\"id\": 2, \"values\": [52, \"00\", 0, 0, \"\"]}\n"
        "{\"id\": 2, \"values\": [2, \"00\", 0, 0, \"\"]}\n"
        "\n"
        "{\"id\": 3, \"values\": [-7]}\n";
    const ToolRun r = run("encode --hex", lines);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, wiretest::hexOf(frame(3, Bytes().i32(-7).str())) + "\n");
    // Lines are counted from 1 but values from 0.
    for (const char* expected :
         {"line 1: not JSON", "line 2: expected an object", "line 3: unknown message id 7",
          "line 4: id 3 is PktSC_OpResult, not PktSC_AckLogin",
          "line 5: value 0 (result) is not a number of the field's type",
          "line 6: 1 value(s) left after the last field",
          "line 7: value 0 (title) is a length above the field's capacity",
          "line 8: value 1 (title) is not hex text of the length before it"}) {
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << " in:\n" << r.err;
    }
}

TEST_F(Inspector, BadArgumentsExitWithTwoAndNameTheProblem) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "cardcore-wire: no command given\n"},
        {"inspect", "cardcore-wire: unknown command inspect\n"},
        {"decode --bogus", "cardcore-wire: unknown option --bogus\n"},
        {"encode --names", "cardcore-wire: --names goes with decode\n"},
    };
    for (const auto& [arguments, last] : cases) {
        const ToolRun r = run(arguments, "");
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.err.rfind("usage: cardcore-wire", 0), 0u) << arguments;
        // The size test must come first: with a shorter text the subtraction would wrap round and
        // compare would throw.
        EXPECT_TRUE(r.err.size() >= std::strlen(last) &&
                    r.err.compare(r.err.size() - std::strlen(last), std::string::npos, last) == 0)
            << r.err;
    }
    // Help that was asked for goes to standard output with status 0, while the usage text after a
    // mistake goes to standard error.
    for (const char* arguments : {"--help", "decode --help", "-h"}) {
        const ToolRun help = run(arguments, "");
        EXPECT_EQ(help.status, 0) << arguments;
        EXPECT_EQ(help.out.rfind("usage: cardcore-wire", 0), 0u) << arguments;
        EXPECT_EQ(help.err, "") << arguments;
    }
    const ToolRun notHex = run("decode --hex", "00zz");
    // The arguments are good and the data is not, so the status is 1 and not 2.
    EXPECT_EQ(notHex.status, 1);
    EXPECT_NE(notHex.err.find("not hex text"), std::string::npos);
}

}  // namespace
