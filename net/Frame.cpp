/*
 * Packs a message into a length-prefixed frame and unpacks a frame's header, with the same order
 * of version, total and id in both directions.
 */
#include "net/Frame.h"

#include "engine/base/ByteOrder.h"
#include "net/PacketInterface.h"
#include "net/VyxBuffer.h"

namespace cc {

FrameHeader decodeFrameHeader(const uint8_t (&bytes)[kFrameHeaderSize]) {
    FrameHeader header;
    header.version = eng::loadLittleEndian<uint32_t>(bytes);
    header.total = eng::loadLittleEndian<uint32_t>(bytes + 4);
    header.id = eng::loadLittleEndian<int32_t>(bytes + 8);
    return header;
}

bool encodeFrame(const PacketInterface* message, vyx_send_buffer& out) {
    if (!message) return false;
    const int size = message->get_size();
    // Added in 64 bits, so a huge size cannot wrap round to a small total.
    if (size < 0 || uint64_t(size) + kFrameHeaderSize > UINT32_MAX) return false;
    const uint32_t total = uint32_t(size) + kFrameHeaderSize;
    uint64_t written = 0;
    written += out << kFrameVersion;
    written += out << total;
    written += out << static_cast<int32_t>(message->get_id());
    const unsigned payload = message->snd(out);
    if (payload == PacketInterface::kFieldError) return false;
    // With get_size() 8, total is 20: a payload of 7 bytes gives 19 and fails, since the header
    // already announced 20.
    return written + payload == total;
}

}  // namespace cc
