/*
 * Bytes enter at tail and leave at head, and both indexes wrap to 0 at capacity. On the sending
 * side commit appends, growing the block if needed, and transmit drains it to the socket. On the
 * receiving side recive fills the free space, and the readers check readable before copy_out and
 * consume. Growth and initsize replace the block, so a pointer into data does not survive them.
 * Nothing here locks, so a queue must not be used by two threads at once.
 */
#include "net/VyxBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/types.h>

#include "engine/base/ByteOrder.h"

namespace {

template <typename T>
uint32_t commitValue(vyx_send_buffer& out, T value) {
    uint8_t bytes[sizeof(T)];
    eng::storeLittleEndian(value, bytes);
    return out.commit(bytes, sizeof(T));
}

// Goes through encapsulat, so a read limit applies; when too few bytes are readable, value keeps
// its old content and nothing is consumed.
template <typename T>
uint32_t takeValue(vyx_recv_buffer& in, T& value) {
    uint8_t bytes[sizeof(T)];
    if (in.encapsulat(bytes, sizeof(T)) != sizeof(T)) return 0;
    value = eng::loadLittleEndian<T>(bytes);
    return sizeof(T);
}

}  // namespace

// ---------------------------------------------------------------------------
vyx_ring_buffer::vyx_ring_buffer(uint32_t initialCapacity, uint32_t maxSizeValue,
                                 const char* initsizeError)
    : capacity(initialCapacity), maxSize(maxSizeValue), initsizeError_(initsizeError) {
    // A block needs room for the one byte that always stays free.
    if (capacity < 2) capacity = 2;
    data = static_cast<uint8_t*>(std::calloc(capacity, 1));
    // What is thrown is a const char*, so a handler must catch that type.
    if (!data) throw initsizeError_;
}

vyx_ring_buffer::~vyx_ring_buffer() { std::free(data); }

int vyx_ring_buffer::resize(uint32_t extra) {
    // The sum is taken in 64 bits so that a size past UINT32_MAX is refused, not wrapped. Capacity
    // 8 with extra 2 grows by max(2, 4) to 12.
    const uint64_t grown = uint64_t(capacity) + std::max<uint64_t>(extra, capacity / 2);
    const uint32_t stored = length();
    if (grown > UINT32_MAX || grown < stored) return 0;
    const uint32_t newCapacity = static_cast<uint32_t>(grown);
    auto* block = static_cast<uint8_t*>(std::calloc(newCapacity, 1));
    if (!block) return 0;
    // Wrapped contents are joined in order: with capacity 8, head 6 and tail 2, bytes 6 and 7 come
    // first, then 0 and 1, giving head 0 and tail 4.
    if (tail >= head) {
        std::memcpy(block, data + head, stored);
    } else {
        const uint32_t firstRun = capacity - head;
        std::memcpy(block, data + head, firstRun);
        std::memcpy(block + firstRun, data, tail);
    }
    std::free(data);
    data = block;
    capacity = newCapacity;
    head = 0;
    tail = stored;
    return 1;
}

void vyx_ring_buffer::initsize() {
    if (capacity != kDefaultCapacity) {
        // The new block is obtained before the old one is freed, so a throw leaves the queue as it
        // was.
        auto* block = static_cast<uint8_t*>(std::calloc(kDefaultCapacity, 1));
        if (!block) throw initsizeError_;
        std::free(data);
        data = block;
        capacity = kDefaultCapacity;
    } else {
        std::memset(data, 0, capacity);
    }
    head = tail = 0;
}

// ---------------------------------------------------------------------------
vyx_send_buffer::vyx_send_buffer(uint32_t initialCapacity, uint32_t maxSizeValue)
    : vyx_ring_buffer(initialCapacity, maxSizeValue, "void vyx_send_buffer::initsize()") {}

uint32_t vyx_send_buffer::commit(const void* src, uint32_t n) {
    if (n == 0) return 0;
    const uint32_t freeBytes = free_space();
    // Growth starts at exactly the free space, so the reserved byte is never written.
    if (n >= freeBytes && !resize(n - freeBytes + 1)) return 0;
    const auto* bytes = static_cast<const uint8_t*>(src);
    // Computed after the possible resize, which changes capacity, head and tail.
    const uint32_t untilEnd = capacity - tail;
    // Only unwrapped contents with room before head can need two copies. With capacity 8, head 5,
    // tail 6 and n 4, two bytes go to 6 and 7, two to 0 and 1, and tail becomes 2. If head is 0 or
    // the contents are wrapped, the free space in use is one run.
    if (tail >= head && head != 0 && n > untilEnd) {
        std::memcpy(data + tail, bytes, untilEnd);
        std::memcpy(data, bytes + untilEnd, n - untilEnd);
    } else {
        std::memcpy(data + tail, bytes, n);
    }
    tail = static_cast<uint32_t>((uint64_t(tail) + n) % capacity);
    return n;
}

// n counts from head, so a length noted before a partial write is still right after commit has
// grown and moved the block.
void vyx_send_buffer::truncate(uint32_t n) {
    if (n >= length()) return;
    tail = static_cast<uint32_t>((uint64_t(head) + n) % capacity);
}

