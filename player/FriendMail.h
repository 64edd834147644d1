// Where a friend mail written in the shell goes once the platform bridge has read it and
// masked its forbidden words: the player data's mail request, installed by the player data
// while it is initialised. Until one is installed such a mail is logged and dropped.
#pragma once

#include <string>

namespace cc {

class FriendMail {
public:
    virtual ~FriendMail() = default;
    // Sends the text (game encoding) to the friend.
    virtual void SendMailToFriend(const std::string& text, long long friendId) = 0;
};

// Stays owned by the caller; null removes it.
void SetFriendMail(FriendMail* mail);
FriendMail* GetFriendMail();

}  // namespace cc
