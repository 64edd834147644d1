// What the catalogue's classes share beyond their base: a class's direction from its name,
// and the shapes several messages have in common (a result byte alone, the session pair in
// either order, a list request with its check code).
#pragma once

#include <cstdint>

#include "net/Packet.h"

namespace cc::msg {

enum class Direction : uint8_t { kRequest, kAnswer };  // PktCS_..., PktSC_...

// A class's direction, from its name.
template <class Msg>
constexpr Direction directionOf() {
    return Msg::kClassName[3] == 'C' ? Direction::kRequest : Direction::kAnswer;
}

// An answer that is only its result byte.
template <class Msg, int Id>
class ResultOnlyAnswer : public Packet<Msg, Id> {
public:
    static constexpr int kMaxSize = 4;
    int8_t result = 0;
    static void fields(auto& m, auto& f) { f(m.result, "result"); }
};

// A request that is only the session pair, key first.
template <class Msg, int Id>
class KeyUoidRequest : public Packet<Msg, Id> {
public:
    uint32_t key = wire::Kinds::kNoSession;
    uint32_t uoid = wire::Kinds::kNoSession;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
    }
};

// A list request: the session pair, key first, and the check code of the last answer of
// its kind.
template <class Msg, int Id>
class CheckCodeRequest : public Packet<Msg, Id> {
public:
    uint32_t key = wire::Kinds::kNoSession;
    uint32_t uoid = wire::Kinds::kNoSession;
    uint32_t checkCode = wire::Kinds::kNoCheckCode;
    static void fields(auto& m, auto& f) {
        f(m.key, "key");
        f(m.uoid, "uoid");
        f(m.checkCode, "check_code");
    }
};

// A request that is only the session pair, uoid first.
template <class Msg, int Id>
class UoidKeyRequest : public Packet<Msg, Id> {
public:
    uint32_t uoid = wire::Kinds::kNoSession;
    uint32_t key = wire::Kinds::kNoSession;
    static void fields(auto& m, auto& f) {
        f(m.uoid, "uoid");
        f(m.key, "key");
    }
};

}  // namespace cc::msg
