// libFuzzer target for the answer handlers: every input is one well-framed answer. The
// first two bytes pick a receivable message of the catalogue, the rest is its payload; the
// frame header is made right so that every input reaches the message's decoder and its
// handler, which then apply whatever the payload says to the player data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ByteOrder.h"
#include "events/GameEventSystem.h"
#include "fuzz/FuzzSupport.h"
#include "net/Frame.h"
#include "net/NetworkManager.h"
#include "net/messages/MessageTable.h"

namespace {

const std::vector<const cc::msg::MessageType*>& receivable() {
    static const std::vector<const cc::msg::MessageType*> list = [] {
        std::vector<const cc::msg::MessageType*> out;
        for (const cc::msg::MessageType& type : cc::msg::messageTypes())
            if (type.maxSize > 0) out.push_back(&type);
        return out;
    }();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    CGameEventSystem::SharedManager()->Init();
    CNetworkManager::SharedManager()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const auto& types = receivable();
    const cc::msg::MessageType& type = *types[eng::loadLittleEndian<uint16_t>(data) % types.size()];
    const size_t payload = std::min<size_t>(size - 2, size_t(type.maxSize));
    std::vector<uint8_t> frame(cc::kFrameHeaderSize + payload);
    eng::storeLittleEndian<uint32_t>(cc::kFrameVersion, frame.data());
    eng::storeLittleEndian<uint32_t>(uint32_t(frame.size()), frame.data() + 4);
    eng::storeLittleEndian<uint32_t>(uint32_t(type.id), frame.data() + 8);
    std::copy_n(data + 2, payload, frame.data() + cc::kFrameHeaderSize);
    fuzz::receive(frame.data(), frame.size());
    fuzz::resetPlayerState();
    fuzz::afterInput();
    return 0;
}
