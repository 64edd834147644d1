/*
 * Checks the parser and the loader of the key file, starting from the development key set in the
 * source tree. Most parser tests take that text, change or append single lines, and look at the
 * parsed set or at the exact error. The loader tests share one process-wide key set: a successful
 * load replaces it, a failed one must leave it alone, and the tests clear it when done. The last
 * test uses child processes, because the environment variable counts while nothing has been
 * loaded.
 */
#include "res/keys/KeyMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The build has to define CARDCORE_SOURCE_DIR as a string literal.
const std::string kDevelopmentKeys = std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys";

// Gives an empty string if the file cannot be opened, so the first test checks for that before it
// parses.
std::string developmentText() {
    std::ifstream in(kDevelopmentKeys, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first line that starts with `prefix` by `replacement` (or removes it when
// the replacement is empty); returns the 1-based number of that line.
int replaceLine(std::string* text, const std::string& prefix, const std::string& replacement) {
    size_t pos = 0;
    int line = 1;
    while (pos < text->size()) {
        size_t end = text->find('\n', pos);
        // Callers end a record's prefix with a space, so that "aes 5 " does not match the line of
        // key 50.
        if (text->compare(pos, prefix.size(), prefix) == 0) {
            // The count takes in the newline. Removing a line thus moves the following ones up by
            // one, while a replacement brings its own newline and leaves their numbers as they
            // were.
            text->replace(pos, end - pos + 1, replacement.empty() ? "" : replacement + "\n");
            return line;
        }
        pos = end + 1;
        ++line;
    }
    // Marks the test as failed but lets it run on; 0 cannot be mistaken for a real line, as they
    // count from 1.
    ADD_FAILURE() << "no line starts with " << prefix;
    return 0;
}

TEST(KeyMaterial, DevelopmentSetIsCompleteAndMarked) {
    std::string text = developmentText();
    ASSERT_FALSE(text.empty()) << kDevelopmentKeys;
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // test for a prefix.
    EXPECT_EQ(text.rfind("# DEVELOPMENT KEYS - NOT FOR RELEASE.", 0), 0u);

    std::string error;
    auto keys = cc::KeyMaterial::parse(text, &error);
    ASSERT_TRUE(keys) << error;
    EXPECT_EQ(keys->packageKeyIndex(), 37);
    for (int table = 0; table < 4; ++table) {
        for (int index : {0, 37, 511}) {
            const char* entry = keys->packageKeyEntry(table, index);
            ASSERT_NE(entry, nullptr);
            // 12 bytes, NUL-padded: the text ends inside the entry and is all digits.
            size_t length = strnlen(entry, 12);
            // strnlen returns 12 if it meets no NUL, so this proves the terminator is inside the
            // entry. The longest value, -2147483648, has 11 characters and just fits.
            ASSERT_LT(length, 12u);
            ASSERT_GT(length, 0u);
            for (size_t i = entry[0] == '-' ? 1 : 0; i < length; ++i) EXPECT_TRUE(isdigit(entry[i]));
            for (size_t i = length; i < 12; ++i) EXPECT_EQ(entry[i], '\0');
        }
    }
    EXPECT_EQ(keys->rsaPublicExponent(), "010001");
    const cc::RsaKeyText* rsa = keys->rsaKey(255);
    ASSERT_NE(rsa, nullptr);
    // 256 hexadecimal digits are 128 bytes, a 1024-bit modulus, and each prime has half as many
    // digits.
    EXPECT_EQ(rsa->modulus.size(), 256u);
    EXPECT_EQ(rsa->prime2.size(), 128u);
    const cc::ResourceEncryptConfig* config = keys->encryptConfig(1);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->algorithm, 2);
    EXPECT_EQ(config->compressor, 4);
    // An id without a record in the file gives null, not a default.
    EXPECT_EQ(keys->encryptConfig(2), nullptr);
}

// Tries the first index past an end, or -1: 4 package tables of 512 entries, 512 AES and RC4 keys,
// 3 DES stages of 512 keys and 256 RSA pairs. The last check shows that the highest DES entry is
// still valid.
TEST(KeyMaterial, AccessorsRefuseIndicesOutsideTheirTables) {
    std::string error;
    auto keys = cc::KeyMaterial::parse(developmentText(), &error);
    ASSERT_TRUE(keys) << error;
    EXPECT_EQ(keys->packageKeyEntry(4, 0), nullptr);
    EXPECT_EQ(keys->packageKeyEntry(0, 512), nullptr);
    EXPECT_EQ(keys->packageKeyEntry(-1, 0), nullptr);
    EXPECT_EQ(keys->aesKey(512), nullptr);
    EXPECT_EQ(keys->desKey(3, 0), nullptr);
    EXPECT_EQ(keys->desKey(0, -1), nullptr);
    EXPECT_EQ(keys->rc4Key(512), nullptr);
    EXPECT_EQ(keys->rsaKey(256), nullptr);
    EXPECT_NE(keys->desKey(2, 511), nullptr);
}

TEST(KeyMaterial, KeyBytesComeFromTheirOwnLines) {
    std::string text = developmentText();
    // Digits in both cases are accepted, and the value makes byte i equal to i, so a swapped or
    // shifted byte shows at once.
    replaceLine(&text, "aes 5 ", "aes 5 000102030405060708090a0b0c0d0e0F");
    replaceLine(&text, "des 2 9 ", "des 2 9 F0E1D2C3B4A59687");
    // The smallest 32-bit integer, and with its sign the longest text an entry has to hold.
    replaceLine(&text, "package-key 3 100 ", "package-key 3 100 -2147483648");
    std::string error;
    auto keys = cc::KeyMaterial::parse(text, &error);
    ASSERT_TRUE(keys) << error;
    const uint8_t* aes = keys->aesKey(5);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(aes[i], i);
    const uint8_t expectedDes[8] = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87};
    EXPECT_EQ(0, memcmp(keys->desKey(2, 9), expectedDes, 8));
    EXPECT_STREQ(keys->packageKeyEntry(3, 100), "-2147483648");
}

TEST(KeyMaterial, SecretsAreNamedBytes) {
    // A lone "-" stands for a secret of no bytes. It must stay distinct from a name that is not in
    // the file, for which the lookup returns null.
    std::string text = developmentText() + "secret account.code 414243\nsecret empty -\n";
    std::string error;
    auto keys = cc::KeyMaterial::parse(text, &error);
    ASSERT_TRUE(keys) << error;
    ASSERT_NE(keys->secret("account.code"), nullptr);
    EXPECT_EQ(*keys->secret("account.code"), "ABC");
    ASSERT_NE(keys->secret("empty"), nullptr);
    EXPECT_EQ(*keys->secret("empty"), "");
    EXPECT_EQ(keys->secret("absent"), nullptr);
}

struct MalformedCase {
    const char* name;
    const char* prefix;       // line to replace ("" appends)
    const char* replacement;  // "" removes the line
    const char* message;      // expected error text after "line N: " (or whole text)
    // False for a missing record: that can be told only once the whole text has been read, so
    // there is no line to blame.
    bool namesLine;
};

// Several cases sit right at a limit: 2147483648 is one more than the largest 32-bit integer, and
// the short AES key has 31 digits. PackageEntryRepeated turns entry 7 into a second entry 6, so 7
// is missing as well, but the repeated line is met first and is what gets reported. StrayKeyBytes
// expects no quoted word, unlike UnknownRecord, because the unknown word there is itself key-like.
const MalformedCase kMalformed[] = {
    {"NoFormatRecord", "cardcore-keys", "", "the first record must be \"cardcore-keys 1\"", true},
    {"FutureVersion", "cardcore-keys", "cardcore-keys 2", "unsupported key file version 2", true},
    {"PackageValueTooLong", "package-key 0 7 ", "package-key 0 7 123456789012", "package key value must be a decimal 32-bit integer", true},
    {"PackageValueTooLarge", "package-key 0 7 ", "package-key 0 7 2147483648", "package key value must be a decimal 32-bit integer", true},
    {"PackageValueNotDecimal", "package-key 0 7 ", "package-key 0 7 12a4", "package key value must be a decimal 32-bit integer", true},
    {"PackageTableOutOfRange", "package-key 0 7 ", "package-key 4 7 1", "package key table must be 0-3", true},
    {"PackageEntryRepeated", "package-key 0 7 ", "package-key 0 6 1", "repeated package-key 0 6", true},
    {"PackageEntryMissing", "package-key 2 9 ", "", "missing package-key 2 9", false},
    {"KeyIndexOutOfRange", "package-key-index", "package-key-index 512", "package key index must be 0-511", true},
    {"AesKeyShort", "aes 3 ", "aes 3 00112233445566778899AABBCCDDEEF", "aes key must be 32 hexadecimal digits", true},
    {"AesKeyNotHex", "aes 3 ", "aes 3 00112233445566778899AABBCCDDEEFG", "aes key must be 32 hexadecimal digits", true},
    {"DesStageOutOfRange", "des 1 4 ", "des 3 4 0011223344556677", "des stage must be 0-2", true},
    {"DesKeyMissing", "des 1 4 ", "", "missing des 1 4", false},
    {"Rc4ExtraField", "rc4 8 ", "rc4 8 0011223344556677 99", "rc4 record needs 2 fields, has 3", true},
    {"Rc4KeyMissing", "rc4 511 ", "", "missing rc4 511", false},
    {"RsaModulusShort", "rsa 4 ", "rsa 4 00 00 00 00", "rsa modulus must be 256 hexadecimal digits", true},
    {"ExponentWrongLength", "rsa-public-exponent", "rsa-public-exponent 10001", "rsa public exponent must be 6 hexadecimal digits", true},
    {"EncryptConfigAlgorithm", "encrypt-config", "encrypt-config 1 6 19 4", "encrypt-config algorithm must be 1-5", true},
    {"EncryptConfigCompressor", "encrypt-config", "encrypt-config 1 2 19 6", "encrypt-config compressor must be 0-5", true},
    {"UnknownRecord", "rc4 8 ", "blowfish 8 0011", "unknown record \"blowfish\"", true},
    {"StrayKeyBytes", "rc4 8 ", "00112233445566778899AABBCCDDEEFF", "unknown record", true},
    {"SecretOddDigits", "", "secret salt ABC", "secret value must be an even number of hexadecimal digits, or '-'", true},
    {"SecretBadName", "", "secret sa/lt AB", "secret name must be 1-64 letters, digits, '_', '.' or '-'", true},
};

// googletest finds this overload by the type of its argument and prints the case by name instead
// of dumping the bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class KeyMaterialMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(KeyMaterialMalformed, IsRefusedWithTheLineAndNoKeyBytes) {
    const MalformedCase& c = GetParam();
    std::string text = developmentText();
    int line = 0;
    if (*c.prefix) {
        line = replaceLine(&text, c.prefix, c.replacement);
    } else {
        line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        text += std::string(c.replacement) + "\n";
    }
    std::string error;
    EXPECT_EQ(cc::KeyMaterial::parse(text, &error), nullptr);
    std::string expected = c.namesLine ? "line " + std::to_string(line) + ": " + c.message : c.message;
    EXPECT_EQ(error, expected);
    // The offending value itself never appears in the message.
    std::string replacement = c.replacement;
    // Takes the text after the last space, or the whole replacement if there is none, as with
    // StrayKeyBytes.
    size_t space = replacement.rfind(' ');
    std::string lastField = replacement.substr(space == std::string::npos ? 0 : space + 1);
    // Short fields may be in the message for good reason, such as the 2 in "unsupported key file
    // version 2", so just the longer ones, which could be key digits, are looked for.
    if (lastField.size() > 8) {
        EXPECT_EQ(error.find(lastField), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyMaterialMalformed, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(KeyMaterial, InconsistentRsaPairIsRefused) {
    std::string text = developmentText();
    // Swap the two primes of pair 17 with those of pair 18: every field is well formed,
    // but the modulus is no longer their product.
    size_t a = text.find("\nrsa 17 ");
    // The leading newline ties the match to the start of a line, which is why the line itself
    // begins at b + 1.
    size_t b = text.find("\nrsa 18 ");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    std::string line17 = text.substr(a + 1, text.find('\n', a + 1) - a - 1);
    std::string line18 = text.substr(b + 1, text.find('\n', b + 1) - b - 1);
    std::string primes18 = line18.substr(line18.size() - 257);
    std::string mixed = line17.substr(0, line17.size() - 257) + primes18;
    replaceLine(&text, "rsa 17 ", mixed);
    std::string error;
    EXPECT_EQ(cc::KeyMaterial::parse(text, &error), nullptr);
    // No line number here either: the fault is in how the fields fit together, so the message
    // names the pair.
    EXPECT_EQ(error, "rsa 17: the key pair is not consistent");
}

TEST(KeyMaterial, LoadingReplacesTheSetOnlyOnSuccess) {
    std::string error;
    ASSERT_TRUE(cc::loadKeyMaterial(kDevelopmentKeys, &error)) << error;
    const cc::KeyMaterial* loaded = cc::keyMaterial();
    ASSERT_NE(loaded, nullptr);

    std::string missing = testing::TempDir() + "/no-such.keys";
    EXPECT_FALSE(cc::loadKeyMaterial(missing, &error));
    EXPECT_EQ(error.rfind(missing + ": cannot open the key file", 0), 0u) << error;

    std::string broken = testing::TempDir() + "/broken.keys";
    std::ofstream(broken) << "cardcore-keys 1\naes 0 00\n";
    EXPECT_FALSE(cc::loadKeyMaterial(broken, &error));
    EXPECT_EQ(error, broken + ": line 2: aes key must be 32 hexadecimal digits");
    // The same pointer as before the two failed loads, so the earlier set is still in place.
    EXPECT_EQ(cc::keyMaterial(), loaded);

    cc::setKeyMaterial(nullptr);
    EXPECT_EQ(cc::keyMaterial(), nullptr);
}

// A file that does not tell its size (a pipe) is read to its end all the same; one that
// cannot be read at all is named as such.
TEST(KeyMaterial, LoadsFromAPipeAndRefusesAFolder) {
    std::string fifo = testing::TempDir() + "/keys.fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing waits until someone opens it for reading. Done on this thread, it
    // would block before the load could start.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << developmentText(); });
    std::string error;
    bool loaded = cc::loadKeyMaterial(fifo, &error);
    // Joined before the assertion, because a failing ASSERT leaves the function, and destroying a
    // thread that is still joinable ends the process.
    writer.join();
    ::unlink(fifo.c_str());
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(cc::keyMaterial()->packageKeyIndex(), 37);

    std::string folder = testing::TempDir();
    // A folder can be opened on Linux but not read, so the message differs from the one for a
    // missing file.
    EXPECT_FALSE(cc::loadKeyMaterial(folder, &error));
    EXPECT_EQ(error, folder + ": cannot read the key file");
    cc::setKeyMaterial(nullptr);
}

TEST(KeyMaterialDeathTest, EnvironmentNamesTheFileWhenNothingWasLoaded) {
    // This style runs the test program anew for each child instead of just forking, so the child
    // does not inherit a key set loaded by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a fresh child process: nothing loaded yet, so the variable is consulted.
    EXPECT_EXIT(
        {
            setenv(cc::kKeyMaterialEnvironment, kDevelopmentKeys.c_str(), 1);
            const cc::KeyMaterial* keys = cc::keyMaterial();
            std::exit(keys && keys->packageKeyIndex() == 37 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // With a bad path the result is null and the reason has to appear on standard error, where the
    // pattern is matched. The variable is set inside the child, so the parent's environment stays
    // as it was.
    EXPECT_EXIT(
        {
            setenv(cc::kKeyMaterialEnvironment, "/nonexistent/dev.keys", 1);
            std::exit(cc::keyMaterial() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "keys: /nonexistent/dev.keys: cannot open the key file");
}

}  // namespace
