// The registry of message factories, indexed by message id: the receive loop asks it
// whether an id can be received, how large its payload may be, and for a new message.
#pragma once

#include <memory>

#include "net/PacketInterface.h"

class PktFactoryManager {
public:
    static PktFactoryManager* Instance();

    // Allocates count empty slots for the ids base ... base + count - 1. Returns 1, or 0 when
    // count <= 0 or base < 0.
    int init(int base, int count);

    // Registers a factory; returns its id. Programming errors (null factory, id outside the
    // registry, slot taken) throw their message text. line is the registrar's source line.
    int RegPktFactory(PacketFactoryInterface* factory, int line);
    void UnRegPktFactory(int id);

    bool Chk(int id) const;
    PacketInterface* BuildPacket(int id);
    int GetPktMaxSize(int id) const;
    // Lets the message's factory destroy it; null does nothing.
    void DestroyPkt(PacketInterface* message);

    int base_id() const { return m_baseId; }
    int slot_count() const { return m_slotCount; }

private:
    PktFactoryManager() = default;
    // True for the ids base ... base + count - 1 of an initialised registry.
    bool inRange(int id) const;
    PacketFactoryInterface* factory(int id) const;

    int m_baseId = 0;
    int m_slotCount = 0;
    std::unique_ptr<PacketFactoryInterface*[]> m_slots;
};
