#include "platform/FriendMail.h"

#include "platform/services/WordFilterManager.h"

namespace cc {

namespace {
FriendMail* g_friendMail = nullptr;
// What each byte of a filtered word in a mail becomes.
constexpr const char* kMailMask = "*";
}  // namespace

std::string FriendMail::FilterWords(const std::string& text) {
    return CWordFilterManager::sharedWordFilterManager()->replaceText(text, kMailMask);
}

void SetFriendMail(FriendMail* mail) { g_friendMail = mail; }
FriendMail* GetFriendMail() { return g_friendMail; }

}  // namespace cc
