// The two byte queues of a connection: circular buffers over one heap block. Messages
// append their fields to the outgoing queue and take them from the incoming one; the
// connector moves the bytes between the queues and a non-blocking socket.
#pragma once

#include <cstddef>
#include <cstdint>

// Shared storage and growth of both queues. One byte of the block always stays free, so a
// queue holds at most capacity - 1 bytes and head == tail means empty.
class vyx_ring_buffer {
public:
    static constexpr uint32_t kDefaultCapacity = 32768;
    static constexpr uint32_t kDefaultMaxSize = 65536;

    uint8_t* data = nullptr;
    uint32_t capacity = 0;
    uint32_t maxSize = 0;
    uint32_t head = 0;
    uint32_t tail = 0;

    vyx_ring_buffer(const vyx_ring_buffer&) = delete;
    vyx_ring_buffer& operator=(const vyx_ring_buffer&) = delete;

    uint32_t length() const { return tail >= head ? tail - head : tail + capacity - head; }
    uint32_t free_space() const { return capacity - 1 - length(); }

    // Drops the contents, keeps the block.
    void clear() { head = tail = 0; }

    // Grows the block by max(extra, capacity / 2) and moves the stored bytes to its start.
    // Returns 1, or 0 when the block cannot be obtained (the queue is then unchanged).
    int resize(uint32_t extra);

    // Drops the contents and returns to an empty, zero-filled block of the default
    // capacity; throws the queue's own text when that block cannot be obtained.
    void initsize();

protected:
    vyx_ring_buffer(uint32_t initialCapacity, uint32_t maxSize, const char* initsizeError);
    ~vyx_ring_buffer();

private:
    const char* initsizeError_;
};

class vyx_send_buffer : public vyx_ring_buffer {
public:
    explicit vyx_send_buffer(uint32_t initialCapacity = kDefaultCapacity,
                             uint32_t maxSize = kDefaultMaxSize);

    // Appends n raw bytes, growing the block first when they do not fit. Returns n, or 0
    // when the growth failed (nothing is written then).
    uint32_t commit(const void* src, uint32_t n);

    // Keeps only the first n stored bytes (a partly written frame is taken back this way).
    void truncate(uint32_t n);

    // Sends the stored bytes on a writable socket. Returns the count sent when the queue was
    // drained; 0 when the socket would block (the rest stays queued); -1 on a send error or a
    // send of 0 bytes; -2 on a connection reset, or when the block had grown beyond maxSize
    // (the queue is then reset and its unsent bytes are lost).
    int transmit(int socket);

    uint32_t operator<<(int8_t value);
    uint32_t operator<<(uint8_t value);
    uint32_t operator<<(uint16_t value);
    uint32_t operator<<(int32_t value);
    uint32_t operator<<(uint32_t value);
    uint32_t operator<<(int64_t value);
};

class vyx_recv_buffer : public vyx_ring_buffer {
public:
    static constexpr uint32_t kNoReadLimit = UINT32_MAX;

    explicit vyx_recv_buffer(uint32_t initialCapacity = kDefaultCapacity,
                             uint32_t maxSize = kDefaultMaxSize);

    // Reads from a readable socket into the free space (never grows the block). Returns the
    // count read; 0 when there is no room or the socket would block; -2 on a reset (-12 on
    // the second read of a wrapped layout); -1 on any other error; and for an orderly close
    // by the peer -3, -8, -10 or -15 depending on which read saw it.
    int recive(int socket);

    // Copies n bytes out and consumes them. Returns n, or 0 (nothing taken) when n is 0 or
    // fewer than n bytes can be read.
    uint32_t encapsulat(void* target, uint32_t n);

    // Like encapsulat but leaves the bytes in place; returns 1 on success, 0 otherwise.
    int peek(void* target, uint32_t n) const;

    // Drops n bytes; returns 1, or 0 when n is 0 or fewer than n bytes can be read.
    int skip(uint32_t n);

    // Bytes the readers may take: the stored length, or less while a read limit is set.
    uint32_t readable() const {
        const uint32_t stored = length();
        return stored < readLimit_ ? stored : readLimit_;
    }

    // Bounds what encapsulat, peek and skip may take to the next n bytes (one frame's
    // payload), so a decoder can never consume the bytes of the following frame.
    void set_read_limit(uint32_t n) { readLimit_ = n; }
    void clear_read_limit() { readLimit_ = kNoReadLimit; }

    uint32_t operator>>(int8_t& value);
    uint32_t operator>>(uint8_t& value);
    uint32_t operator>>(uint16_t& value);
    uint32_t operator>>(int32_t& value);
    uint32_t operator>>(uint32_t& value);
    uint32_t operator>>(int64_t& value);

private:
    void copy_out(void* target, uint32_t n) const;
    // Advances past n readable bytes.
    void consume(uint32_t n);

    uint32_t readLimit_ = kNoReadLimit;
};
