// Registration of the catalogue's receivable answers in the message registry, called by the
// start-up registrar once the registry has its slots.
#pragma once

class PktFactoryManager;

namespace cc::msg {

// Registers the factory of every receivable answer; returns how many were registered.
// Registration errors throw their text (start-up programming errors).
int registerReceivableMessages(PktFactoryManager& registry);

}  // namespace cc::msg
