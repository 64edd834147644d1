// The base every message class derives from, its factory and its handler registration.
// A message names its id, its class name, its largest payload (when it can be received) and
// its one field list; rcv, snd and get_size are all walks of that list.
//
//   class PktSC_AckExample : public Packet<PktSC_AckExample, 44> {
//   public:
//       static constexpr char kClassName[] = "PktSC_AckExample";
//       static constexpr int kMaxSize = 8;   // receivable answers only
//       int8_t result = 0;
//       uint32_t golds = 0;
//       static void fields(auto& m, auto& f) {
//           f(m.result, "result");
//           if (m.result != 0) return;   // later fields present only on success
//           f(m.golds, "golds");
//       }
//   };
//   using PktSC_AckExampleIPktFactory = PktFactory<PktSC_AckExample>;
#pragma once

#include <cstdio>
#include <new>

#include "net/PacketInterface.h"
#include "net/WireFields.h"
#include "net/WireWalks.h"

template <class Msg, int Id>
class Packet : public PacketInterface, public cc::wire::Kinds {
public:
    static constexpr int kId = Id;
    // The largest payload of a receivable message; 0 for a class the registry never holds.
    static constexpr int kMaxSize = 0;
    // True for a message whose sender writes less than its receiver reads.
    static constexpr bool kAsymmetric = false;

    // The class-wide answer handler, installed by the handler units at start-up.
    using OpHandler = int (*)(Msg* message, Connector* connector);
    static inline OpHandler s_OpHandler = nullptr;

    unsigned rcv(vyx_recv_buffer& in) override { return decode(in, nullptr); }

    // rcv with a report of where and why the decode stopped.
    unsigned decode(vyx_recv_buffer& in, cc::wire::DecodeReport* report) {
        cc::wire::Reader reader(in, report);
        Msg::fields(static_cast<Msg&>(*this), reader);
        return reader.result();
    }

    unsigned snd(vyx_send_buffer& out) const override {
        cc::wire::Writer writer(out);
        Msg::fields(static_cast<const Msg&>(*this), writer);
        return writer.result();
    }

    int get_size() const override {
        cc::wire::Sizer sizer;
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

// The factory of one receivable message class.
template <class Msg>
class PktFactory final : public PacketFactoryInterface {
public:
    PacketInterface* build_packet() override { return new (std::nothrow) Msg(); }
    void destroy_packet(PacketInterface* packet) override { delete packet; }
    int get_max_size() const override { return Msg::kMaxSize; }
    int get_id() const override { return Msg::kId; }
};

// A static object of this type installs one class's answer handler during static
// initialisation: static AutoRegHandler<PktSC_AckLogin>
//     _s_AutoRegHandlerObjectPktSC_AckLogin(&PktSC_AckLoginOpHandler::handler);
template <class Msg>
struct AutoRegHandler {
    explicit AutoRegHandler(typename Msg::OpHandler handler) { Msg::s_OpHandler = handler; }
};
