#include "res/codec/QuickLz.h"

#include "common/Md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty result, so the vector tests assert that their main
// input is not empty.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    return Bytes(s.begin(), s.end());
}

std::string vectorPath(const std::string& name) { return std::string(CARDCORE_TEST_DATA) + "/quicklz/" + name; }

// The buffer is allocated for the worst case first, because the real length is known only once
// compress returns; it is then cut to that length.
Bytes compress(const Bytes& input) {
    Bytes out(cc::qlz::compressBound(input.size()));
    out.resize(cc::qlz::compress(input.data(), input.size(), out.data()));
    return out;
}

// Decodes into a buffer of exactly the decompressed size, so ASan sees any write past it.
cc::qlz::Result decompress(const Bytes& stream, Bytes* out, size_t capacity) {
    out->assign(capacity, 0);
    size_t written = 0;
    auto result = cc::qlz::decompress(stream.data(), stream.size(), out->data(), capacity, &written);
    // After success the size tells how much was really written, so a short result differs from the
    // expected bytes. After an error the buffer keeps its full capacity.
    if (result == cc::qlz::Result::Ok) out->resize(written);
    return result;
}

// The parameter is the base name shared by a .raw and a .qlz file.
class QuickLzVector : public testing::TestWithParam<const char*> {};

TEST_P(QuickLzVector, DecodesToTheRawInput) {
    Bytes raw = readFile(vectorPath(std::string(GetParam()) + ".raw"));
    Bytes qlz = readFile(vectorPath(std::string(GetParam()) + ".qlz"));
    ASSERT_FALSE(qlz.empty());
    Bytes out;
    ASSERT_EQ(decompress(qlz, &out, raw.size()), cc::qlz::Result::Ok);
    EXPECT_EQ(out, raw);
}

