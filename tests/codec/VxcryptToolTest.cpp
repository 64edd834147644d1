// The vxcrypt command line: exit status, messages and files.
#include "res/keys/KeyMaterial.h"

#include "CodecTestSupport.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

using testsupport::ToolRun;

// Runs vxcrypt with `args`; `keysEnv` sets CARDCORE_KEYS (empty: unset).
ToolRun vxcrypt(const std::vector<std::string>& args, const std::string& keysEnv = "") {
    // Per process: ctest runs the tests of this file side by side.
    const std::string scratch = testing::TempDir() + "/vxcrypt-" + std::to_string(getpid());
    // The variable is named to runTool in both cases, without a value when keysEnv is empty, so
    // that keys set in the developer's shell cannot satisfy the case that expects none.
    std::optional<std::string> keys;
    if (!keysEnv.empty()) keys = keysEnv;
    return testsupport::runTool(VXCRYPT_PATH, args, scratch, {{cc::kKeyMaterialEnvironment, keys}});
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// dir is the common temporary directory, and the tests may run at the same time, so each test
// needs file names that no other test here uses.
class Vxcrypt : public testing::Test {
protected:
    std::string dir = testing::TempDir();
    std::string keys = codec_test::developmentKeys();
    std::string vector(const char* name) { return codec_test::quicklzVector(name); }
};

TEST_F(Vxcrypt, HelpForTheToolAndEachCommand) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--help"}, {"encrypt", "--help"}, {"md5", "--help"}, {"decompress", "--help"},
             {"generatePackageKey", "--help"}}) {
        ToolRun r = vxcrypt(args);
        EXPECT_EQ(r.status, 0) << args[0];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Help asked for goes to standard output with status 0; a call without arguments
        // puts the usage on standard error with status 2.
        EXPECT_EQ(r.out.rfind("usage: vxcrypt", 0), 0u) << r.out;
    }
}

