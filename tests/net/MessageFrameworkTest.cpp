/*
 * Checks the message layer from bytes to objects: exact wire images, framing, decoding of good and
 * malformed payloads, the handler slot of a class and the factory registry. queued() and load()
 * read and fill the ring buffers directly, so a decode can be tested with a following frame's
 * bytes right behind the payload and a read limit between them. Handler slots and the registry are
 * process-wide state, so the tests that change them reset them at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestMessages.h"
#include "net/Frame.h"
#include "net/PktFactoryManager.h"
#include "engine/base/Hex.h"
#include "net/messages/ValueWalk.h"

namespace {

using namespace nettest;

std::string hex(const std::string& bytes) { return eng::toHex(bytes); }

std::string queued(const vyx_send_buffer& out) {
    std::string bytes;
    // Follows the ring from head to tail without consuming: with capacity 8, head 6 and tail 1 it
    // reads slots 6, 7 and 0. Equal head and tail mean empty.
    for (uint32_t i = out.head; i != out.tail; i = (i + 1) % out.capacity) {
        bytes += static_cast<char>(out.data[i]);
    }
    return bytes;
}

void load(vyx_recv_buffer& in, const std::string& bytes) {
    for (char c : bytes) {
        // The bytes must leave at least one slot free, since a tail that catches up with head
        // would make the queue look empty.
        in.data[in.tail] = static_cast<uint8_t>(c);
        in.tail = (in.tail + 1) % in.capacity;
    }
}

std::string encode(const PacketInterface& message) {
    vyx_send_buffer out(256, 1024);
    EXPECT_EQ(message.snd(out), unsigned(message.get_size()));
    return queued(out);
}

PktSC_TestScalars sampleScalars() {
    PktSC_TestScalars m;
    m.flag = 0xAB;
    m.count = 0x1234;
    m.golds = -2;
    m.key = 0xDEADBEEF;
    m.uin = 0x0102030405060708LL;
    return m;
}

PktSC_TestStrings sampleStrings() {
    PktSC_TestStrings m;
    m.title.assign("Hi");                  // the zero byte travels: length 3
    m.kind = 7;
    m.text.assign("notice", false);        // without the zero byte
    m.token.assign("", false);             // empty: the length alone
    return m;
}

PktSC_TestCards sampleCards() {
    PktSC_TestCards m;
    m.check = 5;
    m.cards.count = 2;
    m.cards.items[0].id = 1001;
    m.cards.items[0].level = 3;
    m.cards.items[0].name.assign("ace");
    m.cards.items[1].id = -1;
    m.cards.items[1].level = 60;
    m.cards.items[1].name.assign("", false);
    return m;
}

// ---------------------------------------------------------------------------
// Encoding: known answers, with the queue holding other bytes around the message.

TEST(MessageEncoding, KnownWireImages) {
    PktSC_TestRuns runs;
    for (int i = 0; i < 16; ++i) runs.uuid[i] = uint8_t(i);
    std::memcpy(runs.name, "card\0\0\0\0", 8);
    runs.lineup[0] = 1;
    runs.lineup[2] = -1;

    struct Case {
        const char* shape;
        std::string wire;
        std::string expected;
    };
    // A nonzero result ends the message after its first byte: the image is 03 alone, where the
    // sample with result 0 runs to 20 bytes.
    PktSC_TestScalars failed;
    failed.result = 3;
    // Numbers are little-endian, so count 0x1234 travels as 34 12. The three strings show length
    // prefixes of 1, 2 and 4 bytes, and the array sends its one-byte count and just the 2 records
    // in use: 4 + 1 + 14 + 10 = 29 bytes.
    const Case cases[] = {
        {"scalars", encode(sampleScalars()), "00ab3412feffffffefbeadde0807060504030201"},
        {"scalars, failure result only", encode(failed), "03"},
        {"fixed runs", encode(runs),
         "000102030405060708090a0b0c0d0e0f" "6361726400000000"
         "0100000000000000" "0000000000000000" "ffffffffffffffff"},
        {"counted strings", encode(sampleStrings()),
         "03486900" "07" "06006e6f74696365" "00000000"},
        {"counted array of records", encode(sampleCards()),
         "05000000" "02" "e903000000000000" "03" "0461636500"
         "ffffffffffffffff" "3c" "00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(c.wire), c.expected) << c.shape;
    }
}

TEST(MessageEncoding, FramesCarryTheVersionTotalAndId) {
    vyx_send_buffer out(64, 1024);
    // Bytes already queued must be neither changed nor counted: the total 0x1d is 29, the 12
    // header bytes plus 17 of payload, and 0x0f is the id, 15.
    out.commit("GUARD", 5);
    PktSC_TestStrings message = sampleStrings();
    ASSERT_TRUE(cc::encodeFrame(&message, out));
    const std::string bytes = queued(out);
    EXPECT_EQ(bytes.substr(0, 5), "GUARD");
    EXPECT_EQ(hex(bytes.substr(5, 12)), "00010502" "1d000000" "0f000000");
    EXPECT_EQ(bytes.size(), 5u + 12 + 17);
}

// A message whose size claims more than it writes.
class LyingMessage : public PacketInterface {
public:
    unsigned rcv(vyx_recv_buffer&) override { return 0; }
    unsigned snd(vyx_send_buffer& out) const override { return out.commit("abc", 3); }
    int handler(Connector*) override { return 0; }
    int get_id() const override { return 9; }
    int get_size() const override { return 4; }
};

TEST(MessageEncoding, FailuresAreReported) {
    vyx_send_buffer out(64, 1024);
    LyingMessage lying;
    // The 15 bytes checked next are the 12-byte header plus the 3 bytes written; get_size()
    // claimed 4, and this mismatch makes the frame fail. Taking the leftovers out of the queue is
    // up to the caller.
    EXPECT_FALSE(cc::encodeFrame(&lying, out));
    EXPECT_EQ(out.length(), 15u) << "the encoder leaves what it appended";
    EXPECT_FALSE(cc::encodeFrame(nullptr, out));

    // A length past its field's capacity never encodes, nor does its size count.
    PktSC_TestStrings overlong = sampleStrings();
    // title holds 8 bytes, so 9 is the smallest length that is too large. A bad length shows in
    // two ways: get_size() gives -1 and snd() gives kFieldError.
    overlong.title.length = 9;
    EXPECT_EQ(overlong.get_size(), -1);
    vyx_send_buffer other(64, 1024);
    EXPECT_EQ(overlong.snd(other), PacketInterface::kFieldError);
    EXPECT_FALSE(cc::encodeFrame(&overlong, other));

    PktSC_TestStrings negative = sampleStrings();
    negative.token.length = -1;
    EXPECT_EQ(negative.get_size(), -1);

    PktSC_TestCards tooMany = sampleCards();
    // The array has room for 4 records; when sending, a larger count is an error, while decoding
    // cuts it down to 4.
    tooMany.cards.count = 5;
    EXPECT_EQ(tooMany.get_size(), -1);
    EXPECT_EQ(tooMany.snd(other), PacketInterface::kFieldError);
}

TEST(MessageEncoding, AssignRefusesTextThatDoesNotFit) {
    cc::wire::Text<uint8_t, 4> text;
    // The zero byte counts by default: "abc" takes 4 and fits, "abcd" would take 5. A refused
    // assign empties the field rather than leaving the old or a cut text, and view() leaves the
    // zero byte out.
    EXPECT_TRUE(text.assign("abc"));
    EXPECT_EQ(text.length, 4);
    EXPECT_EQ(text.view(), "abc");
    EXPECT_FALSE(text.assign("abcd"));
    EXPECT_EQ(text.length, 0);
    EXPECT_TRUE(text.assign("abcd", false));
    EXPECT_EQ(text.view(), "abcd");
}

// ---------------------------------------------------------------------------
// Decoding

template <typename Msg>
void expectRoundTrip(const Msg& sent, auto&& compare) {
    const std::string wire = encode(sent);
    vyx_recv_buffer in(256, 1024);
    // "NEXT" plays the following frame. The limit ends reading at the payload's last byte; once it
    // is lifted, exactly these 4 bytes must be left.
    load(in, wire + "NEXT");
    in.set_read_limit(uint32_t(wire.size()));
    Msg received;
    EXPECT_EQ(received.rcv(in), unsigned(sent.get_size()));
    in.clear_read_limit();
    EXPECT_EQ(in.length(), 4u) << "the following bytes stay";
    compare(received);
}

TEST(MessageDecoding, RoundTripsEveryShape) {
    expectRoundTrip(sampleScalars(), [](const PktSC_TestScalars& m) {
        EXPECT_EQ(m.flag, 0xAB);
        EXPECT_EQ(m.count, 0x1234);
        EXPECT_EQ(m.golds, -2);
        EXPECT_EQ(m.key, 0xDEADBEEFu);
        EXPECT_EQ(m.uin, 0x0102030405060708LL);
    });
    expectRoundTrip(sampleStrings(), [](const PktSC_TestStrings& m) {
        EXPECT_EQ(m.title.length, 3);
        EXPECT_EQ(m.title.view(), "Hi");
        EXPECT_EQ(m.kind, 7);
        EXPECT_EQ(m.text.view(), "notice");
        EXPECT_EQ(m.token.length, 0);
    });
    expectRoundTrip(sampleCards(), [](const PktSC_TestCards& m) {
        EXPECT_EQ(m.check, 5u);
        ASSERT_EQ(m.cards.count, 2);
        EXPECT_EQ(m.cards.items[0].id, 1001);
        EXPECT_EQ(m.cards.items[0].name.view(), "ace");
        EXPECT_EQ(m.cards.items[1].id, -1);
        EXPECT_EQ(m.cards.items[1].level, 60);
    });
}

// A text that fills its field whole arrives without its zero byte; the field keeps a spare
// byte so that the text is still terminated for code that reads it as a C string.
TEST(MessageDecoding, ATextThatFillsItsFieldIsStillTerminated) {
    vyx_recv_buffer in(64, 1024);
    const std::string payload = std::string("\x08" "abcdefgh" "\x07" "\x00\x00", 12) +
                                std::string("\x00\x00\x00\x00", 4);
    load(in, payload);
    PktSC_TestStrings m;
    // Filled with Z so that the terminator strlen finds must come from the decoder, not from the
    // field's initial bytes.
    std::memset(m.title.bytes, 'Z', sizeof m.title.bytes);
    ASSERT_EQ(m.rcv(in), unsigned(payload.size()));
    EXPECT_EQ(std::strlen(m.title.bytes), 8u);
    EXPECT_EQ(m.title.view(), "abcdefgh");
}

// One named case per malformed payload; every one must fail even where the payload's last
// byte was consumed.
TEST(MessageDecoding, MalformedPayloadsFail) {
    struct Case {
        const char* what;
        std::string payload;
        PacketInterface* message;
    };
    PktSC_TestScalars scalars;
    PktSC_TestStrings strings;
    PktSC_TestCards cards;
    // The payloads fail at different points: the 9-byte string is complete and fails on capacity
    // alone, the last record has its id and level but no name length, and the count of 5 is cut to
    // 4 and then finds no records. Since a following frame's bytes lie behind each payload, a
    // short one could be read on into them if the limit were not kept.
    const Case cases[] = {
        {"payload ends after the result, which asks for more", std::string("\0", 1), &scalars},
        {"payload ends inside a scalar", std::string("\0\xab\x34", 3), &scalars},
        {"string length past its capacity", std::string("\x09") + std::string(9, 'x'), &strings},
        {"string shorter than its length", std::string("\x03Hi", 3), &strings},
        {"negative signed length",
         std::string("\x01" "a" "\x07" "\x00\x00" "\xff\xff\xff\xff", 9), &strings},
        {"count past the array's capacity, its records missing", std::string("\0\0\0\0\x05", 5),
         &cards},
        {"record cut inside the array",
         std::string("\0\0\0\0\x01" "\x01\0\0\0\0\0\0\0" "\x03", 14), &cards},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vyx_recv_buffer in(256, 1024);
        load(in, c.payload + "NEXTFRAMEBYTES");
        in.set_read_limit(uint32_t(c.payload.size()));
        EXPECT_EQ(c.message->rcv(in), PacketInterface::kFieldError);
        in.clear_read_limit();
        EXPECT_GE(in.length(), 14u) << "the next frame's bytes were not touched";
    }
}

// A count above the array's capacity stands for the capacity: the records that fit are read
// whole and the message stays within its fields. (Records sent past the capacity stay
// unread; the receive loop rejects such a frame by its size.)
TEST(MessageDecoding, ACountAboveTheCapacityReadsTheCapacity) {
    PktSC_TestCards full = sampleCards();
    full.cards.count = 4;
    full.cards.items[3].id = 4004;
    full.cards.items[3].name.assign("last");
    std::string wire = encode(full);
    // Bytes 0 to 3 are check, so index 4 is the count. It now claims 5 while 4 records follow; the
    // decoder reads 4, uses up the whole wire and notes 5 and 4 in the report.
    wire[4] = '\x05';  // the count byte, after the 4-byte check

    vyx_recv_buffer in(256, 1024);
    load(in, wire);
    PktSC_TestCards m;
    cc::wire::DecodeReport report;
    EXPECT_EQ(m.decode(in, &report), unsigned(wire.size()));
    ASSERT_EQ(m.cards.count, 4);
    EXPECT_EQ(m.cards.items[3].id, 4004);
    EXPECT_EQ(m.cards.items[3].name.view(), "last");
    EXPECT_TRUE(report.clamped);
    EXPECT_EQ(report.clampedFrom, 5);
    EXPECT_EQ(report.clampedTo, 4u);
    EXPECT_EQ(m.get_size(), int(wire.size())) << "the clamped message encodes again";
}

TEST(MessageDecoding, AFailedResultLeavesTheRestUnread) {
    vyx_recv_buffer in(64, 1024);
    load(in, "\x05rest");
    // One byte is all the message may read: result 5 means failure, so no field after it is asked
    // for and "rest" stays in the queue. If the fields were still expected, this limit would turn
    // the decode into an error.
    in.set_read_limit(1);
    PktSC_TestScalars m;
    EXPECT_EQ(m.rcv(in), 1u);
    EXPECT_EQ(m.result, 5);
    EXPECT_EQ(m.get_size(), 1);
}

// ---------------------------------------------------------------------------
// Handler slots

int g_handledGolds = 0;
int handleScalars(PktSC_TestScalars* message, Connector*) {
    g_handledGolds = message->golds;
    return PKT_HANDLER_STOP;
}

TEST(MessageHandlers, EachClassHasItsOwnSlot) {
    PktSC_TestScalars scalars = sampleScalars();
    PktSC_TestRuns runs;
    ASSERT_EQ(PktSC_TestScalars::s_OpHandler, nullptr);

    testing::internal::CaptureStderr();
    EXPECT_EQ(scalars.handler(nullptr), PKT_HANDLER_DISCONNECT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "NETWORK WARNING: PktSC_TestScalars message no process!\n");

    // Constructing this object fills the slot of PktSC_TestScalars alone; the runs message below
    // still has no handler and asks for a disconnect.
    static AutoRegHandler<PktSC_TestScalars> _s_AutoRegHandlerObjectPktSC_TestScalars(
        &handleScalars);
    EXPECT_EQ(scalars.handler(nullptr), PKT_HANDLER_STOP);
    EXPECT_EQ(g_handledGolds, -2);

    testing::internal::CaptureStderr();
    EXPECT_EQ(runs.handler(nullptr), PKT_HANDLER_DISCONNECT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "NETWORK WARNING: PktSC_TestRuns message no process!\n");
    // The slot is static and outlives the test, so it is emptied again for whatever runs later in
    // this process.
    PktSC_TestScalars::s_OpHandler = nullptr;
}

// ---------------------------------------------------------------------------
// Registry

// An id just past the test registry's range.
class PktSC_TestOutside : public Packet<PktSC_TestOutside, 18> {
public:
    static constexpr char kClassName[] = "PktSC_TestOutside";
    static constexpr int kMaxSize = 0;
    static void fields(auto&, auto&) {}
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(registry->init(10, 8), 1); }  // ids 10 ... 17
    // The registry is a singleton, so the small test range is replaced by ids 0 to 150 before
    // other tests run.
    void TearDown() override { registry->init(0, 151); }
    PktFactoryManager* registry = PktFactoryManager::Instance();
};

std::string registrationError(PacketFactoryInterface* factory, int line) {
    try {
        PktFactoryManager::Instance()->RegPktFactory(factory, line);
    } catch (const char* text) {
        return text;
    }
    return "(no error)";
}

TEST_F(RegistryTest, InitRejectsBadRanges) {
    EXPECT_EQ(registry->init(0, 0), 0);
    EXPECT_EQ(registry->init(-1, 5), 0);
    EXPECT_EQ(registry->slot_count(), 8) << "a refused init keeps the registry";
}

TEST_F(RegistryTest, RegistrationErrorsThrowTheirText) {
    // Static because the registry is given their addresses and outlives the test body.
    static PktSC_TestScalarsIPktFactory scalars;  // id 11
    static PktSC_TestCardsIPktFactory cards;      // id 17, the last slot
    static PktFactory<PktSC_TestOutside> outside;
    EXPECT_EQ(registry->RegPktFactory(&scalars, 40), 11);
    EXPECT_EQ(registry->RegPktFactory(&cards, 41), 17);
    EXPECT_EQ(registrationError(nullptr, 42),
              "ERR: Register packet factory failed! pPacket == NULL line[42]\n");
    // Slots run from 0 to 7, so id 18 with base 10 lands on 8, the first one outside. The last
    // check registers id 11 a second time, and a taken slot is refused.
    EXPECT_EQ(registrationError(&outside, 43),
              "ERR: Register packet factory failed! BaseID[10] MaxNum[8] ID[18] line[43]\n");
    EXPECT_EQ(registrationError(&scalars, 44), "ERR: Register packet factory failed! ID[11]\n");
}

TEST_F(RegistryTest, LooksUpOnlyRegisteredIdsInsideTheRange) {
    static PktSC_TestStringsIPktFactory strings;  // id 15
    registry->RegPktFactory(&strings, __LINE__);
    struct Case {
        int id;
        bool known;
    };
    // 14 is in range but has no factory, 9 and 18 sit just outside the two ends, and -1 and 1 <<
    // 30 lie further off.
    for (const Case c : {Case{15, true}, Case{14, false}, Case{9, false}, Case{18, false},
                         Case{-1, false}, Case{1 << 30, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(registry->Chk(c.id), c.known);
        EXPECT_EQ(registry->GetPktMaxSize(c.id), c.known ? 64 : 0);
        PacketInterface* built = registry->BuildPacket(c.id);
        EXPECT_EQ(built != nullptr, c.known);
        if (built) {
            EXPECT_EQ(built->get_id(), 15);
            EXPECT_EQ(built->get_size(), 1 + 1 + 2 + 4) << "fields at their initial values";
            registry->DestroyPkt(built);
        }
    }
}

TEST_F(RegistryTest, DestroyPktNeedsTheFactory) {
    registry->DestroyPkt(nullptr);
    PktSC_TestRuns unregistered;  // id 13, not registered
    testing::internal::CaptureStdout();
    // The message lives on the stack, so DestroyPkt must leave it alone when no factory is found.
    // The number in the text is the slot, 13 - 10 = 3, not the id.
    registry->DestroyPkt(&unregistered);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARN: DestroyPkt ID[3] not register!\n");
}

}  // namespace
