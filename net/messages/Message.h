// The base of every class in the message catalogue: the message's id, its class-wide answer
// handler slot, and rcv, snd and get_size made from the class's one field list.
//
//   class PktSC_AckExample : public Message<PktSC_AckExample, 44> {
//   public:
//       static constexpr char kClassName[] = "PktSC_AckExample";
//       static constexpr int kMaxSize = 8;   // receivable answers only
//       int8_t result = 0;
//       uint32_t golds = 0;
//       static void fields(auto& m, auto& f) {
//           f(m.result, "result");
//           if (m.result != 0) return;
//           f(m.golds, "golds");
//       }
//   };
#pragma once

#include <cstdio>

#include "net/Packet.h"
#include "net/PacketInterface.h"
#include "net/messages/Codec.h"

namespace cc::msg {

enum class Direction : uint8_t { kRequest, kAnswer };  // PktCS_..., PktSC_...

// A class's direction, from its name.
template <class Msg>
constexpr Direction directionOf() {
    return Msg::kClassName[3] == 'C' ? Direction::kRequest : Direction::kAnswer;
}

template <class Msg, int Id>
class Message : public PacketInterface, public Kinds {
public:
    static constexpr int kId = Id;
    // The largest payload of a receivable answer; 0 for a class the registry never holds.
    static constexpr int kMaxSize = 0;
    // True for the one answer whose sender writes less than its receiver reads.
    static constexpr bool kAsymmetric = false;

    // The class-wide answer handler, installed by the handler units at start-up.
    using OpHandler = int (*)(Msg* message, Connector* connector);
    static inline OpHandler s_OpHandler = nullptr;

    unsigned rcv(vyx_recv_buffer& in) override { return decode(in, nullptr); }

    // rcv with a report of where and why the decode stopped.
    unsigned decode(vyx_recv_buffer& in, DecodeReport* report) {
        Reader reader(in, report);
        Msg::fields(static_cast<Msg&>(*this), reader);
        return reader.result();
    }

    unsigned snd(vyx_send_buffer& out) const override {
        Writer writer(out);
        Msg::fields(static_cast<const Msg&>(*this), writer);
        return writer.result();
    }

    int get_size() const override {
        Sizer sizer;
        Msg::fields(static_cast<const Msg&>(*this), sizer);
        return sizer.result();
    }

    int get_id() const override { return Id; }

    int handler(Connector* connector) override {
        if (s_OpHandler) return s_OpHandler(static_cast<Msg*>(this), connector);
        std::fprintf(stderr, "NETWORK WARNING: %s message no process!\n", Msg::kClassName);
        return PKT_HANDLER_DISCONNECT;
    }
};

// An answer that is only its result byte.
template <class Msg, int Id>
class ResultOnlyAnswer : public Message<Msg, Id> {
public:
    static constexpr int kMaxSize = 4;
    int8_t result = 0;
    static void fields(auto& m, auto& f) { f(m.result, "result"); }
};

// A request that is only the session pair, key first.
template <class Msg, int Id>
class KeyUoidRequest : public Message<Msg, Id> {
public:
    uint32_t key = Kinds::kNoSession;
    uint32_t uoid = Kinds::kNoSession;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
    }
};

// A list request: the session pair, key first, and the check code of the last answer of
// its kind.
template <class Msg, int Id>
class CheckCodeRequest : public Message<Msg, Id> {
public:
    uint32_t key = Kinds::kNoSession;
    uint32_t uoid = Kinds::kNoSession;
    uint32_t checkCode = Kinds::kNoCheckCode;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.checkCode, "check_code");
    }
};

// A request that is only the session pair, uoid first.
template <class Msg, int Id>
class UoidKeyRequest : public Message<Msg, Id> {
public:
    uint32_t uoid = Kinds::kNoSession;
    uint32_t key = Kinds::kNoSession;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
    }
};

}  // namespace cc::msg
