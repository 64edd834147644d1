/*
 * Exercises a table of ciphers, mostly through the process-wide module: addCrypt or setCrypt fills
 * a slot, a sizing call gives the buffer length, then encryptBuffer or decryptBuffer does the
 * work. A cipher's frame is the enciphered body, for AES and triple DES an optional tail block
 * with its length, and a four-byte trailer with the plain length. The fixture loads keys and holds
 * a module reference, while the plain TEST cases manage modules and keys themselves. RC4 slots
 * carry key streams between calls, so several tests rekey a slot before using it again.
 */
#include "res/codec/VXCryptModule.h"

#include "engine/base/ByteOrder.h"
#include "engine/base/Hex.h"
#include "engine/base/Log.h"
#include "res/keys/KeyMaterial.h"

#include "CodecTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <random>

namespace {

using codec_test::Bytes;

// Drops what is logged while a fixture test runs, so the many refusals provoked below print
// nothing through the log.
struct NullSink : eng::LogSink {
    void write(const std::string&) override {}
};

// Loads the development keys and holds one reference on the process-wide module.
class CryptModule : public testing::Test {
protected:
    // Keys come first because algorithms 1 to 4 cannot be added without key material. The
    // reference count belongs to the process, so the check accepts any count from 1 up.
    void SetUp() override {
        codec_test::loadDevelopmentKeys();
        eng::setLogSink(&quiet_);
        ASSERT_GE(initVxCryptModule(), 1);
    }
    // The sink is a member of the fixture and dies with it, so the log has to let go of it here,
    // after the module has had its last chance to write.
    void TearDown() override {
        destroyVxCryptModule();
        eng::setLogSink(nullptr);
    }

    // Repeatable text: the same size and seed give the same bytes. The literal has 14 characters,
    // so the index 0 to 13 does not reach its terminating NUL. Size 0 gives an empty buffer.
    static Bytes sample(size_t size, uint32_t seed = 1) {
        std::mt19937 rng(seed);
        Bytes data(size);
        for (auto& b : data) b = static_cast<unsigned char>("the card game "[rng() % 14]);
        return data;
    }

    // Runs the two-call protocol: the sizing call reports the frame length, and encryptBuffer
    // takes the capacity in length and returns the bytes written there. Both must agree exactly.
    // The checks are not fatal, so a failed call is recorded and the test goes on with whatever
    // the buffer holds.
    static Bytes encrypt(const Bytes& in, int slot) {
        unsigned int size = 0;
        EXPECT_EQ(getEncryptedBufferSize(in.data(), unsigned(in.size()), &size, slot), 1);
        Bytes out(size);
        unsigned int length = size;
        EXPECT_EQ(encryptBuffer(in.data(), unsigned(in.size()), out.data(), &length, slot), 1);
        EXPECT_EQ(length, size);
        out.resize(length);
        return out;
    }

    // Deciphers; *ok tells whether both the sizing and the deciphering succeeded.
    static Bytes decrypt(const Bytes& in, int slot, bool* ok) {
        unsigned int size = 0;
        *ok = getDecryptedBufferSize(in.data(), unsigned(in.size()), &size, slot) == 1;
        // An empty result can also be a correctly deciphered empty text, so callers have to look
        // at *ok to tell the two apart.
        if (!*ok) return {};
        Bytes out(size);
        unsigned int length = size;
        *ok = decryptBuffer(in.data(), unsigned(in.size()), out.data(), &length, slot) == 1;
        // After a refusal length still holds the capacity (the malformed-frame test pins that), so
        // the buffer is emptied rather than cut to length.
        out.resize(*ok ? length : 0);
        return out;
    }

