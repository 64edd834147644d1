/*
 * Turns the compile-time list of message classes into a table of plain function pointers, so that
 * code holding just an id can create, decode, print, fill or randomize a message. Each entry's
 * functions run the class's one field list with a different walker, which keeps them all in the
 * same field order. The table is built on first use and is constant afterwards. Payload decoding
 * and encoding sit on top of it and check byte counts as well as fields.
 */
#include "net/messages/MessageTable.h"

#include <array>
#include <cstring>

#include "net/VyxBuffer.h"
#include "net/messages/Catalogue.h"
#include "net/messages/ValueWalk.h"

namespace cc::msg {
namespace {

// The lambdas capture nothing, so they convert to the entry's function pointers. Their casts to
// Msg are unchecked: pass an entry only messages of its own class, such as those from its create.
template <class Msg>
MessageType entryFor() {
    MessageType type;
    type.id = Msg::kId;
    type.className = Msg::kClassName;
    type.direction = directionOf<Msg>();
    type.maxSize = kReceivable<Msg> ? Msg::kMaxSize : 0;
    type.asymmetric = Msg::kAsymmetric;
    type.create = []() -> std::unique_ptr<PacketInterface> { return std::make_unique<Msg>(); };
    type.decode = [](PacketInterface& m, vyx_recv_buffer& in, wire::DecodeReport* report) {
        return static_cast<Msg&>(m).decode(in, report);
    };
    type.values = [](const PacketInterface& m, size_t limit) {
        Json::Value out;
        ValueWriter writer(out, limit);
        Msg::fields(static_cast<const Msg&>(m), writer);
        return out;
    };
    type.namedFields = [](const PacketInterface& m, size_t limit) {
        std::string out;
        NamedWriter writer(out, limit);
        Msg::fields(static_cast<const Msg&>(m), writer);
        writer.finish();
        return out;
    };
    type.fill = [](PacketInterface& m, const Json::Value& values, std::string& error) {
        ValueReader reader(values);
        // The walk runs before finish gives its verdict, so after false the message may be partly
        // filled.
        Msg::fields(static_cast<Msg&>(m), reader);
        if (reader.finish()) return true;
        error = reader.error();
        return false;
    };
    type.randomize = [](PacketInterface& m, std::mt19937_64& rng, RandomFill::Extent extent) {
        RandomFill fill(rng, extent);
        Msg::fields(static_cast<Msg&>(m), fill);
    };
    return type;
}

std::array<MessageType, Catalogue::kCount> buildTable() {
    std::array<MessageType, Catalogue::kCount> table;
    size_t i = 0;
    Catalogue::forEach([&]<class Msg>() { table[i++] = entryFor<Msg>(); });
    return table;
}

// The static lives until the program ends, so spans and entry pointers handed out from it stay
// valid.
const std::array<MessageType, Catalogue::kCount>& table() {
    static const std::array<MessageType, Catalogue::kCount> built = buildTable();
    return built;
}

}  // namespace

std::span<const MessageType> messageTypes() { return table(); }

const MessageType* findMessageType(int id) {
    for (const MessageType& type : table()) {
        if (type.id == id) return &type;
    }
    return nullptr;
}

DecodedPayload decodePayload(const MessageType& type, const uint8_t* payload, size_t size) {
    DecodedPayload decoded;
    decoded.payloadSize = size;
    decoded.message = type.create();
    // At this size the 32-bit size + 1 below would wrap to 0. The result keeps its message, with
    // fieldsOk false.
    if (size >= UINT32_MAX) return decoded;
    vyx_recv_buffer in(uint32_t(size + 1));
    if (size > 0) std::memcpy(in.data, payload, size);
    // The bytes were copied in directly, so the end of the readable data is set by hand.
    in.tail = uint32_t(size);
    decoded.fieldsOk = type.decode(*decoded.message, in, &decoded.report) != wire::kFieldError;
    return decoded;
}

std::string DecodedPayload::problem() const {
    std::string text;
    switch (report.failure) {
        case wire::DecodeReport::kNone:
            break;
        case wire::DecodeReport::kShort:
            text = std::string("the payload ends inside ") + report.failedField;
            break;
        case wire::DecodeReport::kTextTooLong:
            text = std::string(report.failedField) + " length " +
                   std::to_string(report.failedValue) + " is above its capacity " +
                   std::to_string(report.failedCapacity);
            break;
        case wire::DecodeReport::kTextNegative:
            text = std::string(report.failedField) + " length " +
                   std::to_string(int64_t(report.failedValue)) + " is negative";
            break;
    }
    // With 10 payload bytes and 8 consumed, this reports 2 left over.
    if (fieldsOk && report.consumed < payloadSize) {
        text = std::to_string(payloadSize - report.consumed) +
               " byte(s) of the payload follow the last field";
    }
    // A clamped value alone is not a problem; it is just added to another one's text.
    if (!text.empty() && report.clamped) {
        text += "; " + std::string(report.clampedField) + " " +
                std::to_string(report.clampedFrom) + " was read as " +
                std::to_string(report.clampedTo);
    }
    return text;
}

bool encodePayload(const PacketInterface& message, std::string& payload) {
    payload.clear();
    const int size = message.get_size();
    if (size < 0) return false;
    vyx_send_buffer out(uint32_t(size) + 2, UINT32_MAX);
    const unsigned written = message.snd(out);
    // The size walk and the write walk must agree on the byte count, or payload stays empty.
    if (written == wire::kFieldError || written != unsigned(size)) return false;
    payload.assign(reinterpret_cast<const char*>(out.data + out.head), out.length());
    return true;
}

}  // namespace cc::msg
