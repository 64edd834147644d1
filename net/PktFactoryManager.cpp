/*
 * Maps message ids to factories through one flat array indexed by id minus a base, so the receive
 * loop can check, size, build and destroy messages by id alone. init must create the array before
 * anything registers, since without it every id is out of range. Registration errors throw, while
 * lookups of unknown ids return null, 0 or false.
 */
#include "net/PktFactoryManager.h"

#include <cstdio>

namespace {

// Registration errors are thrown as text; the text must outlive the throw.
[[noreturn]] void throwRegistrationError(const char* format, int a, int b = 0, int c = 0,
                                         int d = 0) {
    // The buffer is shared, so a later error overwrites the text of an earlier one. Arguments the
    // format does not use are ignored.
    static char message[160];
    std::snprintf(message, sizeof message, format, a, b, c, d);
    throw static_cast<const char*>(message);
}

}  // namespace

PktFactoryManager* PktFactoryManager::Instance() {
    static PktFactoryManager* instance = new PktFactoryManager();
    return instance;
}

int PktFactoryManager::init(int base, int count) {
    if (count <= 0 || base < 0) return 0;
    // The trailing parentheses null every slot, and null is what marks an id as free. Calling init
    // again drops earlier registrations without deleting their factories.
    m_slots.reset(new PacketFactoryInterface*[count]());
    m_baseId = base;
    m_slotCount = count;
    return 1;
}

bool PktFactoryManager::inRange(int id) const {
    // Base 1000 with count 50 accepts 1000 to 1049. Subtracting after the lower check avoids the
    // overflow that base plus count could cause.
    return m_slots && id >= m_baseId && id - m_baseId < m_slotCount;
}

PacketFactoryInterface* PktFactoryManager::factory(int id) const {
    return inRange(id) ? m_slots[id - m_baseId] : nullptr;
}

int PktFactoryManager::RegPktFactory(PacketFactoryInterface* packetFactory, int line) {
    if (!packetFactory) {
        throwRegistrationError("ERR: Register packet factory failed! pPacket == NULL line[%d]\n",
                               line);
    }
    const int id = packetFactory->get_id();
    if (!inRange(id)) {
        throwRegistrationError(
            "ERR: Register packet factory failed! BaseID[%d] MaxNum[%d] ID[%d] line[%d]\n",
            m_baseId, m_slotCount, id, line);
    }
    // A duplicate id throws and the first factory stays in place.
    if (m_slots[id - m_baseId]) {
        throwRegistrationError("ERR: Register packet factory failed! ID[%d]\n", id);
    }
    // The pointer itself is stored, so the factory must outlive its use here.
    m_slots[id - m_baseId] = packetFactory;
    return id;
}

void PktFactoryManager::UnRegPktFactory(int) {}

bool PktFactoryManager::Chk(int id) const { return factory(id) != nullptr; }

PacketInterface* PktFactoryManager::BuildPacket(int id) {
    PacketFactoryInterface* found = factory(id);
    // Null means either an unknown id or a factory that ran out of memory.
    return found ? found->build_packet() : nullptr;
}

int PktFactoryManager::GetPktMaxSize(int id) const {
    PacketFactoryInterface* found = factory(id);
    return found ? found->get_max_size() : 0;
}

void PktFactoryManager::DestroyPkt(PacketInterface* message) {
    if (!message) return;
    const int id = message->get_id();
    PacketFactoryInterface* found = factory(id);
    if (!found) {
        std::printf("WARN: DestroyPkt ID[%d] not register!\n", id - m_baseId);
        return;
    }
    found->destroy_packet(message);
}
