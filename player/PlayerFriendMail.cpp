// The player data's friend-mail sender: a mail the player wrote in the shell's mail window
// leaves as the player data's send request. Installed by CPlayerData::Init, removed when
// the player data is purged.
#include "player/FriendMail.h"
#include "player/PlayerData.h"

namespace {

class PlayerDataFriendMail : public cc::FriendMail {
public:
    void SendMailToFriend(const std::string& text, long long friendId) override {
        CPlayerData::SharedData()->SendMailToFriend(text.c_str(), friendId);
    }
};

PlayerDataFriendMail g_sender;

}  // namespace

void CPlayerData::InstallFriendMailSender() { cc::SetFriendMail(&g_sender); }

void CPlayerData::RemoveFriendMailSender() {
    if (cc::GetFriendMail() == &g_sender) cc::SetFriendMail(nullptr);
}
