#include "net/AutoRegistMessage.h"

#include "net/PktFactoryManager.h"
#include "net/messages/Registration.h"

AutoRegistMessage::AutoRegistMessage() {
    PktFactoryManager* registry = PktFactoryManager::Instance();
    registry->init(kBaseId, kIdCount);
    // The receivable answers of the catalogue, in id order.
    cc::msg::registerReceivableMessages(*registry);
}

static AutoRegistMessage s_autoRegistMessage;
