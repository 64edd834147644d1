// The value walks of a field list, for the protocol inspector and the cross-checks: a
// message as the flat list of its wire elements (integers as numbers, byte runs as hex
// text, every length and count in its wire place), the same with the field names, and a
// message filled back from such a list.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "engine/base/Hex.h"
#include "net/WireWalks.h"
#include "net/WireFields.h"

namespace cc::msg {

// One line of JSON for a value (no spaces, no newline).
std::string jsonText(const Json::Value& value);

// ---------------------------------------------------------------------------
// The wire walk: every element in wire order. A limit cuts the walk after that many
// elements (the elements a failed decode read whole).
class ValueWriter : public wire::Walk<ValueWriter> {
public:
    static constexpr bool kReceiverView = true;

    explicit ValueWriter(Json::Value& out, size_t limit = SIZE_MAX)
        : out_(out), limit_(limit) {
        out_ = Json::Value(Json::arrayValue);
    }

    template <typename T>
    void scalar(const T& value, const char*) {
        if constexpr (std::is_signed_v<T>) {
            add(Json::Value(Json::Int64(value)));
        } else {
            add(Json::Value(Json::UInt64(value)));
        }
    }
    void bytes(const uint8_t* run, size_t n, const char*) { add(Json::Value(eng::toHex(run, n))); }

    template <typename L, size_t C>
    void text(const wire::Text<L, C>& text, const char* name) {
        scalar(text.length, name);
        const size_t n = text.valid() ? size_t(text.length) : 0;
        bytes(reinterpret_cast<const uint8_t*>(text.bytes), n, name);
    }

    template <typename N>
    void count(const N& n, size_t, const char* name) {
        scalar(n, name);
    }

    bool ok() const { return emitted_ < limit_; }

private:
    void add(Json::Value value) {
        if (emitted_ >= limit_) return;
        out_.append(std::move(value));
        ++emitted_;
    }

    Json::Value& out_;
    size_t limit_;
    size_t emitted_ = 0;
};

// ---------------------------------------------------------------------------
// The named walk: one JSON object in wire order, field names as keys (a name used twice in
// one object gets "_2", "_3", ...), records as objects, repeated values and lists as
// arrays, a text as its body. Writes JSON text directly, so the keys keep their order.
class NamedWriter : public wire::Walk<NamedWriter> {
public:
    static constexpr bool kReceiverView = true;

    explicit NamedWriter(std::string& out, size_t limit = SIZE_MAX);
    // Closes the outermost object.
    void finish();

    template <typename T>
    void scalar(const T& value, const char* name) {
        if (!room(name)) return;
        if constexpr (std::is_signed_v<T>) {
            out_ += std::to_string(int64_t(value));
        } else {
            out_ += std::to_string(uint64_t(value));
        }
    }
    void bytes(const uint8_t* run, size_t n, const char* name) {
        if (!room(name)) return;
        out_ += '"';
        out_ += eng::toHex(run, n);
        out_ += '"';
    }

    template <typename L, size_t C>
    void text(const wire::Text<L, C>& text, const char* name) {
        const size_t n = text.valid() ? size_t(text.length) : 0;
        // The length is an element of the walk even though the text shows as one value.
        if (emitted_ < limit_) ++emitted_;
        bytes(reinterpret_cast<const uint8_t*>(text.bytes), n, name);
    }

    template <typename N>
    void count(const N& n, size_t, const char* name) {
        scalar(n, name);
    }

    void enter(const char* name, bool isArray);
    void leave();
    bool ok() const { return emitted_ < limit_; }

private:
    struct Level {
        bool isArray = false;
        bool empty = true;
        std::vector<std::string> keys;
    };

    // Writes the separator and key of the next value; false once the limit is reached.
    bool room(const char* name);
    void key(const char* name);

    std::string& out_;
    std::vector<Level> levels_;
    size_t limit_;
    size_t emitted_ = 0;
};

// ---------------------------------------------------------------------------
// Fills a message from its wire walk, as the decoder would from its bytes: numbers must fit
// their wire types, hex runs their sizes, lengths and counts their capacities, and a text's
// body must have the length given before it.
class ValueReader : public wire::Walk<ValueReader> {
public:
    static constexpr bool kReceiverView = true;

    explicit ValueReader(const Json::Value& values) : values_(values) {}

    template <typename T>
    void scalar(T& value, const char* name) {
        const Json::Value* v = next(name);
        if (!v) return;
        if (!v->isIntegral() || !fits<T>(*v)) {
            fail(name, "is not a number of the field's type");
            return;
        }
        if constexpr (std::is_signed_v<T>) {
            value = static_cast<T>(v->asInt64());
        } else {
            value = static_cast<T>(v->asUInt64());
        }
    }

    void bytes(uint8_t* run, size_t n, const char* name) {
        const Json::Value* v = next(name);
        if (!v) return;
        if (!hexOfSize(*v, n, run)) fail(name, "is not hex text of the field's size");
    }

    template <typename L, size_t C>
    void text(wire::Text<L, C>& text, const char* name) {
        L length = 0;
        scalar(length, name);
        if (!ok_) return;
        bool negative = false;
        if constexpr (std::is_signed_v<L>) negative = length < 0;
        if (negative || size_t(length) > C) {
            fail(name, "is a length above the field's capacity");
            return;
        }
        text.length = length;
        const Json::Value* v = next(name);
        if (!v) return;
        if (!hexOfSize(*v, size_t(length), reinterpret_cast<uint8_t*>(text.bytes))) {
            fail(name, "is not hex text of the length before it");
            return;
        }
        text.bytes[size_t(length)] = 0;
    }

    template <typename N>
    void count(N& n, size_t capacity, const char* name) {
        scalar(n, name);
        if (ok_ && wire::clampedCount(n, capacity) != size_t(n)) {
            fail(name, "is a count outside the field's capacity");
        }
    }

    void enter(const char* name, bool) { path_.push(name); }
    void leave() { path_.pop(); }
    bool ok() const { return ok_; }
    // True when the walk filled every field and used every value.
    bool finish();
    const std::string& error() const { return error_; }

private:
    template <typename T>
    static bool fits(const Json::Value& v) {
        if (v.isInt64()) {
            const int64_t x = v.asInt64();
            if constexpr (std::is_signed_v<T>) {
                return x >= int64_t(std::numeric_limits<T>::min()) &&
                       x <= int64_t(std::numeric_limits<T>::max());
            } else {
                return x >= 0 && uint64_t(x) <= uint64_t(std::numeric_limits<T>::max());
            }
        }
        if (!v.isUInt64()) return false;
        return v.asUInt64() <= uint64_t(std::numeric_limits<T>::max());
    }

    const Json::Value* next(const char* name);
    bool hexOfSize(const Json::Value& v, size_t n, uint8_t* out);
    void fail(const char* name, const char* what);

    const Json::Value& values_;
    Json::ArrayIndex index_ = 0;
    Json::ArrayIndex position_ = 0;  // of the value taken last
    wire::FieldPath path_;
    std::vector<uint8_t> scratch_;
    std::string error_;
    bool ok_ = true;
};

}  // namespace cc::msg
