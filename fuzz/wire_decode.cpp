// libFuzzer target for the message decoder: the first byte picks a class of the catalogue,
// the rest is its payload. Decoding must never read or write outside the message, what was
// decoded must stay within its fields (it encodes again), a clean decode must encode back
// to the same bytes, and its wire walk must fill a fresh message to those bytes too.
#include <cstdint>
#include <cstring>
#include <string>

#include <json/value.h>

#include "net/messages/MessageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto types = cc::msg::messageTypes();
    const cc::msg::MessageType& type = types[data[0] % types.size()];
    const uint8_t* payload = data + 1;
    const size_t payloadSize = size - 1;

    const cc::msg::DecodedPayload decoded = cc::msg::decodePayload(type, payload, payloadSize);
    const size_t shown = decoded.fieldsOk ? SIZE_MAX : decoded.report.elements;
    const Json::Value values = type.values(*decoded.message, shown);
    const std::string named = type.namedFields(*decoded.message, shown);
    const std::string problem = decoded.problem();
    if (decoded.report.consumed > payloadSize) __builtin_trap();

    std::string again;
    if (!cc::msg::encodePayload(*decoded.message, again)) __builtin_trap();
    const bool exact = decoded.ok() && !decoded.report.clamped &&
                       !(type.asymmetric && payloadSize > 0 && payload[0] != 0);
    if (!exact) return 0;
    if (again.size() != payloadSize || std::memcmp(again.data(), payload, payloadSize) != 0) {
        __builtin_trap();
    }
    auto filled = type.create();
    std::string error, refilled;
    if (!type.fill(*filled, values, error)) __builtin_trap();
    if (!cc::msg::encodePayload(*filled, refilled) || refilled != again) __builtin_trap();
    return 0;
}
