// Installs every answer handler of SocialAnswerHandlers.h into its message class's slot
// during static initialisation.
#include "net/Packet.h"
#include "player/handlers/SocialAnswerHandlers.h"

namespace cardcore_social_handlers {

#define CARDCORE_REGISTER_SOCIAL_OP_HANDLER(Msg) \
    AutoRegHandler<Msg> _s_AutoRegHandlerObject##Msg(&Msg##OpHandler::handler);
CARDCORE_SOCIAL_ANSWER_HANDLERS(CARDCORE_REGISTER_SOCIAL_OP_HANDLER)
#undef CARDCORE_REGISTER_SOCIAL_OP_HANDLER

}  // namespace cardcore_social_handlers
