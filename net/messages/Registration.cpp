/*
 * Registers one factory for each receivable catalogue class and returns the count.
 */
#include "net/messages/Registration.h"

#include "net/PktFactoryManager.h"
#include "net/messages/Catalogue.h"

namespace cc::msg {

int registerReceivableMessages(PktFactoryManager& registry) {
    int registered = 0;
    Catalogue::forEach([&]<class Msg>() {
        if constexpr (kReceivable<Msg>) {
            // Each Msg instantiates its own lambda body and so gets its own static.
            static PktFactory<Msg> factory;  // the class's ...IPktFactory, lives for the process
            registry.RegPktFactory(&factory, __LINE__);
            ++registered;
        }
    });
    return registered;
}

}  // namespace cc::msg
