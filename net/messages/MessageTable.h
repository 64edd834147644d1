// The catalogue at run time: one entry per message class with its id, name, direction and
// maximum, and the walks the inspector and the tests need (decode with a report, the wire
// walk with and without names, filling from values, random filling).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>

#include <json/value.h>

#include "net/PacketInterface.h"
#include "net/WireWalks.h"
#include "net/messages/MessageShapes.h"
#include "net/messages/RandomFill.h"

namespace cc::msg {

struct MessageType {
    int id = -1;
    const char* className = "";
    Direction direction = Direction::kRequest;
    int maxSize = 0;           // 0: not receivable, never registered
    bool asymmetric = false;   // the sender writes less than the receiver reads

    std::unique_ptr<PacketInterface> (*create)() = nullptr;
    unsigned (*decode)(PacketInterface&, vyx_recv_buffer&, wire::DecodeReport*) = nullptr;
    // The wire walk, cut after limit elements.
    Json::Value (*values)(const PacketInterface&, size_t limit) = nullptr;
    // The wire walk as one JSON object with the field names, cut after limit elements.
    std::string (*namedFields)(const PacketInterface&, size_t limit) = nullptr;
    // Fills a fresh message from its wire walk; false with a message when they don't fit.
    bool (*fill)(PacketInterface&, const Json::Value& values, std::string& error) = nullptr;
    void (*randomize)(PacketInterface&, std::mt19937_64&, RandomFill::Extent) = nullptr;
};

// All 131 entries in id order.
std::span<const MessageType> messageTypes();
// The entry of an id of either direction, or null.
const MessageType* findMessageType(int id);

// One payload decoded by its class.
struct DecodedPayload {
    std::unique_ptr<PacketInterface> message;
    wire::DecodeReport report;
    bool fieldsOk = false;  // every field was read whole
    size_t payloadSize = 0;

    // Decoded whole, and every byte of the payload belongs to a field.
    bool ok() const { return fieldsOk && report.consumed == payloadSize; }
    // Why the decode is not ok, or an empty text.
    std::string problem() const;
};

DecodedPayload decodePayload(const MessageType& type, const uint8_t* payload, size_t size);

// The payload a message encodes to; empty with false when it cannot be encoded.
bool encodePayload(const PacketInterface& message, std::string& payload);

}  // namespace cc::msg
