/*
 * Holds one process-wide pointer, replaced by each set and never deleted here.
 */
#include "player/FriendMail.h"

namespace cc {

namespace {
FriendMail* g_friendMail = nullptr;
}

void SetFriendMail(FriendMail* mail) { g_friendMail = mail; }
FriendMail* GetFriendMail() { return g_friendMail; }

}  // namespace cc
