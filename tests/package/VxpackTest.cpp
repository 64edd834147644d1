// The vxpack tool, run as a program: every command on a small folder tree, the key
// options, the exit statuses and the progress shown on a terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "PackageTestKit.h"
#include "res/PackageAccess.h"
#include "res/keys/KeyMaterial.h"
#include "tests/support/ToolRun.h"

using pkgtest::Bytes;

namespace {

const std::string kDevKeys = std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys";

using testsupport::ToolRun;

std::string toolPath() { return testsupport::toolPath("vxpack"); }

void writeText(const std::string& path, const std::string& text) { pkgtest::writeFile(path, Bytes(text.begin(), text.end())); }

std::string slurp(const std::string& path) {
    Bytes b = pkgtest::readFile(path);
    return std::string(b.begin(), b.end());
}

class VxpackTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so a tool that was not built gives one clear
    // message with its path.
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(toolPath())) << toolPath(); }

    ToolRun run(const std::vector<std::string>& args) {
        // The variable that names key material is passed without a value, because the case that
        // expects status 2 for a missing key file depends on the environment not supplying one.
        return testsupport::runTool(toolPath(), args, dir.file("run"), {{cc::kKeyMaterialEnvironment, std::nullopt}});
    }

    // A small tree: a script that compresses, a random picture, a short file in a subfolder.
    void makeTree() {
        std::filesystem::create_directories(dir.file("res/ui/deep"));
        pkgtest::writeFile(dir.file("res/main.lua"), pkgtest::scriptText(5000));
        pkgtest::writeFile(dir.file("res/ui/logo.png"), pkgtest::randomBytes(3000, 1));
        pkgtest::writeFile(dir.file("res/ui/deep/login.xml"), pkgtest::scriptText(100));
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        // getline gives no extra empty entry for a final newline, so the size of the result is the
        // number of lines printed.
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // These are the words of pkgtest::kKey, two in hexadecimal and two in decimal, so every
    // command that uses it also exercises both notations. For example, 2309737967 is 0x89ABCDEF.
    const std::string key = "0x01234567,2309737967,0xFEDCBA98,1985229328";
    pkgtest::TempDir dir;
};