    NullSink quiet_;
};

struct SizeCase {
    // Numbers as the module takes them: 1 triple DES, 2 AES, 3 RC4, 4 RSA. Number 5, the MD5
    // digest, has no frame and is tested apart.
    int algorithm;
    unsigned int length;
    // Length of the whole frame, tail block and trailer included.
    unsigned int size;
};

// Frame sizes without a compressor: AES (C & ~15) + 4 + (20 if C % 16), triple DES
// (C & ~63) + 4 + (68 if C % 64), RC4 C + 4, RSA ceil(C / 117) * 128 + 4.
const SizeCase kSizes[] = {
    {2, 0, 4},     {2, 15, 24},    {2, 16, 20},   {2, 17, 40},   {2, 1000, 1016},
    {1, 0, 4},     {1, 63, 72},    {1, 64, 68},   {1, 65, 136},  {1, 1000, 1032},
    {3, 0, 4},     {3, 1, 5},      {3, 777, 781},
    {4, 1, 132},   {4, 117, 132},  {4, 118, 260}, {4, 1000, 1156},
};

// AES with 17 bytes shows the layout: 16 bytes of whole blocks, a 16-byte tail block for the last
// byte, 4 bytes of tail length and 4 of trailer make 40. Triple DES works in 64-byte chunks, so 65
// bytes give 64 + 68 + 4 = 136. RSA puts up to 117 bytes in a 128-byte block, so 118 bytes need
// two blocks and 260 bytes.
TEST_F(CryptModule, FrameSizesFollowTheBlockLayoutsAndRoundTrip) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(testing::Message() << "algorithm " << c.algorithm << " length " << c.length);
        int slot = addCrypt(c.algorithm, 0);
        ASSERT_GE(slot, 0);
        Bytes in = sample(c.length, c.length);
        Bytes frame = encrypt(in, slot);
        EXPECT_EQ(frame.size(), c.size);
        // The trailer is the plain length, little-endian.
        ASSERT_GE(frame.size(), 4u);
        EXPECT_EQ(eng::loadLittleEndian<uint32_t>(frame.data() + frame.size() - 4), c.length);
        bool ok = false;
        // Works for RC4 as well, because a slot has separate streams for the two directions and
        // both are still at their start in a new slot.
        EXPECT_EQ(decrypt(frame, slot, &ok), in);
        EXPECT_TRUE(ok);
        EXPECT_EQ(removeCrypt(slot), 1);
    }
}

TEST_F(CryptModule, EveryCompressorUnderEveryCipherRoundTripsWithTheFrameSizeOfItsOutput) {
    Bytes in = codec_test::readFile(codec_test::quicklzVector("script-100k.raw"));
    in.resize(7000);
    for (int algorithm = 1; algorithm <= 4; ++algorithm) {
        for (int compressor = 1; compressor <= 4; ++compressor) {
            SCOPED_TRACE(testing::Message() << "algorithm " << algorithm << " compressor " << compressor);
            int slot = addCrypt(algorithm, compressor);
            ASSERT_GE(slot, 0);
            Bytes frame = encrypt(in, slot);
            // The body is the compressor's output, so the frame follows from its length.
            auto compress = VXCompress::create(compressor);
            // The same compressor is run on its own to learn the body length. This counts on it
            // giving the same length for the same input as it did inside the slot.
            Bytes body(compress->getMaxCompressBufferSize(unsigned(in.size())));
            unsigned int bodyLength = 0;
            ASSERT_TRUE(compress->compressBuffer(in.data(), unsigned(in.size()), body.data(), unsigned(body.size()),
                                                 &bodyLength));
            // With a body of 1000 bytes the branches give 992 + 4 + 20 = 1016 for AES, 960 + 4 +
            // 68 = 1032 for triple DES, 1004 for RC4 and 1116 / 117 = 9 blocks, so 1156, for RSA.
            unsigned int expected = algorithm == 2   ? (bodyLength & ~15u) + 4 + (bodyLength % 16 ? 20 : 0)
                                    : algorithm == 1 ? (bodyLength & ~63u) + 4 + (bodyLength % 64 ? 68 : 0)
                                    : algorithm == 3 ? bodyLength + 4
                                                     : (bodyLength + 116) / 117 * 128 + 4;
            EXPECT_EQ(frame.size(), expected);
            // Compression has to win more than the framing costs. RSA is the strictest: 54 blocks
            // make a frame of 6916 bytes, 55 would already exceed 7000, so the body may have at
            // most 54 * 117 = 6318 bytes.
            EXPECT_LT(frame.size(), in.size());
            bool ok = false;
            EXPECT_EQ(decrypt(frame, slot, &ok), in);
            EXPECT_TRUE(ok);
            removeCrypt(slot);
        }
    }
}

