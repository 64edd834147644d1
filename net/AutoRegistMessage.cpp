#include "net/AutoRegistMessage.h"

#include "net/PktFactoryManager.h"

AutoRegistMessage::AutoRegistMessage() {
    PktFactoryManager* registry = PktFactoryManager::Instance();
    registry->init(kBaseId, kIdCount);
    // The receivable messages of the catalogue register here, in id order:
    //   static PktSC_AckLoginIPktFactory s_factoryAckLogin;
    //   registry->RegPktFactory(&s_factoryAckLogin, __LINE__);
}

static AutoRegistMessage s_autoRegistMessage;
