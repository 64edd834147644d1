/*
 * Checks the outgoing and incoming ring buffers: growth, wrapping, byte order, and what their
 * socket calls return. Bytes are stored from head up to tail, continuing at index 0 past the end
 * of the block; equal head and tail mean empty, so one byte of the block stays unused. Several
 * tests set head and tail by hand to choose a layout, then use the buffer and compare indexes and
 * contents. In the socket tests the buffer works on the pair's local side while the test sends,
 * reads or closes on the remote side.
 */
#include "net/VyxBuffer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "Sockets.h"

namespace {

using nettest::makeTcpPair;
using nettest::makeUnixPair;

// Repeats 26 consecutive characters beginning with first, so lost or misplaced bytes show up in a
// comparison unless the shift is a multiple of 26.
std::string pattern(size_t n, char first = 'a') {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(first + i % 26);
    return s;
}

std::string takeAll(vyx_recv_buffer& in) {
    std::string out(in.length(), '\0');
    if (!out.empty()) in.encapsulat(out.data(), static_cast<uint32_t>(out.size()));
    return out;
}

// ---------------------------------------------------------------------------
// Outgoing queue

TEST(SendBuffer, GrowsWhenAppendingExactlyTheFreeSpace) {
    vyx_send_buffer out(16, 64);
    ASSERT_EQ(out.free_space(), 15u);
    EXPECT_EQ(out.commit(pattern(14).data(), 14), 14u);
    EXPECT_EQ(out.capacity, 16u) << "14 bytes fit beside the reserved byte";

    vyx_send_buffer exact(16, 64);
    // 15 bytes equal the free space, yet the block grows: it lacks 15 - 15 + 1 = 1 byte, half the
    // capacity is 8, and 16 + 8 = 24.
    EXPECT_EQ(exact.commit(pattern(15).data(), 15), 15u);
    EXPECT_EQ(exact.capacity, 24u) << "growth is max(extra, capacity / 2)";
    EXPECT_EQ(exact.length(), 15u);

    vyx_send_buffer big(16, 1024);
    EXPECT_EQ(big.commit(pattern(100).data(), 100), 100u);
    EXPECT_EQ(big.capacity, 16u + (100 - 15 + 1)) << "a large append grows by what it needs";
}

TEST(SendBuffer, GrowthKeepsWrappedContentsInOrder) {
    vyx_send_buffer out(16, 1024);
    out.head = out.tail = 12;
    ASSERT_EQ(out.commit("0123456789", 10), 10u);  // wraps: 4 bytes at the end, 6 at 0
    ASSERT_EQ(out.tail, 6u);
    // 10 bytes are stored and 5 are free. Growing adds max(8 - 5 + 1, 8) = 8, and the two old
    // pieces must be joined from index 0 to keep their order.
    ASSERT_EQ(out.commit("ABCDEFGH", 8), 8u);      // does not fit: grows and unwraps
    EXPECT_EQ(out.head, 0u);
    EXPECT_EQ(out.length(), 18u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data), 18), "0123456789ABCDEFGH");
}

TEST(SendBuffer, EncodesValuesLittleEndianAndCountsBytes) {
    vyx_send_buffer out(64, 64);
    uint32_t total = 0;
    total += out << int8_t(-2);
    total += out << uint8_t(0xAB);
    total += out << uint16_t(0x1234);
    total += out << int32_t(-1);
    total += out << uint32_t(0x02050100);
    total += out << int64_t(0x0102030405060708LL);
    EXPECT_EQ(total, 20u);
    const uint8_t expected[] = {0xFE, 0xAB, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01,
                                0x05, 0x02, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data), 20),
              std::string(reinterpret_cast<const char*>(expected), 20));
}