TEST_F(CryptModule, AesIsPlainEcbWithATailBlock) {
    int slot = addCrypt(2, 0);
    ASSERT_GE(slot, 0);
    Bytes in(37, 0x5a);  // two identical whole blocks, then 5 bytes
    Bytes frame = encrypt(in, slot);
    // Two cipher blocks, the tail block, the tail length at offset 48 and the trailer at offset
    // 52, 56 bytes in all.
    ASSERT_EQ(frame.size(), 32u + 16 + 4 + 4);
    // No chaining: identical blocks give identical cipher blocks.
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + 16, frame.begin() + 16));
    EXPECT_EQ(frame[48], 5);
    EXPECT_EQ(frame[49] | frame[50] | frame[51], 0);
    EXPECT_EQ(frame[52], 37);
    // The key is AES key (parameter - 16) / 3 of the key set: check one block with OpenSSL.
    int algorithm = 0, compressor = -1, parameter = 0;
    // addCrypt takes no key parameter, so the one it chose is read back from the slot. The
    // compressor variable starts at -1 because 0 is the expected answer and an output left
    // unwritten would otherwise pass.
    ASSERT_EQ(getCrypt(&algorithm, &compressor, &parameter, slot), 1);
    EXPECT_EQ(algorithm, 2);
    EXPECT_EQ(compressor, 0);
    // A parameter of 31, for example, means key (31 - 16) / 3 = 5. The remainder by 512 keeps the
    // index inside the AES table.
    const unsigned char* key = cc::keyMaterial()->aesKey(((parameter - 16) / 3) % 512);
    unsigned char expected[16];
    int produced = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr), 1);
    // Just one whole block is enciphered and no final call follows, so no padding block is wanted.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    ASSERT_EQ(EVP_EncryptUpdate(ctx, expected, &produced, in.data(), 16), 1);
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_TRUE(std::equal(expected, expected + 16, frame.begin()));
}

// The frame is longer than the text, but the caller need not provide room for tail blocks or RSA
// padding: 300 bytes of output must do, and 299 must be refused.
TEST_F(CryptModule, ABufferOfThePlainLengthIsEnoughForEveryCipher) {
    Bytes in = sample(300);
    for (int algorithm = 1; algorithm <= 4; ++algorithm) {
        SCOPED_TRACE(algorithm);
        // Slot 0 is used for all four ciphers in turn; setCrypt replaces what the slot held
        // before.
        ASSERT_EQ(setCrypt(algorithm, 0, 31, 0), 1);
        Bytes frame = encrypt(in, 0);
        Bytes out(in.size());
        unsigned int length = unsigned(out.size());
        ASSERT_EQ(decryptBuffer(frame.data(), unsigned(frame.size()), out.data(), &length, 0), 1);
        EXPECT_EQ(out, in);
        length = unsigned(in.size() - 1);
        EXPECT_EQ(decryptBuffer(frame.data(), unsigned(frame.size()), out.data(), &length, 0), 0);
    }
}

TEST_F(CryptModule, KeyParameterSelectsTheKeyIncludingNegativeOnes) {
    Bytes in = sample(48);
    // Parameters 16 + 3k and 17 + 3k share key k; a negative parameter wraps into the table.
    ASSERT_EQ(setCrypt(2, 0, 16 + 3 * 40, 0), 1);
    // Parameter 138 is the last one of key 40, since (138 - 16) / 3 is 40 with 2 left over. The
    // next slot gets 139, the first parameter of key 41.
    ASSERT_EQ(setCrypt(2, 0, 18 + 3 * 40, 1), 1);
    ASSERT_EQ(setCrypt(2, 0, 16 + 3 * 41, 2), 1);
    ASSERT_EQ(setCrypt(2, 0, -1000, 3), 1);
    // Spells out the wrap for -1000: -1000 - 16 = -1016, divided by 3 and cut towards zero is
    // -338, and 512 - 338 = 174. The parameter is therefore 16 + 3 * 174 = 538, which names key
    // 174 directly.
    ASSERT_EQ(setCrypt(2, 0, 16 + 3 * (512 + (-1016 / 3) % 512), 4), 1);
    // Frames can be compared because AES keeps no state between calls. The 48 bytes are three
    // whole blocks, so there is no tail block in them.
    EXPECT_EQ(encrypt(in, 0), encrypt(in, 1));
    EXPECT_NE(encrypt(in, 0), encrypt(in, 2));
    EXPECT_EQ(encrypt(in, 3), encrypt(in, 4));
}

