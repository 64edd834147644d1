// VXCCAPI's digest: the crypto module's MD5 as 32 upper-case hexadecimal digits.
#include <gtest/gtest.h>

#include <string>

#include "common/Method.h"
#include "platform/VXCCAPI.h"

namespace {

TEST(VXCCAPITest, BufferMD5KnownAnswers) {
    // Pairs the input bytes with the digest text; a std::string keeps its own length, so an input
    // may hold zero bytes.
    struct Case {
        std::string bytes;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {std::string("a\0b", 3), "70350F6027BCE3713F6B76473084309B"},  // the zero byte counts
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
    };
    // Passes pointer and size, so the third case is hashed as three bytes rather than ending at
    // "a".
    for (const Case& c : cases)
        EXPECT_EQ(VXCCAPI::sharedInstance()->getBufferMD5(c.bytes.data(), static_cast<unsigned>(c.bytes.size())),
                  c.digest);
    // A plain TEST has no fixture teardown to purge the shared state.
    VXCCAPI::purgeShared();
    CMethod::purgeImpl();
}

}  // namespace