TEST(SendBuffer, TransmitSendsAWrappedQueueInTwoRunsAndEndsEmpty) {
    auto pair = makeUnixPair();
    vyx_send_buffer out(16, 64);
    // 11 bytes from index 10 put 6 at the end and 5 at the start, leaving tail at 5. The zeros
    // checked below therefore show a reset of both indexes, not just head catching up with tail.
    out.head = out.tail = 10;
    ASSERT_EQ(out.commit("wrapped-run", 11), 11u);
    ASSERT_LT(out.tail, out.head);
    EXPECT_EQ(out.transmit(pair.local), 11);
    EXPECT_EQ(out.head, 0u);
    EXPECT_EQ(out.tail, 0u);
    EXPECT_EQ(pair.drainRemote(), "wrapped-run");
}

TEST(SendBuffer, TransmitKeepsTheRestWhenTheSocketWouldBlock) {
    auto pair = makeUnixPair();
    int small = 4096;
    setsockopt(pair.local, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    const std::string payload = pattern(60000);
    vyx_send_buffer out(65536, 131072);
    ASSERT_EQ(out.commit(payload.data(), static_cast<uint32_t>(payload.size())), payload.size());

    std::string received;
    int rounds = 0;
    int result = 0;
    // 0 means the socket is full and bytes remain queued; draining the remote side makes room for
    // the next round. The limit of 1000 rounds keeps a stalled transfer from looping forever.
    while ((result = out.transmit(pair.local)) == 0 && rounds++ < 1000) {
        ASSERT_GT(out.length(), 0u);
        nettest::waitReadable(pair.remote, 1000);
        received += pair.drainRemote();
    }
    EXPECT_GT(rounds, 0) << "the small socket buffer must have blocked at least once";
    EXPECT_GT(result, 0);
    received += pair.drainRemote();
    EXPECT_EQ(received, payload);
    EXPECT_EQ(out.length(), 0u);
}

TEST(SendBuffer, TransmitDropsAQueueGrownPastItsMaximum) {
    auto pair = makeUnixPair();
    vyx_send_buffer out(32768, 65536);
    const std::string payload = pattern(70000);
    // commit does not enforce the maximum: 32767 bytes are free, so the block grows by 70000 -
    // 32767 + 1 = 37234 to 70002. The check comes in transmit.
    ASSERT_EQ(out.commit(payload.data(), static_cast<uint32_t>(payload.size())), payload.size());
    ASSERT_GT(out.capacity, 65536u);
    EXPECT_EQ(out.transmit(pair.local), -2);
    EXPECT_EQ(out.capacity, 32768u);
    EXPECT_EQ(out.length(), 0u);
    EXPECT_EQ(pair.drainRemote(), "") << "nothing of the dropped queue went out";
}

TEST(SendBuffer, TransmitErrors) {
    auto pair = makeUnixPair();
    pair.closeRemote();
    vyx_send_buffer out(64, 64);
    out.commit("x", 1);
    // A broken pipe must come back as a return value; SIGPIPE with its default action would end
    // the whole test program.
    EXPECT_EQ(out.transmit(pair.local), -1) << "broken pipe";
    EXPECT_EQ(out.transmit(-1), -1) << "bad descriptor";
}

TEST(SendBuffer, TruncateTakesBackAPartialFrameAcrossTheWrap) {
    vyx_send_buffer out(16, 64);
    out.head = out.tail = 12;
    out.commit("keep", 4);
    // The length before the frame is what truncate returns to: "keep" fills 12 to 15, "partial" 0
    // to 6, and tail goes from 7 back to 0.
    const uint32_t before = out.length();
    out.commit("partial", 7);
    out.truncate(before);
    EXPECT_EQ(out.length(), 4u);
    EXPECT_EQ(out.tail, 0u);
}

// ---------------------------------------------------------------------------
// Incoming queue

TEST(RecvBuffer, TakeAndPeekAcrossTheWrapPoint) {
    vyx_recv_buffer in(16, 64);
    in.head = in.tail = 13;
    // Place "0123456789A" so that it wraps after three bytes.
    const std::string bytes = "0123456789A";
    for (char c : bytes) {
        in.data[in.tail] = static_cast<uint8_t>(c);
        in.tail = (in.tail + 1) % in.capacity;
    }
    ASSERT_EQ(in.length(), 11u);

    char header[12];
    // peek and skip return 1 or 0 as success flags, while encapsulat returns the byte count; none
    // of them takes part of a request that is too large.
    EXPECT_EQ(in.peek(header, 12), 0) << "11 bytes stored, 12 asked";
    EXPECT_EQ(in.length(), 11u);
    EXPECT_EQ(in.peek(header, 11), 1);
    EXPECT_EQ(std::string(header, 11), bytes);
    EXPECT_EQ(in.length(), 11u) << "peek leaves the bytes";
    EXPECT_EQ(in.peek(header, 0), 0);

    char part[5];
    EXPECT_EQ(in.encapsulat(part, 0), 0u);
    EXPECT_EQ(in.encapsulat(part, 5), 5u);
    EXPECT_EQ(std::string(part, 5), "01234");
    EXPECT_EQ(in.skip(0), 0);
    EXPECT_EQ(in.skip(7), 0) << "only 6 left";
    EXPECT_EQ(in.skip(6), 1);
    EXPECT_EQ(in.length(), 0u);

    // Taking exactly the bytes up to the end of the block puts head back at 0.
    in.head = 13;
    // Three bytes lie at 13 to 15. After taking them head would be 16, outside the block, so it
    // must wrap to 0.
    in.tail = 0;
    EXPECT_EQ(in.encapsulat(part, 3), 3u);
    EXPECT_EQ(in.head, 0u);
    EXPECT_EQ(in.length(), 0u);
}

TEST(RecvBuffer, DecodesValuesAndLeavesThemUnchangedWhenShort) {
    vyx_recv_buffer in(64, 64);
    const uint8_t bytes[] = {0xFE, 0x34, 0x12, 0x00, 0x01, 0x05, 0x02, 0xAA, 0xBB, 0xCC};
    memcpy(in.data, bytes, sizeof bytes);
    in.tail = sizeof bytes;

    int8_t small = 0;
    uint16_t word = 0;
    uint32_t version = 0;
    EXPECT_EQ(in >> small, 1u);
    EXPECT_EQ(in >> word, 2u);
    EXPECT_EQ(in >> version, 4u);
    EXPECT_EQ(small, -2);
    EXPECT_EQ(word, 0x1234);
    EXPECT_EQ(version, 0x02050100u);

    int32_t wide = 77;
    EXPECT_EQ(in >> wide, 0u) << "three bytes left";
    EXPECT_EQ(wide, 77);
    EXPECT_EQ(in.length(), 3u) << "a short read takes nothing";
}

TEST(RecvBuffer, ReadLimitBoundsEveryReader) {
    vyx_recv_buffer in(64, 64);
    memcpy(in.data, "ABCDEFGH", 8);
    in.tail = 8;
    in.set_read_limit(3);
    char out[8];
    EXPECT_EQ(in.readable(), 3u);
    EXPECT_EQ(in.encapsulat(out, 4), 0u);
    EXPECT_EQ(in.peek(out, 4), 0);
    EXPECT_EQ(in.skip(4), 0);
    // Taking bytes uses up the limit: 3 - 2 leaves 1, although 6 bytes are still stored.
    EXPECT_EQ(in.encapsulat(out, 2), 2u);
    EXPECT_EQ(in.readable(), 1u);
    in.clear_read_limit();
    EXPECT_EQ(in.readable(), 6u);
}

TEST(RecvBuffer, ReciveFillsOnlyTheFreeSpace) {
    auto pair = makeUnixPair();
    vyx_recv_buffer in(16, 64);
    pair.sendRemote(pattern(40));
    ASSERT_TRUE(nettest::waitReadable(pair.local, 1000));
    EXPECT_EQ(in.recive(pair.local), 15);
    EXPECT_EQ(in.length(), 15u) << "the incoming queue never grows";
    // 25 bytes still wait in the socket, so this 0 means a full queue, not a closed peer.
    EXPECT_EQ(in.recive(pair.local), 0) << "no room";
    EXPECT_EQ(takeAll(in), pattern(15));
}

TEST(RecvBuffer, ReciveReadsAcrossTheEndInTwoReads) {
    auto pair = makeUnixPair();
    vyx_recv_buffer in(16, 64);
    in.head = in.tail = 10;
    pair.sendRemote(pattern(12));
    ASSERT_TRUE(nettest::waitReadable(pair.local, 1000));
    EXPECT_EQ(in.recive(pair.local), 12) << "6 up to the end, 6 more at the start";
    EXPECT_EQ(in.tail, 6u);
    EXPECT_EQ(takeAll(in), pattern(12));
}

TEST(RecvBuffer, ReciveReportsWouldBlockOnTheSecondReadAsZero) {
    auto pair = makeUnixPair();
    vyx_recv_buffer in(16, 64);
    in.head = in.tail = 10;
    pair.sendRemote("exact!");  // exactly the room up to the end of the block
    ASSERT_TRUE(nettest::waitReadable(pair.local, 1000));
    // The second read finds nothing, and its 0 replaces the count of 6 bytes just stored; a caller
    // must look at length() to see them.
    EXPECT_EQ(in.recive(pair.local), 0);
    EXPECT_EQ(takeAll(in), "exact!") << "the first read was stored all the same";
}

// The code of an orderly close depends on where in the layout the read of 0 bytes happened.
TEST(RecvBuffer, ReciveCloseCodesByLayout) {
    struct Case {
        const char* layout;
        uint32_t head, tail;
        std::string sentBeforeClose;
        int expected;
    };
    // With head at 0 one read covers the free space, since the last byte is the unused one;
    // elsewhere in an unwrapped layout a second read may follow at index 0. For head 5 and tail
    // 10, six bytes fill 10 to 15 and that second read sees the close.
    const Case cases[] = {
        {"empty block (head at 0)", 0, 0, "", -3},
        {"head at 0, bytes stored", 0, 5, "", -3},
        {"not wrapped, first read", 4, 9, "", -8},
        {"first read filled the end, second read", 5, 10, "123456", -10},
        {"wrapped", 9, 3, "", -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto pair = makeUnixPair();
        vyx_recv_buffer in(16, 64);
        in.head = c.head;
        in.tail = c.tail;
        if (!c.sentBeforeClose.empty()) pair.sendRemote(c.sentBeforeClose);
        pair.closeRemote();
        ASSERT_TRUE(nettest::waitReadable(pair.local, 1000));
        EXPECT_EQ(in.recive(pair.local), c.expected);
    }
}

TEST(RecvBuffer, ReciveResetCodes) {
    {
        auto pair = makeTcpPair();
        vyx_recv_buffer in(16, 64);
        pair.resetRemote();
        ASSERT_TRUE(nettest::waitReadable(pair.local, 1000));
        EXPECT_EQ(in.recive(pair.local), -2);
    }
    {
        // The reset is seen by the second read of a wrapped layout.
        auto pair = makeTcpPair();
        vyx_recv_buffer in(16, 64);
        in.head = in.tail = 10;
        pair.sendRemote("123456");
        ASSERT_TRUE(nettest::waitReadable(pair.local, 1000));
        usleep(20000);  // let the bytes arrive before the reset
        pair.resetRemote();
        // Gives the reset time to arrive; otherwise the second read could find nothing and return
        // 0 instead of -12.
        usleep(20000);
        EXPECT_EQ(in.recive(pair.local), -12);
    }
    vyx_recv_buffer in(16, 64);
    EXPECT_EQ(in.recive(-1), -1) << "bad descriptor";
}

TEST(Buffers, InitsizeReturnsToAnEmptyZeroedDefaultBlock) {
    vyx_send_buffer out(16, 64);
    // Grows the block to 16 + (40 - 15 + 1) = 42 bytes and leaves non-zero bytes in it, so the
    // checks below have something to catch.
    out.commit(pattern(40).data(), 40);
    out.initsize();
    EXPECT_EQ(out.capacity, vyx_ring_buffer::kDefaultCapacity);
    EXPECT_EQ(out.length(), 0u);
    for (uint32_t i = 0; i < out.capacity; ++i) ASSERT_EQ(out.data[i], 0) << i;
}

}  // namespace
