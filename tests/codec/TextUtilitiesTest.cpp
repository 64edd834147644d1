/*
 * Checks the text conversions, colour and digest helpers, string editing, number conversions and
 * UTF-8 helpers, each against literal expected results. The first group shares one CMethod
 * instance per test, which is purged afterwards, while the later groups call static or free
 * functions and keep no state. Bad input matters as much as good input here: most helpers answer
 * it with a fixed fallback value, so these expectations record the fallbacks callers may meet.
 */
#include "common/Method.h"
#include "common/ValueCast.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// "中文" in UTF-8 and in GBK.
const char kChineseUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";
// Two bytes per character here against three in UTF-8, so byte lengths differ between the two
// forms.
const char kChineseGbk[] = "\xD6\xD0\xCE\xC4";

// GoogleTest builds a new fixture object for each test, so the reference is fetched again after
// the previous purge. It must not be used once TearDown has run.
class TextUtilities : public testing::Test {
protected:
    void TearDown() override { CMethod::purgeImpl(); }
    CMethod& method = *CMethod::sharedImpl();
};

TEST_F(TextUtilities, GbkAndUtf8ConvertBothWays) {
    std::string mixed = std::string("Lv.3 ") + kChineseUtf8 + "!";
    std::string gbk = method.utf8_to_mbcs(mixed.c_str());
    EXPECT_EQ(gbk, std::string("Lv.3 ") + kChineseGbk + "!");
    EXPECT_EQ(std::string(method.mbcs_to_utf8(gbk.c_str())), mixed);
}

TEST_F(TextUtilities, EmptyInputIsReturnedAsItIsAndNullGivesEmpty) {
    const char* empty = "";
    // Both sides are plain pointers, so this compares addresses: the very same pointer must come
    // back, not just equal text.
    EXPECT_EQ(method.utf8_to_mbcs(empty), empty);
    EXPECT_EQ(method.mbcs_to_utf8(empty), empty);
    EXPECT_STREQ(method.utf8_to_mbcs(nullptr), "");
}

TEST_F(TextUtilities, UnconvertibleCharactersBecomeQuestionMarks) {
    // A stray byte, and an emoji (valid UTF-8 that GBK cannot hold): one "?" each.
    EXPECT_STREQ(method.utf8_to_mbcs("a\xFF" "b\xF0\x9F\x98\x80" "c"), "a?b?c");
    // A GBK lead byte with nothing after it.
    EXPECT_STREQ(method.mbcs_to_utf8("ok\x81"), "ok?");
}

TEST_F(TextUtilities, LongTextsGrowTheScratchBuffers) {
    std::string utf8;
    for (int i = 0; i < 5000; ++i) utf8 += kChineseUtf8;
    std::string gbk = method.utf8_to_mbcs(utf8.c_str());
    // 5000 repeats of two characters at two bytes each make 20000 bytes, from 30000 bytes of
    // UTF-8.
    EXPECT_EQ(gbk.size(), 5000u * 4);
    EXPECT_EQ(std::string(method.mbcs_to_utf8(gbk.c_str())), utf8);
    // A short text after a long one must end at its own length, with nothing left over from the
    // larger result.
    EXPECT_STREQ(method.utf8_to_mbcs("short"), "short");
}

TEST_F(TextUtilities, CountsUtf8Characters) {
    EXPECT_EQ(method.getWideCountFromUtf8((std::string("a") + kChineseUtf8 + "b").c_str()), 4);
    EXPECT_EQ(method.getWideCountFromUtf8(""), 0);
    EXPECT_EQ(cc_utf8_strlen((std::string("a") + kChineseUtf8).c_str(), -1), 3);
    // The limit counts bytes: it covers "a" and the first byte of a three-byte sequence, and that
    // cut sequence still counts as one character.
    EXPECT_EQ(cc_utf8_strlen((std::string("a") + kChineseUtf8).c_str(), 2), 2);
}

TEST_F(TextUtilities, ColoursFromHexPairs) {
    const struct {
        const char* text;
        int position;
        eng::Color3B colour;
    } cases[] = {
        {"FF8000", 0, {255, 128, 0}},
        {"#[a0b0C0]", 2, {160, 176, 192}},
        {"FF80", 0, {255, 255, 255}},
        {"12345G", 0, {255, 255, 255}},
        {"FF8000", 1, {255, 255, 255}},
        {"FF8000", -1, {255, 255, 255}},
    };
    // Six hex digits must follow the position, in either case of letters; otherwise the answer is
    // white. "FF8000" at 1 has only five digits left, and a negative position fails as well.
    for (const auto& c : cases) {
        EXPECT_EQ(method.colorFromString(c.text, c.position), c.colour) << c.text << " at " << c.position;
    }
}

