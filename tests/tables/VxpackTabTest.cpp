// vxpack tab, run as a program: a fixture table from a file and from a package, one row by
// id, and the one-line errors and exit statuses for bad files and bad command lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "res/keys/KeyMaterial.h"
#include "tests/support/ToolRun.h"

namespace {

// Runs vxpack as a child process and compares its exit status, standard output and standard error
// with what is expected. Each test gets its own temporary directory, which holds the captured
// output, the packages and the tables it writes. The statuses are kept apart throughout: 0 for
// success, 1 for a file, entity or row that cannot be used or found, and 2 for a bad command line
// or a package opened without a key.
const std::string kFixture = std::string(CARDCORE_TEST_DATA) + "/tables/cards.tab";
const std::string kDevKeys = std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys";

// The fixture as vxpack shows it: the unknown header word NOTE takes no field, so "ignored"
// lands in the last INT column; the GBK text comes out in UTF-8.
const std::string kFixtureShown =
    "INT\tSTRING\tFLOAT\tINT\n"
    "1\t\xE4\xB8\xAD\xE6\x96\x87\t2.5\t0\n"
    "3\thero.png\t0.1\t0\n"
    "7\t\t1000\t0\n";

using testsupport::ToolRun;

std::string toolPath() { return testsupport::toolPath("vxpack"); }

// Counts line breaks, so a last line without one is not counted. An error message must end in a
// break to count as one line.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

class VxpackTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(toolPath())) << toolPath();
        // mkdtemp replaces the six X characters in this very buffer, so the string must be
        // writable, and afterwards it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "vxpack-tab-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
    }
    // This also removes the .out and .err files that runTool leaves behind.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The key variable is removed from the child's environment, so a key set on the developer's
    // machine cannot make the run without --keys succeed. Each run overwrites the same capture
    // files, but their text is already copied into the returned ToolRun.
    ToolRun run(const std::vector<std::string>& args) {
        return testsupport::runTool(toolPath(), args, dir + "run", {{cc::kKeyMaterialEnvironment, std::nullopt}});
    }

    std::string write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a tool is started on it.
        std::ofstream(dir + name, std::ios::binary) << bytes;
        return dir + name;
    }

    std::string dir;
};

TEST_F(VxpackTabTest, PrintsATableFile) {
    ToolRun all = run({"tab", kFixture});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, kFixtureShown);
    EXPECT_EQ(all.err, "");

    // With an id the header line is still printed, followed by the matching row alone.
    ToolRun one = run({"tab", kFixture, "--id", "3"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "INT\tSTRING\tFLOAT\tINT\n3\thero.png\t0.1\t0\n");
}

TEST_F(VxpackTabTest, PrintsATableInsideAPackage) {
    const std::string package = dir + "data.dat";
    ASSERT_EQ(run({"create", package, "--keys", kDevKeys}).status, 0);
    // The entity is named after the file without its folder, which is why it is read back as
    // cards.tab. It is stored compressed and encrypted, and tab has to undo both to print the same
    // text as for the plain file.
    ToolRun added = run({"add", package, kFixture, "--zlib", "--xxtea", "--keys", kDevKeys});
    ASSERT_EQ(added.status, 0) << added.err;

    ToolRun shown = run({"tab", package, "cards.tab", "--keys", kDevKeys});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, kFixtureShown);

    ToolRun missing = run({"tab", package, "skills.tab", "--keys", kDevKeys});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("holds no entity named skills.tab"), std::string::npos) << missing.err;
    // A package needs a key; a table file does not.
    EXPECT_EQ(run({"tab", package, "cards.tab"}).status, 2);
}

TEST_F(VxpackTabTest, BadFilesGetOneErrorLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string empty = write("empty.tab", "");
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one, after 8 of the 16 bytes.
    const std::string binary = write("picture.tab", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // LoadTable itself accepts a header with no known kind, but the tool reports it as an error.
    const std::string noHeader = write("words.tab", "id\tname\n1\tcard\n");
    const Case cases[] = {
        {"missing file", {"tab", dir + "none.tab"}, "cannot read"},
        {"empty file", {"tab", empty}, "is empty"},
        {"binary file", {"tab", binary}, "holds binary data"},
        {"header without a kind", {"tab", noHeader}, "no INT, FLOAT or STRING column"},
        {"unknown id", {"tab", kFixture, "--id", "9"}, "has no row with id 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // The message fragment alone would also match a longer report, so the number of lines is
        // checked separately.
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(VxpackTabTest, BadCommandLinesExitWithTwo) {
    // In order: no file, too many names, an id that is not a number, an id beyond 32 bits, --id
    // without a value, and --id given to another command. The large id is refused here, although
    // the same number in a table cell is cut to the 32-bit limit.
    const std::vector<std::vector<std::string>> lines = {
        {"tab"},
        {"tab", kFixture, "a", "b"},
        {"tab", kFixture, "--id", "x3"},
        {"tab", kFixture, "--id", "99999999999"},
        {"tab", kFixture, "--id"},
        {"list", kFixture, "--id", "3"},
    };
    for (const auto& args : lines) {
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.size() << " " << r.err;
        EXPECT_EQ(r.out, "");
    }
    // The number is accepted, so the run gets as far as the lookup and fails with 1 for a row that
    // is not there, not with 2.
    EXPECT_EQ(run({"tab", kFixture, "--id", "-4"}).status, 1) << "a negative id is an id";
}

}  // namespace