TEST_F(CryptModule, Md5DigestIsTheStandardOne) {
    int slot = addCrypt(5, 0);
    ASSERT_GE(slot, 0);
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) {
        Bytes in(c.text.begin(), c.text.end());
        // A digest is a bare 16 bytes without a trailer, for the empty text too.
        Bytes digest = encrypt(in, slot);
        ASSERT_EQ(digest.size(), 16u);
        EXPECT_EQ(eng::toHex(digest.data(), digest.size()), c.digest);
    }
    // Starts as true so that the refusal has to clear it: a digest cannot be turned back.
    bool ok = true;
    decrypt(Bytes(16, 0), slot, &ok);
    EXPECT_FALSE(ok);
}

// The first frame uses key stream bytes 0 to 63 and the second 64 to 127, so equal input gives
// different cipher text. The receiving side has its own stream and moves along it in the same way,
// which is why frames must be deciphered in the order they were made.
TEST_F(CryptModule, Rc4StreamContinuesAcrossCallsUntilRekeyed) {
    ASSERT_EQ(setCrypt(3, 0, 100, 0), 1);
    Bytes in = sample(64);
    Bytes first = encrypt(in, 0);
    Bytes second = encrypt(in, 0);
    EXPECT_NE(first, second);
    bool ok = false;
    EXPECT_EQ(decrypt(first, 0, &ok), in);
    EXPECT_EQ(decrypt(second, 0, &ok), in);
    // A new key parameter starts both streams again.
    ASSERT_EQ(setCrypt(3, 0, 103, 0), 1);
    // The step through 103 (key 29) is needed before going back to 100 (key 28): setting the same
    // values again would keep the object and its stream position.
    ASSERT_EQ(setCrypt(3, 0, 100, 0), 1);
    EXPECT_EQ(encrypt(in, 0), first);
}

TEST_F(CryptModule, SlotsAreRefusedOutsideTheTableOrWhenFree) {
    unsigned int size = 0;
    unsigned char byte = 0;
    // -1 and 128 lie just outside the table of slots 0 to 127, while 5 is inside it but was not
    // filled in this fresh module.
    for (int slot : {-1, 128, 5}) {
        EXPECT_EQ(getEncryptedBufferSize(&byte, 1, &size, slot), 0) << slot;
        EXPECT_EQ(removeCrypt(slot), 0) << slot;
        EXPECT_EQ(getCrypt(nullptr, nullptr, nullptr, slot), 0) << slot;
    }
    // One bad argument at a time: the slot, then algorithms 0 and 6 outside 1 to 5, then
    // compressor 6 outside 0 to 5. The refused calls must leave slot 1 free, because the loop
    // below expects to be given slots 0 to 127 in order.
    EXPECT_EQ(setCrypt(2, 0, 20, 128), 0);
    EXPECT_EQ(setCrypt(0, 0, 20, 1), 0);
    EXPECT_EQ(setCrypt(6, 0, 20, 1), 0);
    EXPECT_EQ(setCrypt(2, 6, 20, 1), 0);
    EXPECT_EQ(addCrypt(9, 0), -1);
    // Every slot taken: the 129th addCrypt is refused.
    for (int i = 0; i < VXCryptModule::kSlots; ++i) ASSERT_EQ(addCrypt(5, 0), i);
    EXPECT_EQ(addCrypt(5, 0), -1);
    EXPECT_EQ(removeCrypt(7), 1);
    // Slot 7 is the one gap in a full table, so the next object has to land there.
    EXPECT_EQ(addCrypt(5, 0), 7);
}