// The steps build on one package file and depend on their order: each command sees what the
// earlier ones left in it.
TEST_F(VxpackTest, PackListExtractAddRemove) {
    makeTree();
    std::string pkg = dir.file("data.dat");
    ToolRun r = run({"pack", dir.file("res"), pkg, "--zlib", "--xxtea", "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no progress when standard error is not a terminal";

    r = run({"list", pkg, "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> listed = lines(r.out);
    ASSERT_EQ(listed.size(), 3u);
    // Names are base names; the picture did not shrink and is stored plain.
    EXPECT_EQ(listed[0].rfind("main.lua\t5000\t", 0), 0u) << listed[0];
    // The flags show that both options took effect on the script, zlib as well as XXTEA.
    EXPECT_NE(listed[0].find("\t0x101010\t"), std::string::npos) << listed[0];
    EXPECT_EQ(listed[1].rfind("login.xml\t100\t100\t0x101010\t", 0), 0u) << listed[1];
    EXPECT_EQ(listed[2].rfind("logo.png\t3000\t3000\t0x000000\t", 0), 0u) << listed[2];

    // The name is given in another case than it was stored, and without -o the content goes to
    // standard output.
    r = run({"extract", pkg, "LOGIN.xml", "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, slurp(dir.file("res/ui/deep/login.xml")));
    r = run({"extract", pkg, "main.lua", "-o", dir.file("out.lua"), "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir.file("out.lua")), slurp(dir.file("res/main.lua")));

    r = run({"add", pkg, dir.file("res/main.lua"), "--name", "scripts/copy.lua", "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --name the entry takes the file's base name, and main.lua is already in the package,
    // so the add is refused and the message names it.
    r = run({"add", pkg, dir.file("res/main.lua"), "--key", key});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("main.lua"), std::string::npos) << r.err;
    r = run({"rm", pkg, "logo.png", "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"rm", pkg, "logo.png", "--key", key});
    EXPECT_EQ(r.status, 1);

    r = run({"list", pkg, "--key", key});
    listed = lines(r.out);
    // Three files, one added, one removed: the refused add and the second rm must not have changed
    // the count.
    ASSERT_EQ(listed.size(), 3u);
    // No --zlib or --xxtea was given to add, so the copy is stored plain at its full 5000 bytes,
    // behind the entries that were there before.
    EXPECT_EQ(listed[2].rfind("scripts/copy.lua\t5000\t5000\t0x000000\t", 0), 0u) << listed[2];
    r = run({"extract", pkg, "scripts/copy.lua", "--key", key});
    EXPECT_EQ(r.out, slurp(dir.file("res/main.lua")));
}

TEST_F(VxpackTest, KeyIndexComesFromTheKeyFile) {
    std::string pkg = dir.file("k.dat");
    ASSERT_EQ(run({"create", pkg, "--keys", kDevKeys, "--key-index", "5"}).status, 0);
    pkgtest::writeFile(dir.file("f.txt"), pkgtest::scriptText(50));
    ASSERT_EQ(run({"add", pkg, dir.file("f.txt"), "--keys", kDevKeys, "--key-index", "5"}).status, 0);

    std::string error;
    // The key material must be loaded into this process before getPackagekey can look up an index;
    // the tool loads its own copy from the same file.
    ASSERT_TRUE(cc::loadKeyMaterial(kDevKeys, &error)) << error;
    uint32_t k[4];
    ASSERT_TRUE(getPackagekey(5, k));
    std::string words = std::to_string(k[0]) + "," + std::to_string(k[1]) + "," + std::to_string(k[2]) + "," +
                        std::to_string(k[3]);
    // Opening with the four words spelled out proves that index 5 selected this very key, which a
    // round trip through the index alone would not show.
    ToolRun r = run({"list", pkg, "--key", words});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).size(), 1u);
    // Key words must not be echoed on either stream.
    EXPECT_EQ(r.out.find(words), std::string::npos);
    EXPECT_EQ(r.err.find(words), std::string::npos);

    r = run({"list", pkg, "--keys", kDevKeys, "--key-index", "6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("wrong key"), std::string::npos) << r.err;
    // An index without a key file is a wrong command line and exits with 2; a key file that is
    // named but missing is a failure at run time and exits with 1.
    EXPECT_EQ(run({"list", pkg, "--key-index", "5"}).status, 2) << "no key file";
    EXPECT_EQ(run({"list", pkg, "--keys", dir.file("none.keys")}).status, 1);
}

TEST_F(VxpackTest, BadCommandLinesExitWithTwo) {
    // No file named a exists, and a missing package would exit with 1, so status 2 shows that the
    // arguments are judged before any file is opened. 4294967296 is one more than 32 bits can
    // hold.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"unpack", "a"},
        {"list"},
        {"extract", "a"},
        {"list", "a", "--key", "1,2,3"},
        {"list", "a", "--key", "1,2,3,4294967296"},
        {"list", "a", "--key", "1,2,3,-4"},
        {"list", "a", "--key", "1,2,x,4"},
        {"list", "a", "--key-index", "512"},
        {"list", "a", "--key", "1,2,3,4", "--key-index", "1"},
        {"list", "a", "--zlib", "--key", "1,2,3,4"},
        {"list", "a", "--frobnicate"},
        {"add", "a", "b", "--name"},
    };
    for (const auto& args : cases) {
        ToolRun r = run(args);
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("vxpack: "), std::string::npos) << shown;
    }
    ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: vxpack"), std::string::npos);
}

TEST_F(VxpackTest, FailuresExitWithOne) {
    makeTree();
    pkgtest::writeFile(dir.file("res/ui/Main.lua"), {1});
    ToolRun r = run({"pack", dir.file("res"), dir.file("p.dat"), "--key", key});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(dir.file("res/main.lua")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir.file("res/ui/Main.lua")), std::string::npos) << r.err;
    EXPECT_FALSE(pkgtest::fileExists(dir.file("p.dat")));

    EXPECT_EQ(run({"list", dir.file("none.dat"), "--key", key}).status, 1);
    EXPECT_EQ(run({"pack", dir.file("none"), dir.file("p.dat"), "--key", key}).status, 1);
    ASSERT_EQ(run({"create", dir.file("c.dat"), "--key", key}).status, 0);
    EXPECT_EQ(run({"create", dir.file("c.dat"), "--key", key}).status, 1);
    EXPECT_EQ(run({"extract", dir.file("c.dat"), "x", "--key", key}).status, 1);
    EXPECT_EQ(run({"add", dir.file("c.dat"), dir.file("none"), "--key", key}).status, 1);

    // A 10-byte plain entity declaring 0xF0000000 bytes: refused, nothing written.
    const uint32_t words[4] = {0x01234567u, 2309737967u, 0xFEDCBA98u, 1985229328u};
    pkgtest::writeFile(dir.file("forged.dat"), pkgtest::buildPackage(27, {{"a", Bytes(10, 7), 0xF0000000u, 0, 0}}, words));
    r = run({"extract", dir.file("forged.dat"), "a", "-o", dir.file("a.out"), "--key", key});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Not valid entity"), std::string::npos) << r.err;
    EXPECT_FALSE(pkgtest::fileExists(dir.file("a.out")));
    // Stored bytes past the end of the file: nothing goes to standard output.
    pkgtest::writeFile(dir.file("beyond.dat"),
                       pkgtest::buildPackage(27, {{"a", Bytes(10, 7), 0xF0000000u, 0, 0, 0xF0000000u}}, words));
    r = run({"extract", dir.file("beyond.dat"), "a", "--key", key});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("not ready"), std::string::npos) << r.err;
}

// Key files and PEM private keys stay out of a package, each named on standard error; an
// empty folder still makes a package, with a warning.
TEST_F(VxpackTest, PackSkipsKeyMaterialAndWarnsOnAnEmptyFolder) {
    makeTree();
    std::filesystem::create_directories(dir.file("res/keys"));
    std::filesystem::copy_file(kDevKeys, dir.file("res/keys/release.txt"));
    writeText(dir.file("res/ui/server.pem"),
                       "-----BEGIN RSA PRIVATE KEY-----\nMIIB\n-----END RSA PRIVATE KEY-----\n");
    std::string pkg = dir.file("p.dat");
    ToolRun r = run({"pack", dir.file("res"), pkg, "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("skipped " + dir.file("res/keys/release.txt") + ": it holds key material"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("skipped " + dir.file("res/ui/server.pem")), std::string::npos) << r.err;
    r = run({"list", pkg, "--key", key});
    ASSERT_EQ(lines(r.out).size(), 3u) << r.out;
    EXPECT_EQ(r.out.find("release.txt"), std::string::npos);
    EXPECT_EQ(r.out.find("server.pem"), std::string::npos);

    std::filesystem::create_directories(dir.file("empty"));
    r = run({"pack", dir.file("empty"), dir.file("e.dat"), "--key", key});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: " + dir.file("empty") + " holds no files to pack"), std::string::npos) << r.err;
    EXPECT_EQ(run({"list", dir.file("e.dat"), "--key", key}).out, "");
}

// A rewritten package keeps its mode; a read-only one is refused and left as it was, even
// for a user (root) whom the permission bits do not stop.
TEST_F(VxpackTest, AddKeepsTheFileModeAndRefusesAReadOnlyPackage) {
    namespace fs = std::filesystem;
    std::string pkg = dir.file("p.dat");
    pkgtest::writeFile(dir.file("a.txt"), pkgtest::scriptText(50));
    pkgtest::writeFile(dir.file("b.txt"), pkgtest::scriptText(60));
    ASSERT_EQ(run({"create", pkg, "--key", key}).status, 0);
    fs::permissions(pkg, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ToolRun r = run({"add", pkg, dir.file("a.txt"), "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::status(pkg).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(pkg, readOnly);
    const std::string before = slurp(pkg);
    const std::vector<std::vector<std::string>> changes = {
        {"add", pkg, dir.file("b.txt"), "--key", key},
        {"rm", pkg, "a.txt", "--key", key},
        {"pack", dir.file("none-needed"), pkg, "--key", key},
    };
    fs::create_directories(dir.file("none-needed"));
    for (const auto& args : changes) {
        r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("cannot change " + pkg + ": the package is read-only (mode 0444)"), std::string::npos)
            << r.err;
        EXPECT_EQ(fs::status(pkg).permissions(), readOnly) << args[0];
        EXPECT_EQ(slurp(pkg), before) << args[0];
    }
}

// The temporary file of a save that was killed goes at the start of the next save, and a
// save never writes through whatever stands at its name.
TEST_F(VxpackTest, TheNextSaveRemovesAStaleTemporaryFile) {
    std::string pkg = dir.file("p.dat");
    pkgtest::writeFile(dir.file("a.txt"), pkgtest::scriptText(50));
    writeText(pkg + "_", "half a package");
    ASSERT_EQ(run({"create", pkg, "--key", key}).status, 0);
    EXPECT_FALSE(pkgtest::fileExists(pkg + "_"));

    writeText(dir.file("victim"), "keep me");
    std::filesystem::create_symlink(dir.file("victim"), pkg + "_");
    ToolRun r = run({"add", pkg, dir.file("a.txt"), "--key", key});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir.file("victim")), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(pkg + "_"));
    EXPECT_EQ(lines(run({"list", pkg, "--key", key}).out).size(), 1u);
}

TEST_F(VxpackTest, PackageErrorsSayWhatIsWrong) {
    std::string pkg = dir.file("p.dat");
    pkgtest::writeFile(dir.file("a.txt"), pkgtest::scriptText(50));
    ASSERT_EQ(run({"create", pkg, "--key", key}).status, 0);
    ASSERT_EQ(run({"add", pkg, dir.file("a.txt"), "--key", key}).status, 0);
    pkgtest::writeFile(dir.file("A.TXT"), pkgtest::scriptText(50));
    const uint32_t words[4] = {0x01234567u, 2309737967u, 0xFEDCBA98u, 1985229328u};
    pkgtest::writeFile(dir.file("v20.dat"), pkgtest::buildPackage(27, {}, words));
    Bytes old = pkgtest::readFile(dir.file("v20.dat"));
    old[4] = 20;
    pkgtest::writeFile(dir.file("v20.dat"), old);
    writeText(dir.file("text.dat"), "this is a text file, not a package at all");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"add", pkg, dir.file("A.TXT"), "--key", key},
         "vxpack: the package already holds an entity named A.TXT (as a.txt; names are compared without case); "
         "give another name with --name\n"},
        {{"list", dir.file("v20.dat"), "--key", key},
         "vxpack: cannot open " + dir.file("v20.dat") + ": version 20 is not supported; 21-27 are\n"},
        {{"list", dir.file("text.dat"), "--key", key},
         "vxpack: cannot open " + dir.file("text.dat") + ": ERROR: Not valid package.\n"},
        {{"list", pkg, "--key", "1,2,3,4"}, "vxpack: cannot open " + pkg + ": ERROR: Not valid package. (wrong key?)\n"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.err, c.message);
    }
}

// Runs vxpack with a terminal as standard output and error; what the terminal showed.
std::string onTerminal(const std::vector<std::string>& args) {
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return "forkpty failed";
    if (pid == 0) {
        std::string tool = toolPath();
        std::vector<char*> argv{const_cast<char*>("vxpack")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    std::string screen;
    char chunk[512];
    for (ssize_t n; (n = read(master, chunk, sizeof chunk)) > 0;) screen.append(chunk, size_t(n));
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) screen += "\n[exit status " + std::to_string(status) + "]";
    return screen;
}

// On a terminal, work on a package above a few MB shows a progress line; smaller work and
// output that is not a terminal (every other test) show none.
TEST_F(VxpackTest, ProgressOnATerminalForLargePackages) {
    makeTree();
    EXPECT_EQ(onTerminal({"pack", dir.file("res"), dir.file("small.dat"), "--key", key}), "");

    pkgtest::writeFile(dir.file("res/big.bin"), pkgtest::randomBytes(5 << 20, 2));
    std::string pkg = dir.file("t.dat");
    std::string screen = onTerminal({"pack", dir.file("res"), pkg, "--key", key});
    EXPECT_NE(screen.find("packing 1/4 big.bin"), std::string::npos) << screen;
    EXPECT_NE(screen.find("packing 3/4 login.xml"), std::string::npos) << screen;
    EXPECT_NE(screen.find("packed 4 files into " + pkg), std::string::npos) << screen;

    pkgtest::writeFile(dir.file("extra.txt"), pkgtest::scriptText(100));
    screen = onTerminal({"add", pkg, dir.file("extra.txt"), "--key", key});
    EXPECT_NE(screen.find("saving 5/5 extra.txt"), std::string::npos) << screen;
    EXPECT_NE(screen.find("saved " + pkg), std::string::npos) << screen;

    screen = onTerminal({"extract", pkg, "big.bin", "-o", dir.file("big.out"), "--key", key});
    EXPECT_NE(screen.find("extracting big.bin 0.0/5.0 MB"), std::string::npos) << screen;
    EXPECT_NE(screen.find("extracting big.bin 5.0/5.0 MB"), std::string::npos) << screen;
    EXPECT_NE(screen.find("extracted big.bin to " + dir.file("big.out")), std::string::npos) << screen;
    EXPECT_EQ(slurp(dir.file("big.out")), slurp(dir.file("res/big.bin")));
}

}  // namespace
