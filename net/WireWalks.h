// The three wire walks of a field list: writing a message into the outgoing queue, reading
// it from the incoming queue (with a report of where and why a decode stopped) and counting
// the payload size the writer will produce.
#pragma once

#include <climits>
#include <cstdint>

#include "net/PacketInterface.h"
#include "net/VyxBuffer.h"
#include "net/WireFields.h"

namespace cc::wire {

constexpr unsigned kFieldError = PacketInterface::kFieldError;

// Where the field names of a walk are kept for its messages: the path of the innermost
// named field, e.g. "rounds.actions.effects".
class FieldPath {
public:
    static constexpr int kDepth = 8;

    void push(const char* name) {
        if (depth_ < kDepth) names_[depth_] = name;
        ++depth_;
    }
    void pop() { --depth_; }
    void set(const char* name) {
        if (depth_ < kDepth) names_[depth_] = name;
    }
    // Copies the path (innermost named field last) into out.
    void format(char* out, size_t size) const;

private:
    const char* names_[kDepth + 1] = {};
    int depth_ = 0;
};

// ---------------------------------------------------------------------------
class Writer : public Walk<Writer> {
public:
    static constexpr bool kReceiverView = false;

    explicit Writer(vyx_send_buffer& out) : out_(out) {}

    template <typename T>
    void scalar(const T& value, const char*) {
        uint8_t image[sizeof(T)];
        eng::storeLittleEndian(value, image);
        put(image, sizeof(T));
    }

    void bytes(const uint8_t* run, size_t n, const char*) { put(run, n); }

    template <typename L, size_t C>
    void text(const Text<L, C>& text, const char* name) {
        scalar(text.length, name);
        if (!text.valid()) ok_ = false;
        if (ok_ && text.length > 0) put(reinterpret_cast<const uint8_t*>(text.bytes), size_t(text.length));
    }

    template <typename N>
    void count(const N& n, size_t capacity, const char* name) {
        scalar(n, name);
        if (clampedCount(n, capacity) != size_t(n)) ok_ = false;  // negative or too many
    }

    bool ok() const { return ok_; }
    unsigned result() const { return ok_ ? written_ : kFieldError; }

private:
    void put(const uint8_t* run, size_t n) {
        if (!ok_) return;
        if (n > UINT32_MAX - written_ || out_.commit(run, uint32_t(n)) != n) {
            ok_ = false;
            return;
        }
        written_ += uint32_t(n);
    }

    vyx_send_buffer& out_;
    uint32_t written_ = 0;
    bool ok_ = true;
};

// ---------------------------------------------------------------------------
class Sizer : public Walk<Sizer> {
public:
    static constexpr bool kReceiverView = false;

    template <typename T>
    void scalar(const T&, const char*) {
        size_ += sizeof(T);
    }
    void bytes(const uint8_t*, size_t n, const char*) { size_ += n; }

    template <typename L, size_t C>
    void text(const Text<L, C>& text, const char*) {
        size_ += sizeof(L);
        if (text.valid()) {
            size_ += size_t(text.length);
        } else {
            ok_ = false;
        }
    }

    template <typename N>
    void count(const N& n, size_t capacity, const char*) {
        size_ += sizeof(N);
        if (clampedCount(n, capacity) != size_t(n)) ok_ = false;
    }

    bool ok() const { return ok_; }
    // -1 when a length or count lies outside its field, so such a message never encodes.
    int result() const { return ok_ && size_ <= size_t(INT_MAX) ? int(size_) : -1; }

private:
    size_t size_ = 0;
    bool ok_ = true;
};

// ---------------------------------------------------------------------------
// How a decode went, beyond the byte count rcv returns.
struct DecodeReport {
    enum Failure : uint8_t {
        kNone,
        kShort,         // the payload ends inside a field
        kTextTooLong,   // a text length above its capacity
        kTextNegative,  // a negative signed text length
    };

    Failure failure = kNone;
    uint64_t failedValue = 0;     // the offending length
    size_t failedCapacity = 0;
    char failedField[96] = {};

    // The first count that was above its capacity (or negative) and was clamped.
    bool clamped = false;
    int64_t clampedFrom = 0;
    size_t clampedTo = 0;
    char clampedField[96] = {};

    uint32_t consumed = 0;  // bytes read
    size_t elements = 0;    // elements of the value walk read whole
};

class Reader : public Walk<Reader> {
public:
    static constexpr bool kReceiverView = true;

    explicit Reader(vyx_recv_buffer& in, DecodeReport* report = nullptr)
        : in_(in), report_(report) {}

    template <typename T>
    void scalar(T& value, const char* name) {
        if (takeValue(value, name)) ++elements_;
    }

    void bytes(uint8_t* run, size_t n, const char* name) {
        if (take(run, n, name)) ++elements_;
    }

    template <typename L, size_t C>
    void text(Text<L, C>& text, const char* name) {
        L length = 0;
        if (!takeValue(length, name)) return;
        bool negative = false;
        if constexpr (std::is_signed_v<L>) negative = length < 0;
        if (negative || size_t(length) > C) {
            // A longer text stops the decode here; the field stays empty.
            fail(negative ? DecodeReport::kTextNegative : DecodeReport::kTextTooLong, name,
                 uint64_t(int64_t(length)), C);
            return;
        }
        text.length = length;
        ++elements_;
        if (length > 0 && !take(reinterpret_cast<uint8_t*>(text.bytes), size_t(length), name)) return;
        text.bytes[size_t(length)] = 0;
        ++elements_;
    }

    template <typename N>
    void count(N& n, size_t capacity, const char* name) {
        scalar(n, name);
        if (!ok_) return;
        const size_t kept = clampedCount(n, capacity);
        if (kept == size_t(n)) return;
        if (report_ && !report_->clamped) {
            report_->clamped = true;
            report_->clampedFrom = int64_t(n);
            report_->clampedTo = kept;
            describe(name, report_->clampedField, sizeof report_->clampedField);
        }
        n = static_cast<N>(kept);
    }

    void enter(const char* name, bool) { path_.push(name); }
    void leave() { path_.pop(); }

    bool ok() const { return ok_; }
    unsigned result() const {
        if (report_) {
            report_->consumed = read_;
            report_->elements = elements_;
        }
        return ok_ ? read_ : kFieldError;
    }

private:
    // One integer of the wire type T; the value is left as it was when the payload is short.
    template <typename T>
    bool takeValue(T& value, const char* name) {
        uint8_t image[sizeof(T)];
        if (!take(image, sizeof(T), name)) return false;
        value = eng::loadLittleEndian<T>(image);
        return true;
    }

    bool take(uint8_t* target, size_t n, const char* name) {
        if (!ok_) return false;
        if (n == 0) return true;
        if (n > UINT32_MAX || in_.encapsulat(target, uint32_t(n)) != n) {
            fail(DecodeReport::kShort, name, n, 0);
            return false;
        }
        read_ += uint32_t(n);
        return true;
    }

    void fail(DecodeReport::Failure failure, const char* name, uint64_t value, size_t capacity) {
        ok_ = false;
        if (!report_) return;
        report_->failure = failure;
        report_->failedValue = value;
        report_->failedCapacity = capacity;
        describe(name, report_->failedField, sizeof report_->failedField);
    }

    void describe(const char* name, char* out, size_t size) {
        path_.set(name);
        path_.format(out, size);
    }

    vyx_recv_buffer& in_;
    DecodeReport* report_;
    FieldPath path_;
    uint32_t read_ = 0;
    size_t elements_ = 0;
    bool ok_ = true;
};

}  // namespace cc::wire