// An RC4 object carries its key stream from call to call, so the cipher text of the same
// input tells a kept object (the stream goes on) from a new one (the stream starts again).
TEST(CryptModuleSlots, SameSettingsKeepTheAlgorithmObjectOthersReplaceIt) {
    codec_test::loadDevelopmentKeys();
    VXCryptModule module;
    const Bytes text = {'s', 'a', 'm', 'e', ' ', 't', 'e', 'x', 't'};
    // Talks to the slot's object directly, not through the C-style calls, and fetches it anew each
    // time because setCrypt may have replaced it. An empty result stands for a free slot or a
    // failed call.
    auto encryptInSlot = [&module, &text]() {
        VXCrypt* crypt = module.crypt(3);
        if (!crypt) return Bytes();
        Bytes out(crypt->getEncryptedBufferSize(text.data(), unsigned(text.size())));
        unsigned int length = 0;
        if (!crypt->encryptBuffer(text.data(), unsigned(text.size()), out.data(), unsigned(out.size()), &length))
            return Bytes();
        out.resize(length);
        return out;
    };
    ASSERT_TRUE(module.setCrypt(3, 0, 40, 3));
    const Bytes fromStart = encryptInSlot();
    ASSERT_FALSE(fromStart.empty());
    // The object stays, so the next nine bytes are enciphered with stream bytes 9 to 17 instead of
    // 0 to 8.
    ASSERT_TRUE(module.setCrypt(3, 0, 40, 3));
    EXPECT_NE(encryptInSlot(), fromStart) << "the same settings must keep the object and its stream";

    ASSERT_TRUE(module.setCrypt(3, 0, 43, 3));  // another key parameter: a new object
    EXPECT_EQ(module.crypt(3)->getKey(), (43 - 16) / 3);
    ASSERT_TRUE(module.setCrypt(3, 0, 40, 3));
    EXPECT_EQ(encryptInSlot(), fromStart) << "changed settings must make a new object";

    ASSERT_TRUE(module.setCrypt(3, 4, 40, 3));  // another compressor is another setting
    EXPECT_EQ(module.crypt(3)->compressorId(), 4);
    // Going back to the first settings is a change once more, so the stream starts from the
    // beginning and the text gives its first cipher bytes again.
    ASSERT_TRUE(module.setCrypt(3, 0, 40, 3));
    EXPECT_EQ(module.crypt(3)->compressorId(), 0);
    EXPECT_EQ(encryptInSlot(), fromStart);

    ASSERT_TRUE(module.setCrypt(2, 0, 40, 3));  // another algorithm replaces it too
    ASSERT_TRUE(module.setCrypt(3, 0, 40, 3));
    EXPECT_EQ(encryptInSlot(), fromStart);
}

TEST(CryptModuleLifetime, ReferenceCountedAcrossInitAndDestroy) {
    codec_test::loadDevelopmentKeys();
    // Holds because the tests before this one give back the references they take. One left behind
    // would make this call succeed and the counts below too high.
    EXPECT_EQ(addCrypt(5, 0), -1);  // no module yet
    EXPECT_EQ(initVxCryptModule(), 1);
    EXPECT_EQ(initVxCryptModule(), 2);
    int slot = addCrypt(5, 0);
    EXPECT_EQ(slot, 0);
    destroyVxCryptModule();
    // Two inits and one destroy leave a count of 1, so the slot table is still there.
    EXPECT_EQ(getCrypt(nullptr, nullptr, nullptr, slot), 1);  // still alive
    destroyVxCryptModule();
    EXPECT_EQ(getCrypt(nullptr, nullptr, nullptr, slot), 0);
    EXPECT_EQ(initVxCryptModule(), 1);  // a fresh module starts empty
    EXPECT_EQ(getCrypt(nullptr, nullptr, nullptr, slot), 0);
    destroyVxCryptModule();
}

// Clears the process-wide key set. Tests that need keys load them for themselves and so do not
// depend on the order in which they run.
TEST(CryptModuleKeys, CiphersNeedKeyMaterialDigestsDoNot) {
    cc::setKeyMaterial(nullptr);
    ASSERT_EQ(initVxCryptModule(), 1);
    for (int algorithm = 1; algorithm <= 4; ++algorithm) EXPECT_EQ(addCrypt(algorithm, 0), -1) << algorithm;
    // Getting slot 0 also shows that the four refused calls did not use up a slot.
    EXPECT_EQ(addCrypt(5, 0), 0);
    destroyVxCryptModule();
}

