// Helpers of the catalogue tests: a little-endian payload builder, JSON parsing and value
// comparison, and random instances of any class.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <json/value.h>

#include "engine/base/ByteOrder.h"
#include "net/messages/MessageTable.h"

namespace wiretest {

// Builds a payload field by field, little-endian.
class Bytes {
public:
    Bytes& u8(uint64_t v) { return put(v, 1); }
    Bytes& u16(uint64_t v) { return put(v, 2); }
    Bytes& u32(uint64_t v) { return put(v, 4); }
    Bytes& u64(uint64_t v) { return put(v, 8); }
    Bytes& i8(int64_t v) { return put(uint64_t(v), 1); }
    Bytes& i16(int64_t v) { return put(uint64_t(v), 2); }
    Bytes& i32(int64_t v) { return put(uint64_t(v), 4); }
    Bytes& i64(int64_t v) { return put(uint64_t(v), 8); }
    Bytes& hex(std::string_view digits);
    Bytes& fill(size_t n, uint8_t byte) {
        bytes_.append(n, char(byte));
        return *this;
    }
    Bytes& text(std::string_view t) {
        bytes_ += t;
        return *this;
    }
    // A uint8 length and the text's bytes.
    Bytes& str8(std::string_view t) { return u8(t.size()).text(t); }

    const std::string& str() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }

private:
    Bytes& put(uint64_t v, int n) {
        uint8_t le[8];
        eng::storeLittleEndian(v, le);
        bytes_.append(reinterpret_cast<const char*>(le), size_t(n));
        return *this;
    }
    std::string bytes_;
};

std::string hexOf(const std::string& bytes);
std::string hexOf(size_t n, uint8_t byte);  // n bytes of one value, as hex

const cc::msg::MessageType& typeOf(int id);

Json::Value parseJson(const std::string& text);

// Equal wire walks: the same numbers (whatever JSON number type holds them) and texts.
// On a difference, where names the first differing position.
bool sameValues(const Json::Value& a, const Json::Value& b, std::string* where = nullptr);

std::unique_ptr<PacketInterface> randomInstance(
    const cc::msg::MessageType& type, std::mt19937_64& rng,
    cc::msg::RandomFill::Extent extent = cc::msg::RandomFill::Extent::kAny);

// The payload of a message that must encode.
std::string encoded(const PacketInterface& message);

cc::msg::DecodedPayload decoded(int id, const std::string& payload);

}  // namespace wiretest
