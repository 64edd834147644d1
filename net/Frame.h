// The frame that carries one message on the TCP stream: a 12-byte little-endian header
// {version, total length, message id} followed by the payload.
#pragma once

#include <cstdint>

#include "common/BuildConstants.h"

class PacketInterface;
class vyx_send_buffer;

namespace cc {

// The client version 2.5.1.0, one byte per part, major part in the high byte.
constexpr uint32_t kFrameVersion = uint32_t(kClientVersion[0]) << 24 |
                                   uint32_t(kClientVersion[1]) << 16 |
                                   uint32_t(kClientVersion[2]) << 8 | uint32_t(kClientVersion[3]);
constexpr uint32_t kFrameHeaderSize = 12;

struct FrameHeader {
    uint32_t version = 0;
    uint32_t total = 0;  // payload length + 12
    int32_t id = 0;
};

FrameHeader decodeFrameHeader(const uint8_t (&bytes)[kFrameHeaderSize]);

// Appends the header and the message's payload. True when every byte went in, that is when
// the header's 12 bytes plus what snd wrote equal get_size() + 12. On failure the bytes
// already appended stay in the queue (the connector takes them back).
bool encodeFrame(const PacketInterface* message, vyx_send_buffer& out);

}  // namespace cc