// ---------------------------------------------------------------------------- malformed frames

struct MalformedFrame {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    int algorithm;
    int compressor;
    // The complete input, with the trailer where the case has one.
    Bytes frame;
};

// Low byte first, as the trailer and the tail length are stored: 300 (0x12c) becomes 2c 01 00 00.
Bytes le(unsigned int v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Without its trailer, an AES frame is a multiple of 16 long, or 4 more than that if a tail block
// and its length are there. A tail holds 1 to 15 bytes, since 16 would be a whole block, and for
// triple DES 64 is likewise too many. Without a compressor the trailer must equal the body length,
// so 32 bytes with a trailer of 31 are refused. Cases with compressor 4 have no such equality to
// fail on.
const MalformedFrame kMalformedFrames[] = {
    {"ShorterThanTheTrailer", 2, 0, {1, 2, 3}},
    {"AesTailLengthOfAWholeBlock", 2, 0, cat({Bytes(16), le(16), le(16)})},
    {"AesTailLengthZero", 2, 0, cat({Bytes(16), le(0), le(0)})},
    {"AesTailLengthHuge", 2, 4, cat({Bytes(16), le(0xfffffff0), le(10)})},
    {"AesBodyNotWholeBlocks", 2, 0, cat({Bytes(17), le(17)})},
    {"AesTrailerDisagreesWithBody", 2, 0, cat({Bytes(32), le(31)})},
    {"DesTailLengthOfAWholeChunk", 1, 0, cat({Bytes(64), le(64), le(64)})},
    {"DesBodyNotWholeChunks", 1, 0, cat({Bytes(40), le(40)})},
    {"Rc4TrailerDisagreesWithBody", 3, 0, cat({Bytes(10), le(11)})},
    {"RsaBodyNotWholeBlocks", 4, 0, cat({Bytes(100), le(90)})},
    {"TrailerBeyondTheLimit", 3, 4, cat({Bytes(10), le(0x7fffffff)})},
};

// Joins the fixture to the parameter, so each case gets keys and a fresh module from SetUp.
class CryptMalformedFrame : public CryptModule, public testing::WithParamInterface<MalformedFrame> {};

TEST_P(CryptMalformedFrame, GivesAnEmptyResult) {
    const MalformedFrame& c = GetParam();
    ASSERT_EQ(setCrypt(c.algorithm, c.compressor, 55, 0), 1);
    unsigned int size = 12345;
    EXPECT_EQ(getDecryptedBufferSize(c.frame.data(), unsigned(c.frame.size()), &size, 0), 0);
    Bytes out(256);
    unsigned int length = unsigned(out.size());
    // Called although the sizing call refused, since decryptBuffer has to check the frame for
    // itself. Apart from TrailerBeyondTheLimit, the lengths claimed in the table fit into 256
    // bytes, so a short buffer is not the reason for refusing them.
    EXPECT_EQ(decryptBuffer(c.frame.data(), unsigned(c.frame.size()), out.data(), &length, 0), 0);
    EXPECT_EQ(length, 256u);  // untouched
}

INSTANTIATE_TEST_SUITE_P(Cases, CryptMalformedFrame, testing::ValuesIn(kMalformedFrames),
                         [](const testing::TestParamInfo<MalformedFrame>& info) { return info.param.name; });

TEST_F(CryptModule, DecompressorOutputThatMissesTheTrailerLengthIsRefused) {
    Bytes in = sample(3000);
    for (int compressor = 1; compressor <= 4; ++compressor) {
        SCOPED_TRACE(compressor);
        ASSERT_EQ(setCrypt(3, compressor, 61, 0), 1);  // RC4: the body length is free
        Bytes frame = encrypt(in, 0);
        for (int delta : {-1, +1}) {
            Bytes changed = frame;
            unsigned int claimed = unsigned(int(in.size()) + delta);
            // Overwrites just the trailer with 2999 or 3001 while the body still expands to 3000
            // bytes. The temporary from le lives until the end of the statement, long enough for
            // the copy.
            std::copy_n(le(claimed).begin(), 4, changed.end() - 4);
            ASSERT_EQ(setCrypt(3, compressor, 64, 0), 1);  // fresh streams for each attempt
            // The frame was made at the start of the stream. Deciphering it further along would
            // give a garbled body and a refusal that says nothing about the trailer.
            ASSERT_EQ(setCrypt(3, compressor, 61, 0), 1);
            bool ok = true;
            decrypt(changed, 0, &ok);
            EXPECT_FALSE(ok) << "trailer " << claimed;
        }
    }
}

TEST_F(CryptModule, DamagedFramesNeverReachOutsideTheirBuffers) {
    std::mt19937 rng(77);
    Bytes text = codec_test::readFile(codec_test::quicklzVector("script-100k.raw"));
    text.resize(2000);
    for (int algorithm = 1; algorithm <= 4; ++algorithm) {
        for (int compressor = 0; compressor <= 4; ++compressor) {
            SCOPED_TRACE(testing::Message() << "algorithm " << algorithm << " compressor " << compressor);
            ASSERT_EQ(setCrypt(algorithm, compressor, 99, 0), 1);
            Bytes in(text.begin(), text.begin() + (algorithm == 4 ? 300 : 2000));
            const Bytes frame = encrypt(in, 0);
            for (int round = 0; round < (algorithm == 4 ? 20 : 150); ++round) {
                Bytes damaged = frame;
                // Rounds 3, 7, 11 and so on cut the frame to a length between 0 and one byte less
                // than the whole. The others overwrite one to three bytes, perhaps with the value
                // already there.
                if (round % 4 == 3) {
                    damaged.resize(rng() % damaged.size());
                } else {
                    for (int n = 1 + int(rng() % 3); n > 0; --n) damaged[rng() % damaged.size()] = uint8_t(rng());
                }
                // Exactly sized buffers, so the sanitizer sees any access past them. A damaged
                // trailer may ask for up to 1 GiB; offer such frames a small buffer instead.
                unsigned int size = 0;
                if (!getDecryptedBufferSize(damaged.data(), unsigned(damaged.size()), &size, 0)) continue;
                size = std::min(size, 65536u);
                Bytes out(size);
                unsigned int length = size;
                // Success is allowed, as a changed byte may still decode. What must hold then is
                // that the length written equals the trailer and fits the buffer.
                if (decryptBuffer(damaged.data(), unsigned(damaged.size()), out.data(), &length, 0)) {
                    const uint32_t trailer = eng::loadLittleEndian<uint32_t>(damaged.data() + damaged.size() - 4);
                    EXPECT_EQ(length, trailer);
                    EXPECT_LE(length, size);
                }
                // RC4 streams move on with every call; start them again for the next round.
                if (algorithm == 3) {
                    ASSERT_EQ(setCrypt(algorithm, compressor, 102, 0), 1);
                    ASSERT_EQ(setCrypt(algorithm, compressor, 99, 0), 1);
                }
            }
        }
    }
}

TEST_F(CryptModule, FilesRoundTripAndAFailedDecryptLeavesNoTarget) {
    std::string dir = testing::TempDir();
    std::string plain = dir + "/codec-plain.bin", sealed = dir + "/codec-sealed.bin", back = dir + "/codec-back.bin";
    std::remove(back.c_str());
    Bytes in = sample(5000);
    FILE* f = std::fopen(plain.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(in.data(), 1, in.size(), f);
    std::fclose(f);
    int slot = addCrypt(2, 4);
    ASSERT_GE(slot, 0);
    ASSERT_EQ(encryptFile(plain.c_str(), sealed.c_str(), slot), 1);
    ASSERT_EQ(decryptFile(sealed.c_str(), back.c_str(), slot), 1);
    EXPECT_EQ(codec_test::readFile(back), in);
    std::remove(back.c_str());
    // The plain file is not a frame of this slot.
    EXPECT_EQ(decryptFile(plain.c_str(), back.c_str(), slot), 0);
    // The target must not exist at all after the failure, not even as an empty file.
    EXPECT_EQ(std::fopen(back.c_str(), "rb"), nullptr);
    EXPECT_EQ(encryptFile((dir + "/missing.bin").c_str(), sealed.c_str(), slot), 0);
}

}  // namespace
