// Installs every answer handler of AnswerHandlers.h into its message class's slot during
// static initialisation.
#include "net/Packet.h"
#include "player/handlers/AnswerHandlers.h"

namespace cardcore_player_handlers {

#define CARDCORE_REGISTER_OP_HANDLER(Msg) \
    AutoRegHandler<Msg> _s_AutoRegHandlerObject##Msg(&Msg##OpHandler::handler);
CARDCORE_PLAYER_ANSWER_HANDLERS(CARDCORE_REGISTER_OP_HANDLER)
#undef CARDCORE_REGISTER_OP_HANDLER

}  // namespace cardcore_player_handlers