TEST_F(Vxcrypt, UsageErrorsExitWithTwo) {
    // The message need only occur somewhere in standard error. Plain names such as a and b are not
    // created here: the options must be refused before a file is opened, since a file that cannot
    // be opened gives status 1 instead of 2. Compressor 0 is accepted by encrypt but not by
    // compress.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "usage: vxcrypt"},
        {{"frob"}, "vxcrypt: unknown command 'frob'"},
        {{"encrypt", "--algo", "2", "a", "b"}, "vxcrypt encrypt: --key-param is required"},
        {{"encrypt", "--algo", "6", "--key-param", "1", "a", "b"}, "vxcrypt encrypt: --algo must be 1-5"},
        {{"encrypt", "--algo", "2", "--compressor", "5", "--key-param", "1", "a", "b"}, "--compressor must be 0-4"},
        {{"encrypt", "--algo", "2", "--key-param", "x1", "a", "b"}, "--key-param must be an integer"},
        {{"decrypt", "--algo", "5", "a", "b"}, "MD5 is a digest and cannot be deciphered"},
        {{"encrypt", "--algo", "2", "--key-param", "1", "--colour", "a", "b"}, "unknown option --colour"},
        {{"md5"}, "vxcrypt md5: expected one FILE"},
        {{"compress", "--compressor", "0", "a", "b"}, "--compressor must be 1-4"},
        {{"decompress", "--compressor", "4", vector("one-byte.qlz"), dir + "/x"}, "give --size N"},
        {{"--keys"}, "option --keys needs a value"},
    };
    for (const auto& c : cases) {
        ToolRun r = vxcrypt(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Vxcrypt, EncryptsAndDecryptsFilesWithKeysFromTheOptionOrTheEnvironment) {
    std::string sealed = dir + "/tool.enc", back = dir + "/tool.dec";
    // Encrypting takes the keys from the option, which stands before the command, and decrypting
    // takes them from the environment. Algorithm, compressor and key parameter are given again in
    // full for the way back.
    ToolRun e = vxcrypt({"--keys", keys, "encrypt", "--algo", "1", "--compressor", "3", "--key-param", "77",
                     vector("script-100k.raw"), sealed});
    ASSERT_EQ(e.status, 0) << e.err;
    // Enciphering alone would not make the script smaller, so a size under 100000 shows that the
    // compressor ran.
    EXPECT_LT(codec_test::readFile(sealed).size(), 100000u);
    ToolRun d = vxcrypt({"decrypt", "--algo", "1", "--compressor", "3", "--key-param", "77", sealed, back}, keys);
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_EQ(codec_test::readFile(back), codec_test::readFile(vector("script-100k.raw")));
}

TEST_F(Vxcrypt, FailuresExitWithOneAndLeaveNoOutput) {
    std::string sealed = dir + "/fail.enc", out = dir + "/fail.out";
    // The cases below read this file with one thing changed: key parameter 43 in place of 40, or
    // algorithm 4 in place of 2.
    ASSERT_EQ(vxcrypt({"--keys", keys, "encrypt", "--algo", "2", "--compressor", "4", "--key-param", "40",
                       vector("short-text.raw"), sealed})
                  .status,
              0);
    // The temporary directory outlives a run, and a file left by an earlier one would fail the
    // exists check in every case.
    std::remove(out.c_str());
    std::string broken = dir + "/tool-broken.keys";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // tool starts. The bad key stands on the second line, which the message must name.
    std::ofstream(broken) << "cardcore-keys 1\nrc4 0 zz\n";
    const struct {
        std::vector<std::string> args;
        std::string keysEnv;
        std::string message;
    } cases[] = {
        {{"encrypt", "--algo", "2", "--key-param", "1", vector("short-text.raw"), out}, "",
         "no key material: give --keys FILE or set CARDCORE_KEYS"},
        {{"--keys", broken, "encrypt", "--algo", "2", "--key-param", "1", vector("short-text.raw"), out}, "",
         broken + ": line 2: rc4 key must be 16 hexadecimal digits"},
        {{"--keys", keys, "encrypt", "--algo", "2", "--key-param", "1", dir + "/absent", out}, "",
         "cannot open " + dir + "/absent"},
        // Another key: the deciphered body is no zlib stream.
        {{"--keys", keys, "decrypt", "--algo", "2", "--compressor", "4", "--key-param", "43", sealed, out}, "",
         "deciphering failed"},
        {{"--keys", keys, "decrypt", "--algo", "4", "--key-param", "40", sealed, out}, "",
         "not a frame of this algorithm and compressor"},
        {{"decompress", "--compressor", "1", vector("one-byte.raw"), out}, "", "not a stream of this compressor"},
        {{"decompress", "--compressor", "1", "--size", "2", vector("one-byte.qlz"), out}, "",
         "the stream holds 1 bytes, not 2"},
        {{"md5", dir}, "", "is not a regular file"},
    };
    for (const auto& c : cases) {
        ToolRun r = vxcrypt(c.args, c.keysEnv);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // All cases share one output name, so a file left behind by one also fails those after it.
        // The md5 case names no output.
        EXPECT_FALSE(exists(out)) << c.message;
    }
}

TEST_F(Vxcrypt, Md5PrintsTheUpperCaseDigest) {
    std::string file = dir + "/abc.txt";
    std::ofstream(file) << "abc";
    ToolRun r = vxcrypt({"md5", file});
    EXPECT_EQ(r.status, 0);
    // The digest covers exactly the three bytes of the file; the line break belongs to the tool's
    // output.
    EXPECT_EQ(r.out, "900150983CD24FB0D6963F7D28E17F72\n");
}

TEST_F(Vxcrypt, CompressesToTheQuickLzReferenceAndBack) {
    std::string packed = dir + "/dna.qlz", unpacked = dir + "/dna.raw";
    ASSERT_EQ(vxcrypt({"compress", "--compressor", "1", vector("dna-50000.raw"), packed}).status, 0);
    // Compared byte for byte with a stored stream, so a change in the compressor's choices fails
    // here even if the round trip still works.
    EXPECT_EQ(codec_test::readFile(packed), codec_test::readFile(vector("dna-50000.qlz")));
    ASSERT_EQ(vxcrypt({"decompress", "--compressor", "1", packed, unpacked}).status, 0);
    EXPECT_EQ(codec_test::readFile(unpacked), codec_test::readFile(vector("dna-50000.raw")));
    // zlib needs the size.
    std::string z = dir + "/dna.z";
    ASSERT_EQ(vxcrypt({"compress", "--compressor", "4", vector("dna-50000.raw"), z}).status, 0);
    // unpacked already holds these same bytes from the QuickLZ run, so it is the status, not the
    // comparison below, that shows this step succeeded.
    ASSERT_EQ(vxcrypt({"decompress", "--compressor", "4", "--size", "50000", z, unpacked}).status, 0);
    EXPECT_EQ(codec_test::readFile(unpacked), codec_test::readFile(vector("dna-50000.raw")));
}

TEST_F(Vxcrypt, GeneratesALoadableKeySetWithoutPrintingKeys) {
    std::string out = dir + "/generated.keys";
    // The command refuses to replace an existing file without --force, so one from an earlier run
    // would make the first call fail.
    std::remove(out.c_str());
    ToolRun r = vxcrypt({"generatePackageKey", out, "--key-index", "300"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared whole, not searched, so any further output, a key included, fails the test.
    EXPECT_EQ(r.out, "wrote a new key set to " + out + "\n");
    EXPECT_EQ(r.err, "");
    struct stat st;
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string error;
    auto generated = cc::KeyMaterial::parse(testsupport::readWholeFile(out), &error);
    ASSERT_TRUE(generated) << error;
    EXPECT_EQ(generated->packageKeyIndex(), 300);
    // A second run does not replace it unless told to.
    ToolRun again = vxcrypt({"generatePackageKey", out});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("exists (use --force to replace it)"), std::string::npos);
}

}  // namespace
