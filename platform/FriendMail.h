// Where a friend mail written in the shell goes: the word filter and the player data's
// mail request, installed by the modules that own them. Until one is installed such a mail
// is logged and dropped.
#pragma once

#include <string>

namespace cc {

class FriendMail {
public:
    virtual ~FriendMail() = default;
    // The text (game encoding) with every filtered word replaced by "*".
    virtual std::string FilterWords(const std::string& text) = 0;
    virtual void SendMailToFriend(const std::string& text, long long friendId) = 0;
};

// Stays owned by the caller; null removes it.
void SetFriendMail(FriendMail* mail);
FriendMail* GetFriendMail();

}  // namespace cc