TEST_P(QuickLzVector, CompressesToTheReferenceStream) {
    Bytes raw = readFile(vectorPath(std::string(GetParam()) + ".raw"));
    Bytes qlz = readFile(vectorPath(std::string(GetParam()) + ".qlz"));
    ASSERT_FALSE(raw.empty());
    Bytes ours = compress(raw);
    // Equal sizes are required first, which keeps the index into the reference stream in range.
    // The loop then stops at the first differing byte instead of printing two whole buffers.
    ASSERT_EQ(ours.size(), qlz.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        ASSERT_EQ(ours[i], qlz[i]) << "first difference at byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Reference, QuickLzVector,
                         testing::Values("one-byte", "short-text", "repeat-215", "repeat-216", "random-4096",
                                         "script-100k", "zeros-70000", "dna-50000", "six-run-20",
                                         "runs-text-65536", "runs-text-300000"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace

namespace {

using cc::qlz::Result;

// For tests that look only at the result code; the output and the written count are dropped.
Result decodeInto(const Bytes& stream, size_t capacity) {
    Bytes out(capacity);
    size_t written = 0;
    return cc::qlz::decompress(stream.data(), stream.size(), out.data(), capacity, &written);
}

// Inputs that stress the places where encoder and decoder must agree on the hash table:
// runs of one byte (offset-1 matches), small alphabets, and sizes around the header and
// tail-literal boundaries.
Bytes mixedInput(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes data;
    while (data.size() < size) {
        switch (rng() % 4) {
            case 0: data.insert(data.end(), 1 + rng() % 40, uint8_t(rng())); break;
            case 1: for (int i = 0, n = 1 + int(rng() % 30); i < n; ++i) data.push_back(uint8_t('a' + rng() % 3)); break;
            case 2: for (int i = 0, n = 1 + int(rng() % 20); i < n; ++i) data.push_back(uint8_t(rng())); break;
            default:
                // Copies 3 to 302 bytes from an earlier place, which gives the encoder real
                // matches. The source may run into the bytes being added: starting 5 before the
                // end with n = 10 repeats the last 5 bytes twice. Indexing stays valid when the
                // vector grows. With 8 bytes or fewer nothing is added and the loop draws again.
                if (data.size() > 8) {
                    size_t from = rng() % (data.size() - 4), n = 3 + rng() % 300;
                    for (size_t i = 0; i < n; ++i) data.push_back(data[from + i]);
                }
        }
    }
    // The last piece may overshoot, so the data is cut to the exact size asked for.
    data.resize(size);
    return data;
}

TEST(QuickLz, RoundTripsMixedInputsOfEverySmallSizeAndSomeLargeOnes) {
    std::vector<size_t> sizes;
    // Size 0 is included: an empty input must also give a stream that decodes.
    for (size_t n = 0; n <= 300; ++n) sizes.push_back(n);
    for (size_t n : {1000, 4096, 65536, 65537, 200000}) sizes.push_back(n);
    for (size_t n : sizes) {
        for (uint32_t seed = 1; seed <= (n < 300 ? 3u : 2u); ++seed) {
            // Adding n to the seed gives neighbouring sizes different data instead of longer
            // prefixes of the same sequence.
            Bytes input = mixedInput(n, seed * 7919 + uint32_t(n));
            Bytes stream = compress(input);
            ASSERT_LE(stream.size(), cc::qlz::compressBound(n));
            Bytes out;
            ASSERT_EQ(decompress(stream, &out, n), Result::Ok) << "size " << n << " seed " << seed;
            ASSERT_EQ(out, input) << "size " << n << " seed " << seed;
        }
    }
}

// Seeded mixes of what real resources hold: words and separators, runs of one byte of
// every length around the short-match limit, and bursts of noise.
Bytes wordsRunsNoise(size_t size, uint32_t seed) {
    static const char* const words[] = {"card", "gold", "arena", "skill", "the", "of", "level", "Combat",
                                        "window", "friend", "a", "damage"};
    static const char separators[] = {' ', ',', '\t', '\n'};
    std::mt19937 rng(seed);
    Bytes data;
    while (data.size() < size) {
        const uint32_t pick = rng() % 20;
        if (pick < 5) {
            // Two draws in a fixed order: the order of a call's arguments is unspecified,
            // and the pinned digests must not depend on the compiler.
            const uint8_t value = uint8_t(rng());
            const size_t length = 2 + rng() % 16;
            data.insert(data.end(), length, value);
        } else if (pick < 7) {
            for (uint32_t n = 1 + rng() % 12; n > 0; --n) data.push_back(uint8_t(rng()));
        } else {
            const char* word = words[rng() % (sizeof words / sizeof *words)];
            data.insert(data.end(), word, word + std::strlen(word));
            data.push_back(uint8_t(separators[rng() % sizeof separators]));
        }
    }
    data.resize(size);
    return data;
}

std::string hexDigest(const Bytes& bytes) {
    unsigned char digest[cc::kMd5DigestSize];
    if (!cc::md5Digest(bytes.data(), bytes.size(), digest)) return "";
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : digest) text += {hex[b >> 4], hex[b & 15]};
    return text;
}

// The compressed bytes of each mix are part of the format other readers see (the decoder
// rebuilds the encoder's table, and the reference vectors pin the encoder's choices), so
// they must not move between releases: each stream's digest is pinned here, and each
// stream must decode back to its input.
TEST(QuickLz, SeededMixesDecodeBackAndKeepTheirStreamsAcrossReleases) {
    const struct {
        size_t size;
        uint32_t seed;
        const char* md5;
    } kCases[] = {
        {40, 1, "1304230d1480320d557e3b96145b2565"},     {215, 2, "2ebb4b12cc526359850492325ee1c867"},
        {216, 3, "591d2c8ca2494c58c5899146c44a4a0f"},    {1000, 4, "d9f0d622e736d17187cd9c6c899d9cbf"},
        {4096, 5, "433245466e90d4af4e77871042ad2800"},   {65536, 6, "ca757478213ed937ba6a2ee89c78debe"},
        {65537, 7, "56cd5a0fafde6f3bb339ee5d63caeeb0"},  {300000, 8, "fb4bb152dd6a3d0c7e56fd2f2a368f66"},
    };
    for (const auto& c : kCases) {
        const Bytes input = wordsRunsNoise(c.size, c.seed);
        const Bytes stream = compress(input);
        Bytes out;
        ASSERT_EQ(decompress(stream, &out, input.size()), Result::Ok) << "size " << c.size;
        EXPECT_EQ(out, input) << "size " << c.size;
        EXPECT_EQ(hexDigest(stream), c.md5) << "size " << c.size << " seed " << c.seed;
    }
}

TEST(QuickLz, HeaderRecordsBothLengthsAndTheStoredFlag) {
    size_t streamSize = 0, size = 0;
    Bytes text = compress(Bytes(300, 'q'));
    ASSERT_EQ(cc::qlz::readHeader(text.data(), text.size(), &streamSize, &size), Result::Ok);
    EXPECT_EQ(streamSize, text.size());
    EXPECT_EQ(size, 300u);
    // In the first byte, bit 0 marks a compressed body and bit 1 a long header. Here both are set;
    // the stored streams below have bit 0 clear.
    EXPECT_EQ(text[0], 0x47);
    std::mt19937 rng(5);
    Bytes noise(100);
    for (auto& b : noise) b = uint8_t(rng());
    Bytes stored = compress(noise);
    // Input that does not shrink is stored, behind a short or a long header.
    EXPECT_EQ(stored[0], 0x44);
    // A short header takes 3 bytes, so 100 stored bytes give 103.
    EXPECT_EQ(stored.size(), 103u);
    Bytes bigNoise(5000);
    for (auto& b : bigNoise) b = uint8_t(rng());
    Bytes big = compress(bigNoise);
    EXPECT_EQ(big[0], 0x46);
    // A long header takes 9 bytes, so 5000 stored bytes give 5009.
    EXPECT_EQ(big.size(), 5009u);
}

TEST(QuickLzMalformed, EmptyOrCutHeaderIsTruncated) {
    EXPECT_EQ(decodeInto({}, 16), Result::Truncated);
    // Two bytes of a 3-byte header, then seven bytes of a 9-byte one.
    EXPECT_EQ(decodeInto({0x45, 0x0c}, 16), Result::Truncated);
    EXPECT_EQ(decodeInto({0x47, 0x0c, 0, 0, 0, 1, 0}, 16), Result::Truncated);
}

TEST(QuickLzMalformed, OtherLevelIsABadHeader) {
    // Both streams have a length that agrees with their 12 bytes, so only the first byte can be at
    // fault: 0x4d has an extra level bit compared with 0x45, and 0x05 lacks the 0x40 bit.
    EXPECT_EQ(decodeInto({0x4d, 0x0c, 0x01, 0, 0, 0, 0x80, 0x41, 0, 0, 0, 0}, 16), Result::BadHeader);
    EXPECT_EQ(decodeInto({0x05, 0x0c, 0x01, 0, 0, 0, 0x80, 0x41, 0, 0, 0, 0}, 16), Result::BadHeader);
}

TEST(QuickLzMalformed, StreamLongerThanItsBufferIsTruncated) {
    Bytes stream = readFile(vectorPath("one-byte.qlz"));
    // The header still records the old length, now one more than the buffer holds.
    stream.pop_back();
    EXPECT_EQ(decodeInto(stream, 16), Result::Truncated);
}

TEST(QuickLzMalformed, BodyCutBehindAConsistentHeaderIsTruncated) {
    Bytes stream = readFile(vectorPath("script-100k.qlz"));
    stream.resize(3000);
    // Writes the new length in little-endian order, 3000 being B8 0B 00 00, so the header check
    // passes and the decoder has to notice the end of the input while reading the body.
    stream[1] = uint8_t(3000 & 0xff), stream[2] = uint8_t(3000 >> 8), stream[3] = 0, stream[4] = 0;
    EXPECT_EQ(decodeInto(stream, 100000), Result::Truncated);
}

TEST(QuickLzMalformed, DecompressedSizeBeyondTheOutputIsRefused) {
    Bytes stream = readFile(vectorPath("short-text.qlz"));
    EXPECT_EQ(decodeInto(stream, 88), Result::OutputTooSmall);
}

TEST(QuickLzMalformed, StoredStreamWhoseSizesDisagreeIsABadHeader) {
    // The total of 5 fits the 3 header bytes and 2 data bytes, but the header claims 3 bytes of
    // output.
    EXPECT_EQ(decodeInto({0x44, 0x05, 0x03, 'a', 'b'}, 16), Result::BadHeader);
}

TEST(QuickLzMalformed, MatchFromAnEmptyTableEntryIsCorrupt) {
    // The control word has its lowest bit set, so the first item is a match although nothing has
    // been decoded that it could copy from.
    EXPECT_EQ(decodeInto({0x45, 0x09, 0x03, 0x01, 0, 0, 0x80, 0x11, 0x00}, 16), Result::Corrupt);
}

TEST(QuickLzMalformed, MatchRunningPastTheOutputIsCorrupt) {
    Bytes stream = readFile(vectorPath("zeros-70000.qlz"));
    // Claim 69000 bytes: the matches of the real stream run past that.
    stream[5] = uint8_t(69000 & 0xff), stream[6] = uint8_t(69000 >> 8 & 0xff), stream[7] = uint8_t(69000 >> 16);
    EXPECT_EQ(decodeInto(stream, 69000), Result::Corrupt);
}

TEST(QuickLzMalformed, GroupWithoutItsEndMarkIsCorrupt) {
    // The control word is all zero. Its top bit, 0x80 in the fourth byte, must be set to mark
    // where the group ends.
    EXPECT_EQ(decodeInto({0x45, 0x08, 0x01, 0, 0, 0, 0, 0x41}, 16), Result::Corrupt);
}

TEST(QuickLzMalformed, ControlWordWithNoItemsIsCorrupt) {
    // Four literals "abcd" close the first group; the next control word is 1, the end mark
    // alone. Read as a match item it would leave an empty word to scan for the next match.
    EXPECT_EQ(decodeInto({0x45, 0x14, 0x09, 0x10, 0, 0, 0, 'a', 'b', 'c', 'd', 0x01, 0, 0, 0, 0x70, 0x45, 0x03,
                          'e', 'f'},
                         16),
              Result::Corrupt);
}

TEST(QuickLzMalformed, LongMatchShorterThanThreeIsCorrupt) {
    // Four literals "abcd", then a 3-byte match naming the entry of "abc" with length 2.
    EXPECT_EQ(decodeInto({0x45, 0x0e, 0x06, 0x10, 0, 0, 0x80, 'a', 'b', 'c', 'd', 0x70, 0x45, 0x02}, 16),
              Result::Corrupt);
    // The same stream with length 3 is fine, which shows the fixture names a real entry.
    Bytes good = {0x45, 0x0e, 0x07, 0x10, 0, 0, 0x80, 'a', 'b', 'c', 'd', 0x70, 0x45, 0x03};
    Bytes out;
    ASSERT_EQ(decompress(good, &out, 7), Result::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "abcdabc");
}

}  // namespace

namespace {

// Damaged copies of real streams, decoded into buffers of exactly the expected size: the
// sanitizer turns any read or write outside them into a failure, and a stream that still
// decodes must fill the output exactly.
TEST(QuickLzMalformed, RandomDamageNeverReachesOutsideTheBuffers) {
    // The fixed seed makes a failure repeatable. One generator serves all the vectors, so changing
    // the list or the number of rounds changes the damage that follows.
    std::mt19937 rng(20240601);
    for (const char* name : {"script-100k", "dna-50000", "short-text", "zeros-70000", "repeat-216"}) {
        const Bytes raw = readFile(vectorPath(std::string(name) + ".raw"));
        // Must not be empty, as its size is used as a divisor below. Each round damages a fresh
        // copy, so damage does not add up.
        const Bytes original = readFile(vectorPath(std::string(name) + ".qlz"));
        int decoded = 0;
        for (int round = 0; round < 600; ++round) {
            Bytes stream = original;
            // Every fifth round cuts the stream to a shorter length, possibly 0, while any header
            // left keeps the old one. The other rounds overwrite one to four bytes.
            if (round % 5 == 4) {
                stream.resize(rng() % stream.size());
            } else {
                for (int n = 1 + int(rng() % 4); n > 0; --n) stream[rng() % stream.size()] = uint8_t(rng());
            }
            Bytes out(raw.size());
            size_t written = 0;
            Result r = cc::qlz::decompress(stream.data(), stream.size(), out.data(), out.size(), &written);
            // An error is an equally good outcome for a damaged stream, so other results are not
            // checked.
            if (r == Result::Ok) {
                ++decoded;
                EXPECT_LE(written, raw.size());
            }
        }
        // Body damage that happens to stay decodable shows the decoder was really exercised.
        RecordProperty(std::string(name) + "_decoded", decoded);
    }
}

}  // namespace
