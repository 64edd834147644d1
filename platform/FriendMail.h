// Where a friend mail written in the shell goes: the word filter, which masks the text by
// default, and the player data's mail request, installed by the module that owns it.
// Until one is installed such a mail is logged and dropped.
#pragma once

#include <string>

namespace cc {

class FriendMail {
public:
    virtual ~FriendMail() = default;
    // The text (game encoding) with every filtered word replaced by "*"; the game's word
    // filter unless overridden.
    virtual std::string FilterWords(const std::string& text);
    virtual void SendMailToFriend(const std::string& text, long long friendId) = 0;
};

// Stays owned by the caller; null removes it.
void SetFriendMail(FriendMail* mail);
FriendMail* GetFriendMail();

}  // namespace cc
