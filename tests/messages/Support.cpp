/*
 * Gives the message tests their building blocks: payload bytes from hex digits, type lookup by id,
 * and the encoding, decoding and comparing of messages. Failures in the helpers are recorded with
 * non-fatal gtest checks, so a helper still returns a value and the calling test runs on.
 * decoded() goes through typeOf(), and sameValues() walks two JSON trees and reports the place
 * where they part.
 */
#include "Support.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include "engine/base/Hex.h"
#include "net/messages/ValueWalk.h"

namespace wiretest {

Bytes& Bytes::hex(std::string_view digits) {
    std::vector<uint8_t> parsed;
    EXPECT_TRUE(eng::fromHex(digits, parsed)) << digits;
    bytes_.append(parsed.begin(), parsed.end());
    return *this;
}

std::string hexOf(const std::string& bytes) { return eng::toHex(bytes); }

std::string hexOf(size_t n, uint8_t byte) { return hexOf(std::string(n, char(byte))); }

// An unknown id yields a default-built type next to the recorded failure; being static, it
// outlives the call, so the returned reference stays valid.
const cc::msg::MessageType& typeOf(int id) {
    const cc::msg::MessageType* type = cc::msg::findMessageType(id);
    if (!type) {
        ADD_FAILURE() << "no message class with id " << id;
        static const cc::msg::MessageType none;
        return none;
    }
    return *type;
}

Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string error;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &error))
        << error << " in " << text;
    return value;
}

namespace {

bool sameAt(const Json::Value& a, const Json::Value& b, const std::string& at, std::string* where) {
    auto differ = [&]() {
        if (where) *where = at + ": " + cc::msg::jsonText(a) + " vs " + cc::msg::jsonText(b);
        return false;
    };
    // Integers compare by value, whichever signedness holds them: 5 stored signed equals 5 stored
    // unsigned. If just one side fits int64, as with 7 and 2^63, the values differ, and two that
    // both exceed it are compared as uint64.
    if (a.isIntegral() && b.isIntegral()) {
        if (a.isInt64() != b.isInt64()) return differ();
        if (a.isInt64() ? a.asInt64() != b.asInt64() : a.asUInt64() != b.asUInt64()) return differ();
        return true;
    }
    if (a.type() != b.type()) return differ();
    if (a.isArray()) {
        if (a.size() != b.size()) {
            if (where) {
                *where = at + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) +
                         " elements";
            }
            // Name the first element that differs, if any, for a clearer message.
            for (Json::ArrayIndex i = 0; i < std::min(a.size(), b.size()); ++i) {
                // The recursion overwrites the length message: [1,2] against [1,3,4] is reported
                // at values[1]. When the shared elements agree, the length message stands.
                if (!sameAt(a[i], b[i], at + "[" + std::to_string(i) + "]", where)) return false;
            }
            return false;
        }
        for (Json::ArrayIndex i = 0; i < a.size(); ++i) {
            if (!sameAt(a[i], b[i], at + "[" + std::to_string(i) + "]", where)) return false;
        }
        return true;
    }
    return a == b ? true : differ();
}

}  // namespace

bool sameValues(const Json::Value& a, const Json::Value& b, std::string* where) {
    return sameAt(a, b, "values", where);
}

std::unique_ptr<PacketInterface> randomInstance(const cc::msg::MessageType& type,
                                                std::mt19937_64& rng,
                                                cc::msg::RandomFill::Extent extent) {
    std::unique_ptr<PacketInterface> message = type.create();
    type.randomize(*message, rng, extent);
    return message;
}

std::string encoded(const PacketInterface& message) {
    std::string payload;
    EXPECT_TRUE(cc::msg::encodePayload(message, payload)) << "id " << message.get_id();
    return payload;
}

cc::msg::DecodedPayload decoded(int id, const std::string& payload) {
    return cc::msg::decodePayload(typeOf(id), reinterpret_cast<const uint8_t*>(payload.data()),
                                  payload.size());
}

}  // namespace wiretest
