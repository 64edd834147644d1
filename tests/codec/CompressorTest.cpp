/*
 * Checks the compressors made by VXCompress::create, first against one contract shared by four
 * algorithms, then for details of single formats. The shared tests compress into a buffer sized by
 * the compressor's own bound and decompress into one whose length the caller already knows, which
 * must match the original exactly. The later tests pin size bounds, the stored length and log
 * lines of LZO, the LZMA header, and the bzip2 slot, which refuses both directions. Most tests
 * hold a QuietLog while they run, so that report lines are collected and can be compared.
 */
#include "res/codec/VXCompress.h"
#include "res/codec/VXCrypt.h"

#include "engine/base/ByteOrder.h"
#include "engine/base/Log.h"

#include "CodecTestSupport.h"

#include <gtest/gtest.h>

namespace {

using codec_test::Bytes;

struct CollectingSink : eng::LogSink {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

// Silences (and records) the LZO report lines during a test.
struct QuietLog {
    CollectingSink sink;
    QuietLog() { eng::setLogSink(&sink); }
    // The log keeps a bare pointer to the sink member, so it is detached here, before the member
    // is destroyed. The previous sink is not restored, so two of these must not overlap.
    ~QuietLog() { eng::setLogSink(nullptr); }
};

struct CompressorCase {
    const char* name;
    int id;
};

// The bzip2 id is left out because its compressor refuses all work and could not pass the shared
// tests. The names become test name suffixes, so they must stay unique and free of spaces or
// punctuation.
const CompressorCase kCompressors[] = {
    {"QuickLz", VXCrypt::COMPRESS_QLZ},
    {"Lzma", VXCrypt::COMPRESS_LZMA},
    {"Lzo", VXCrypt::COMPRESS_LZO},
    {"Zlib", VXCrypt::COMPRESS_ZLIB},
};

// Uses EXPECT because an ASSERT cannot appear in a function that returns a value. The result is
// trimmed from the bound to the bytes actually produced, since the decompressors are given the
// exact stream length.
Bytes compressWith(VXCompress& c, const Bytes& input) {
    unsigned int bound = c.getMaxCompressBufferSize(unsigned(input.size()));
    Bytes out(bound);
    unsigned int produced = 0;
    EXPECT_TRUE(c.compressBuffer(input.data(), unsigned(input.size()), out.data(), bound, &produced));
    EXPECT_LE(produced, bound);
    out.resize(produced);
    return out;
}

class Compressor : public testing::TestWithParam<CompressorCase> {
protected:
    // As a fixture member it covers the whole test body, including the compressors created in it.
    QuietLog quiet;
};

TEST_P(Compressor, RoundTripsEveryVectorInputAndEmptyInput) {
    auto c = VXCompress::create(GetParam().id);
    ASSERT_TRUE(c);
    // The list starts with an empty input, whose data() may be null, so both directions have to
    // accept a zero length with such a pointer.
    std::vector<Bytes> inputs = {Bytes()};
    for (const char* name : codec_test::kVectorNames) {
        inputs.push_back(codec_test::readFile(codec_test::quicklzVector(std::string(name) + ".raw")));
    }
    for (const Bytes& input : inputs) {
        SCOPED_TRACE(input.size());
        Bytes stream = compressWith(*c, input);
        Bytes back(input.size());
        ASSERT_TRUE(c->decompressBuffer(stream.data(), unsigned(stream.size()), back.data(), unsigned(back.size())));
        EXPECT_EQ(back, input);
    }
}

TEST_P(Compressor, RefusesAWrongOutputLengthAndTruncatedStreams) {
    auto c = VXCompress::create(GetParam().id);
    ASSERT_TRUE(c);
    Bytes input = codec_test::readFile(codec_test::quicklzVector("script-100k.raw"));
    input.resize(5000);
    Bytes stream = compressWith(*c, input);
    // One byte short or long of the real length: never a silent partial result.
    for (size_t outLength : {input.size() - 1, input.size() + 1}) {
        Bytes back(outLength);
        EXPECT_FALSE(c->decompressBuffer(stream.data(), unsigned(stream.size()), back.data(), unsigned(outLength)))
            << outLength;
    }
    // The cuts leave nothing, one byte, four bytes (the size of LZO's length field alone), half
    // the stream, and all but the last byte.
    for (size_t cut : {size_t(0), size_t(1), size_t(4), stream.size() / 2, stream.size() - 1}) {
        Bytes part(stream.begin(), stream.begin() + long(cut));
        Bytes back(input.size());
        EXPECT_FALSE(c->decompressBuffer(part.data(), unsigned(part.size()), back.data(), unsigned(back.size())))
            << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Compressor, testing::ValuesIn(kCompressors),
                         [](const testing::TestParamInfo<CompressorCase>& info) { return info.param.name; });

// The expansion bound refuses forged frame lengths, so it must hold for the input each
// format packs best: long runs of one byte.
TEST_P(Compressor, ARunOfZerosInflatesWithinTheExpansionBound) {
    std::unique_ptr<VXCompress> c = VXCompress::create(GetParam().id);
    ASSERT_NE(c, nullptr);
    const Bytes zeros(8 << 20, 0);
    const Bytes packed = compressWith(*c, zeros);
    // Only the packed length goes into the bound. If it came out below the 8388608 zeros, a valid
    // stream would be taken for a forged one.
    EXPECT_LE(zeros.size(), c->maxDecompressedLength(packed.size())) << packed.size() << " bytes";
}

TEST(Compressor, BoundsFollowEachAlgorithm) {
    QuietLog quiet;
    // The sums show how each bound grows: 300 is a third of 900 and 100 is a sixteenth of 1600,
    // each followed by a fixed addition. Bzip2 reports 0 because it never produces output.
    struct {
        int id;
        unsigned int length, bound;
    } cases[] = {
        {VXCrypt::COMPRESS_QLZ, 1000, 1400},  {VXCrypt::COMPRESS_LZMA, 900, 900 + 300 + 133},
        {VXCrypt::COMPRESS_LZO, 1600, 1600 + 100 + 71}, {VXCrypt::COMPRESS_BZ2, 1000, 0},
    };
    for (auto& c : cases) {
        // The result of create is used without a null check, so an object must exist for the bzip2
        // id too, unlike the two ids below.
        EXPECT_EQ(VXCompress::create(c.id)->getMaxCompressBufferSize(c.length), c.bound) << c.id;
    }
    EXPECT_EQ(VXCompress::create(VXCrypt::COMPRESS_NONE), nullptr);
    EXPECT_EQ(VXCompress::create(6), nullptr);
}

TEST(Compressor, LzoAppendsTheLengthAndReportsBothDirections) {
    QuietLog quiet;
    VXLzoCompress lzo;
    ASSERT_TRUE(lzo.init());
    Bytes input(3000, 'x');
    Bytes stream = compressWith(lzo, input);
    // Stops the test before the size() - 4 indexes below could wrap round.
    ASSERT_GE(stream.size(), 4u);
    unsigned int stored = 0;
    ASSERT_TRUE(lzo.storedLength(stream.data(), unsigned(stream.size()), &stored));
    EXPECT_EQ(stored, 3000u);
    // The length sits in the last four bytes, low byte first: 3000 is 0x0BB8, so 0xB8 comes first
    // and 0x0B after it.
    EXPECT_EQ(stream[stream.size() - 4], 3000 & 0xff);
    EXPECT_EQ(stream[stream.size() - 3], 3000 >> 8);
    Bytes back(input.size());
    ASSERT_TRUE(lzo.decompressBuffer(stream.data(), unsigned(stream.size()), back.data(), unsigned(back.size())));
    ASSERT_EQ(quiet.sink.lines.size(), 2u);
    // The report lines count the compressed data without the four length bytes.
    unsigned body = unsigned(stream.size() - 4);
    EXPECT_EQ(quiet.sink.lines[0], "compressed 3000 bytes into " + std::to_string(body) + " bytes");
    EXPECT_EQ(quiet.sink.lines[1], "decompressed " + std::to_string(body) + " bytes back into 3000 bytes");
}

// A stream that does not decode fails without a log line: the caller reports bad input.
TEST(Compressor, LzoRefusesDamagedStreamsWithoutALogLine) {
    QuietLog quiet;
    VXLzoCompress lzo;
    ASSERT_TRUE(lzo.init());
    Bytes stream = compressWith(lzo, Bytes(3000, 'x'));
    // Compressing has already logged a line; clearing it leaves only what the failing calls below
    // might add.
    quiet.sink.lines.clear();
    Bytes back(3000);
    Bytes damaged = stream;
    damaged[0] ^= 0xff;
    // Three separate causes of failure follow: a damaged first byte, an intact stream with an
    // output one byte too small, and an input shorter than the four-byte length field.
    EXPECT_FALSE(lzo.decompressBuffer(damaged.data(), unsigned(damaged.size()), back.data(), 3000));
    EXPECT_FALSE(lzo.decompressBuffer(stream.data(), unsigned(stream.size()), back.data(), 2999));
    EXPECT_FALSE(lzo.decompressBuffer(stream.data(), 3, back.data(), 3000));
    EXPECT_EQ(quiet.sink.lines, std::vector<std::string>{});
}

TEST(Compressor, LzmaStreamStartsWithItsPropertiesAnd64KiBDictionary) {
    VXLzmaCompress lzma;
    Bytes stream = compressWith(lzma, Bytes(100, 'a'));
    ASSERT_GE(stream.size(), 5u);
    // Properties byte for lc=3 lp=0 pb=2, then the dictionary size little-endian.
    EXPECT_EQ(stream[0], 0x5d);
    EXPECT_EQ(eng::loadLittleEndian<uint32_t>(stream.data() + 1), 1u << 16);
}

TEST(Compressor, LzmaHeaderClaimingAHugeDictionaryIsNotAllocated) {
    VXLzmaCompress lzma;
    Bytes input = codec_test::readFile(codec_test::quicklzVector("dna-50000.raw"));
    Bytes stream = compressWith(lzma, input);
    // 4 GiB - 1: the sanitizer's allocator would abort on such a request.
    stream[1] = stream[2] = stream[3] = stream[4] = 0xff;
    Bytes back(input.size());
    // Decoding still succeeds, because matches only reach back into output already produced and
    // the larger claimed dictionary changes nothing for this data.
    ASSERT_TRUE(lzma.decompressBuffer(stream.data(), unsigned(stream.size()), back.data(), unsigned(back.size())));
    EXPECT_EQ(back, input);
}

TEST(Compressor, Bzip2SlotDoesNothing) {
    VXBz2Compress bz2;
    unsigned char in[8] = {1, 2, 3}, out[64] = {};
    // Starts at a value other than 0, so the check below proves that the failing call itself
    // clears the count.
    unsigned int produced = 99;
    EXPECT_FALSE(bz2.compressBuffer(in, sizeof in, out, sizeof out, &produced));
    EXPECT_EQ(produced, 0u);
    EXPECT_FALSE(bz2.decompressBuffer(in, sizeof in, out, sizeof out));
}

}  // namespace