int vyx_send_buffer::transmit(int socket) {
    // Checked before any send, so an oversized queue is dropped even if the socket could take its
    // bytes.
    if (capacity > maxSize) {
        initsize();
        return -2;
    }
    int total = 0;
    while (head != tail) {
        // One send covers one contiguous run; wrapped contents need a second pass from the start
        // of the block.
        const uint32_t runEnd = tail > head ? tail : capacity;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE.
        const ssize_t sent = ::send(socket, data + head, runEnd - head, MSG_NOSIGNAL);
        if (sent == 0) return -1;
        if (sent < 0) {
            // Earlier passes may have sent bytes; head is already past them, so the next call
            // resumes there. An empty queue also returns 0.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
            return errno == ECONNRESET ? -2 : -1;
        }
        head += static_cast<uint32_t>(sent);
        total += static_cast<int>(sent);
        // Without this wrap, head could not meet a tail that stands at 0.
        if (head == capacity) head = 0;
    }
    head = tail = 0;
    return total;
}

// The argument's type sets the width on the wire: an int16_t has no overload of its own, is
// promoted to int and takes 4 bytes.
uint32_t vyx_send_buffer::operator<<(int8_t value) { return commitValue(*this, value); }
uint32_t vyx_send_buffer::operator<<(uint8_t value) { return commitValue(*this, value); }
uint32_t vyx_send_buffer::operator<<(uint16_t value) { return commitValue(*this, value); }
uint32_t vyx_send_buffer::operator<<(int32_t value) { return commitValue(*this, value); }
uint32_t vyx_send_buffer::operator<<(uint32_t value) { return commitValue(*this, value); }
uint32_t vyx_send_buffer::operator<<(int64_t value) { return commitValue(*this, value); }

// ---------------------------------------------------------------------------
vyx_recv_buffer::vyx_recv_buffer(uint32_t initialCapacity, uint32_t maxSizeValue)
    : vyx_ring_buffer(initialCapacity, maxSizeValue, "void vyx_recv_buffer::initsize()") {}

namespace {

// One read into the queue's block. Returns the count, 0 for "would block", or the close
// and error codes of the read's position in the layout.
int readInto(int socket, uint8_t* at, uint32_t room, int closedCode, int resetCode) {
    const ssize_t got = ::recv(socket, at, room, 0);
    if (got > 0) return static_cast<int>(got);
    if (got == 0) return closedCode;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return errno == ECONNRESET ? resetCode : -1;
}

}  // namespace

int vyx_recv_buffer::recive(int socket) {
    if (head == 0) {
        const uint32_t room = capacity - 1 - tail;
        // A recv of zero bytes returns 0, which readInto would report as a close.
        if (room == 0) return 0;
        const int got = readInto(socket, data + tail, room, -3, -2);
        if (got > 0) tail += static_cast<uint32_t>(got);
        return got;
    }
    // The free space may lie in two runs, tail to the end and then 0 to head - 2. With capacity 8,
    // head 3 and tail 6, the reads offer 2 and 2 bytes, leaving 7 stored at most.
    if (head <= tail) {
        const uint32_t room = capacity - tail;
        const int got = readInto(socket, data + tail, room, -8, -2);
        if (got <= 0) return got;
        tail = (tail + static_cast<uint32_t>(got)) % capacity;
        // A short read suggests the socket is drained for now; with head at 1, the only byte
        // before it must stay free.
        if (static_cast<uint32_t>(got) < room || head - 1 == 0) return got;
        const int more = readInto(socket, data, head - 1, -10, -12);
        if (more <= 0) return more;
        tail += static_cast<uint32_t>(more);
        return got + more;
    }
    const uint32_t room = head - 1 - tail;
    if (room == 0) return 0;
    const int got = readInto(socket, data + tail, room, -15, -2);
    if (got > 0) tail += static_cast<uint32_t>(got);
    return got;
}

// Does not check n itself; callers have compared it with readable.
void vyx_recv_buffer::copy_out(void* target, uint32_t n) const {
    auto* out = static_cast<uint8_t*>(target);
    const uint32_t untilEnd = capacity - head;
    if (n <= untilEnd) {
        std::memcpy(out, data + head, n);
    } else {
        std::memcpy(out, data + head, untilEnd);
        std::memcpy(out + untilEnd, data, n - untilEnd);
    }
}

void vyx_recv_buffer::consume(uint32_t n) {
    // n is at most the stored length, so head wraps at most once.
    const uint32_t untilEnd = capacity - head;
    head = n < untilEnd ? head + n : n - untilEnd;
    // The limit shrinks with each take, so it always counts what is left of the frame. The
    // no-limit value is a marker and must not be lowered.
    if (readLimit_ != kNoReadLimit) readLimit_ -= n;
}

uint32_t vyx_recv_buffer::encapsulat(void* target, uint32_t n) {
    // All or nothing: with 2 bytes left under the limit, a 4-byte read takes none, even if more
    // are stored.
    if (n == 0 || readable() < n) return 0;
    copy_out(target, n);
    consume(n);
    return n;
}

int vyx_recv_buffer::peek(void* target, uint32_t n) const {
    if (n == 0 || readable() < n) return 0;
    copy_out(target, n);
    return 1;
}

int vyx_recv_buffer::skip(uint32_t n) {
    if (n == 0 || readable() < n) return 0;
    consume(n);
    return 1;
}

uint32_t vyx_recv_buffer::operator>>(int8_t& value) { return takeValue(*this, value); }
uint32_t vyx_recv_buffer::operator>>(uint8_t& value) { return takeValue(*this, value); }
uint32_t vyx_recv_buffer::operator>>(uint16_t& value) { return takeValue(*this, value); }
uint32_t vyx_recv_buffer::operator>>(int32_t& value) { return takeValue(*this, value); }
uint32_t vyx_recv_buffer::operator>>(uint32_t& value) { return takeValue(*this, value); }
uint32_t vyx_recv_buffer::operator>>(int64_t& value) { return takeValue(*this, value); }