TEST_F(TextUtilities, BufferMd5IsUpperCaseHex) {
    EXPECT_EQ(method.GetBufferMD5("", 0), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(method.GetBufferMD5("abc", 3), "900150983CD24FB0D6963F7D28E17F72");
    // The module was released again: a second digest works the same.
    EXPECT_EQ(method.GetBufferMD5("abc", 3), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(TextUtilities, RemovesAndSplits) {
    EXPECT_EQ(method.removeReturnChar("a\nb\n\nc\n"), "abc");
    EXPECT_EQ(method.removeString("abcabcab", "ab"), "cc");
    EXPECT_EQ(method.removeString("aaa", "aa"), "a");
    EXPECT_EQ(method.removeString("abc", ""), "abc");
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1,2,3", ",", {"1", "2", "3"}},
        {"1,,3,", ",", {"1", "", "3", ""}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
        {"", ",", {}},
    };
    // Neighbouring and trailing separators give empty pieces, but an empty text gives no piece at
    // all, and an empty separator leaves the text whole.
    for (const auto& c : cases) {
        std::vector<std::string> pieces;
        method.splitString(c.text, c.separator, &pieces);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << "\" by \"" << c.separator << '"';
    }
}

TEST_F(TextUtilities, Utf16PlaceholderIsH) {
    int length = 0;
    EXPECT_STREQ(method.utf16_char_to_utf8(0x4E2D, &length), "h");
    EXPECT_EQ(length, 1);
}

TEST(ValueCast, ValuesToTextWithPrintfRules) {
    EXPECT_EQ(CValueCast::valueToStr(true), "1");
    EXPECT_EQ(CValueCast::valueToStr(false), "0");
    EXPECT_EQ(CValueCast::valueToStr(-5), "-5");
    // Above INT_MAX, so this fails if the value is ever formatted as signed.
    EXPECT_EQ(CValueCast::valueToStr(4000000000u), "4000000000");
    EXPECT_EQ(CValueCast::valueToStr(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(CValueCast::valueToStr(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(CValueCast::valueToStr(1.5f), "1.500000");
    EXPECT_EQ(CValueCast::valueToStr(-0.25), "-0.250000");
    EXPECT_EQ(CValueCast::valueToStr('x'), "x");
    EXPECT_EQ(CValueCast::valueToStr(static_cast<const char*>(nullptr)), "");
}

TEST(ValueCast, TextsToValuesScanAPrefixAndGiveZeroOtherwise) {
    EXPECT_EQ(CValueCast::strToInt("42abc"), 42);
    EXPECT_EQ(CValueCast::strToInt("  -7"), -7);
    EXPECT_EQ(CValueCast::strToInt("abc"), 0);
    EXPECT_EQ(CValueCast::strToInt("99999999999"), INT_MAX);
    // A negative text wraps round to 2^32 - 1, whereas a number that is too large stops at the
    // maximum.
    EXPECT_EQ(CValueCast::strToUint("-1"), 4294967295u);
    EXPECT_EQ(CValueCast::strToUint("99999999999"), UINT_MAX);
    EXPECT_EQ(CValueCast::strToInt64("-9000000000"), -9000000000LL);
    EXPECT_EQ(CValueCast::strToUint64("18446744073709551615"), ULLONG_MAX);
    EXPECT_FLOAT_EQ(CValueCast::strToFloat("2.5x"), 2.5f);
    EXPECT_DOUBLE_EQ(CValueCast::strToDouble("2.5e3"), 2500.0);
    EXPECT_DOUBLE_EQ(CValueCast::strToDouble("."), 0.0);
    EXPECT_FALSE(CValueCast::strToBool("0"));
    EXPECT_TRUE(CValueCast::strToBool("3"));
    // Truth is decided by the scanned number, so a word without leading digits counts as 0.
    EXPECT_FALSE(CValueCast::strToBool("true"));
}

TEST(ValueCast, PureNumbersAreDigitsOnly) {
    // Empty text passes because it holds no character that is not a digit; callers that need a
    // number must test for emptiness themselves.
    EXPECT_TRUE(isPureNumber(""));
    EXPECT_TRUE(isPureNumber("0123"));
    EXPECT_FALSE(isPureNumber("12a3"));
    EXPECT_FALSE(isPureNumber("-1"));
    EXPECT_FALSE(isPureNumber(" 1"));
}

TEST(Utf8Helpers, CodePointsAndUtf16) {
    EXPECT_EQ(cc_utf8_get_char(kChineseUtf8), 0x4E2Du);
    EXPECT_EQ(cc_utf8_get_char("\xFF"), 0xFFFDu);
    EXPECT_EQ(cc_utf8_get_char("\xE4\xB8"), 0xFFFDu);  // cut short by the NUL
    EXPECT_EQ(cc_utf8_get_char(""), 0u);

    int written = -1;
    // The returned array belongs to the caller, hence the unique_ptr. A length of -1 reads up to
    // the NUL.
    std::unique_ptr<unsigned short[]> units(cc_utf16_from_utf8("a\xE4\xB8\xAD\xF0\x9F\x98\x80", -1, &written));
    ASSERT_TRUE(units);
    ASSERT_EQ(written, 4);
    EXPECT_EQ(units[0], 0x61);
    EXPECT_EQ(units[1], 0x4E2D);
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give 0xD83D and its lower ten bits
    // 0x200 give 0xDE00. The count of 4 includes both halves but not the closing 0.
    EXPECT_EQ(units[2], 0xD83D);
    EXPECT_EQ(units[3], 0xDE00);
    EXPECT_EQ(units[4], 0);
    // Only the first two bytes: "a" then a cut sequence.
    EXPECT_EQ(cc_utf16_from_utf8("a\xE4\xB8\xAD", 2, nullptr), nullptr);
    EXPECT_EQ(cc_utf16_from_utf8("\xC0\x80", -1, nullptr), nullptr);  // over-long form
}

TEST(Utf8Helpers, UnicodeSpaces) {
    for (unsigned short c : {0x20, 0x09, 0x0A, 0xA0, 0x3000, 0x2003}) EXPECT_TRUE(isspace_unicode(c)) << c;
    for (unsigned short c : {0x61, 0x200B, 0x4E2D, 0}) EXPECT_FALSE(isspace_unicode(c)) << c;
}

}  // namespace
