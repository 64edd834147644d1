// Handlers of the answers about friends, friend requests, stamina gifts between friends,
// candidate allies, invitations and mail.
#include <algorithm>

#include "events/GameEventSystem.h"
#include "engine/base/ByteOrder.h"
#include "engine/base/Saturating.h"
#include "player/PlayerData.h"
#include "player/WallClock.h"
#include "player/handlers/Reactions.h"
#include "player/handlers/SocialAnswerHandlers.h"
#include "res/GameTableManager.h"

using namespace cc::answers;

namespace {

// Keeps the friend, friend-request, invitation and mail lists in step with the server's answers.
// People are built by personOf, which completes the answer's data from the game tables. A full
// list replaces the kept one and, for friends, requests and mail, is sorted once filled, while
// answers to single actions patch one entry or ask for the lists again through their table rows.
// Friend and system mails share one list and are addressed by the id that MailIdFromBytes makes
// from the answer's bytes.
CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

constexpr int kCardColumnName = 1;

// Result 1, the removal of a friend, is missing here because the handler treats it in code.
// Results 3 and 7 show the same text.
constexpr ResultRow kUpdateFriendRows[] = {
    {0, {Event(GED_ACKADDSTRANGE_SUCCESS)}},
    {3, {Prompt("NotFind")}},
    {4, {Prompt("IsYourFriend")}},
    {5, {Event(GED_ADDFRIEND_STATUS)}},
    {7, {Prompt("NotFind")}},
    {8, {Prompt("AddSelfFriendFull")}},
    {9, {Prompt("AddOtherFriendFull")}},
};

// Shared by all rows of the table below, since the request list and the friend list are fetched
// again whatever the outcome. The steps are copied one by one because a C++ array member cannot be
// initialised from another array.
constexpr Step kBothFriendLists[] = {Request(FollowUp::FriendAskList), Request(FollowUp::FriendInfo)};

constexpr ResultRow kIfAgreeFriendRows[] = {
    {0, {kBothFriendLists[0], kBothFriendLists[1]}},
    {1, {kBothFriendLists[0], kBothFriendLists[1]}},
    {5, {kBothFriendLists[0], kBothFriendLists[1], Prompt("AskOtherFriendFull")}},
    {6, {kBothFriendLists[0], kBothFriendLists[1], Prompt("AskSelfFriendFull")}},
};

// The friend event waits for the requested list, so the view is not redrawn from the old one.
// Results 1 and 2 have no row: they patch the kept friend directly and raise the event at once.
constexpr Step kGiftRefresh[] = {Request(FollowUp::FriendInfo), AfterAnswers(GED_UPDATE_FRIEND)};

constexpr ResultRow kEachOtherPhyRows[] = {
    {0, {kGiftRefresh[0], kGiftRefresh[1]}},
    {3, {kGiftRefresh[0], kGiftRefresh[1], Prompt("AlreadyGift")}},
    {4, {kGiftRefresh[0], kGiftRefresh[1], Prompt("AlreadyReceive")}},
    {6, {kGiftRefresh[0], kGiftRefresh[1]}},
    {7, {kGiftRefresh[0], kGiftRefresh[1], Prompt("ReceiveCountMax")}},
};

// Result 0 books the prize in code; of the results here, only 4 raises an event instead of a
// prompt.
constexpr ResultRow kInvitePrizeRows[] = {
    {1, {Prompt("MissionObtainFailed")}},
    {2, {Prompt("MissionObtainSucceded")}},
    {3, {Prompt("InviteFriNumNotMatch")}},
    {4, {Event(GED_SHOW_CARDFULL)}},
    {5, {Prompt("UserIdError")}},
    {6, {Prompt("InviteMyID")}},
    {8, {Prompt("LvNotEngouhInvite")}},
};

// What the kinds of invite prize show after the prize was booked.
constexpr ResultRow kInvitePrizeKindRows[] = {
    {0, {Event(GED_SHOW_MENU), Prompt("InviteFriendSuccess")}},
    {1, {Event(GED_UPDATE_INVITE_PRIZE_LIST), Prompt("GetInvitePrizeSuccess")}},
};

// Only result 3 shows something to the player; other failures are logged.
constexpr ResultRow kDrawMailRows[] = {
    {3, {Event(GED_SHOW_CARDFULL)}},
};

// The gift kinds of a system mail that only need a list asked for again.
constexpr ResultRow kMailGiftRequestRows[] = {
    {3, {Request(FollowUp::CardInfo)}},
    {4, {Request(FollowUp::ChipInfo)}},
    {5, {Request(FollowUp::EquipInfo)}},
};

// A person of the answers with the name and star level of its shown card's table row.
sFriendData personOf(const friend_card_info& info) {
    sFriendData person = sFriendData::FromAnswer(info);
    // A negative id means that no card is shown, so the name and star level stay as FromAnswer set
    // them.
    if (person.cardTableId < 0) return person;
    // A card without a table row keeps the name it has; the star level is looked up in either
    // case.
    if (const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_CARDS, person.cardTableId)) {
        const char* name = row->GetString(kCardColumnName);
        // A row may hold no name; the null is turned into an empty text.
        person.cardName = name ? name : "";
    }
    person.starLv = CPlayerData::CardStarLevel(person.cardTableId);
    return person;
}

}  // namespace

// ---------------------------------------------------------------------------
// Friends

int PktSC_AckFriendInfoOpHandler::handler(PktSC_AckFriendInfo* message, Connector*) {
    // Has to come before the clear: result 1 means the kept friends are still current.
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearFriendInfo();
    for (const FriendInfoEntry& entry : message->friends) {
        sFriendData person = personOf(entry.player);
        person.SetGiftGroups(entry.value1, entry.value2);
        player->AddFriendInfo(person);
    }
    // Both steps work on the complete list, so they follow the loop, and they precede the event so
    // that the view reads the final order.
    player->FriendOrder();
    player->ArrangeFriendInfo();
    events()->PushCommand(GED_USER_DATA_CHANGED_FRIEND);
    player->AddMsgRequestCheckCode(PktCS_ReqFriendInfo::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckAddFriendListOpHandler::handler(PktSC_AckAddFriendList* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kListAnswerRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearFriendAskList();
    for (const friend_card_info& request : message->requests) player->AddFriendAskListItem(personOf(request));
    player->FriendAskItemOrder();
    // The same event as for the friend list, so its receivers refresh for either of the two.
    events()->PushCommand(GED_USER_DATA_CHANGED_FRIEND);
    // Stored under this request's own id, apart from the friend list's check code.
    player->AddMsgRequestCheckCode(PktCS_ReqAddFriendList::kId, int(message->checkCode));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckUpdateFriendOpHandler::handler(PktSC_AckUpdateFriend* message, Connector*) {
    // The friend is removed from the kept list directly, without asking for the list again.
    if (message->result == 1) {
        CPlayerData::SharedData()->RemoveFriendItem(message->friendId);
        events()->PushCommand(GED_USER_DATA_CHANGED_FRIEND);
        return PKT_HANDLER_CONTINUE;
    }
    return RunResult(*message, kUpdateFriendRows, message->result);
}

int PktSC_AckIfAgreeFriendOpHandler::handler(PktSC_AckIfAgreeFriend* message, Connector*) {
    return RunResult(*message, kIfAgreeFriendRows, message->result);
}

// Results 1 and 2 are the two directions of a gift. Receiving changes the player's own stamina and
// counters as well as the friend's status; giving changes only the friend's status. Everything
// else goes to the table, which fetches the friends again.
int PktSC_AckEachOtherPhyOpHandler::handler(PktSC_AckEachOtherPhy* message, Connector*) {
    CPlayerData* player = CPlayerData::SharedData();
    if (message->result == 1) {
        // Received: the new stamina, and the two friend-gift counters as the two halves of
        // the answer's second value.
        player->SetCurrentStamina(static_cast<unsigned short>(message->value1));
        if (UserInfo* info = player->GetUserInfo()) {
            info->friendGiftCounter1.set(static_cast<uint16_t>(message->value2));
            // The high half of the value: 0x00030002 gives 2 for the first counter and 3 for the
            // second.
            info->friendGiftCounter2.set(static_cast<uint16_t>(message->value2 >> 16));
        }
        // The status is set before GED_UPDATE_FRIEND, so the redrawn entry already shows the gift
        // as received.
        player->SetReceiveOrGiftStaminaStatus(message->friendId, STAMINA_STATUS_RECEIVED);
        events()->PushCommand(GED_UPDATE_FRIEND);
        events()->PushCommand(GED_SHOW_PRESENTPROPMT, static_cast<long long>(message->friendId));
        return PKT_HANDLER_CONTINUE;
    }
    if (message->result == 2) {
        player->SetReceiveOrGiftStaminaStatus(message->friendId, STAMINA_STATUS_GIVEN);
        events()->PushCommand(GED_UPDATE_FRIEND);
        return PKT_HANDLER_CONTINUE;
    }
    return RunResult(*message, kEachOtherPhyRows, message->result);
}

// ---------------------------------------------------------------------------
// Invitations

int PktSC_AckCombatInviteOpHandler::handler(PktSC_AckCombatInvite* message, Connector*) {
    CPlayerData* player = CPlayerData::SharedData();
    // The old candidates and the chosen ally are dropped whatever the result, so a failed answer
    // leaves empty lists and no selection; -1 stands for none chosen.
    player->ClearInviteFriendList();
    player->ClearInviteStrangerList();
    player->setInviteCount(0);
    player->setInviteIndex(-1);
    player->setInviteFriendId(-1);
    if (message->result == 0) {
        for (const friend_card_info& candidate : message->friends) player->AddInviteFriendListItem(personOf(candidate));
        for (const friend_card_info& candidate : message->helpers) player->AddInviteStrangerListItem(personOf(candidate));
        // Set only for a filled list, so after a failure the time of the last good answer remains.
        player->setLastRequestInviteListTime(static_cast<unsigned long long>(cc::WallSeconds()));
    }
    // Raised on failure too, because the lists were emptied and the view has to follow.
    events()->PushCommand(GED_USER_DATA_CHANGED_INVITE);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckInviteFriendInfoOpHandler::handler(PktSC_AckInviteFriendInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // The first block holds the six invited-friend counts, 32-bit each, by invite type.
    for (int type = 0; type < CPlayerData::kInviteTypes; ++type) {
        // Each count takes four bytes, low byte first, so type 2 is read from bytes 8 to 11 of the
        // block.
        player->AddInviteFriendNum(type, eng::loadLittleEndian<int32_t>(message->block1 + type * 4));
    }
    player->setTotalInvitFriendNum(message->value);
    player->InviteFriendTaskListInfoInit(message->prizeStates);
    events()->PushCommand(GED_SHOW_INVITESUBVIEW, int(message->flag[0]));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckInvitePrizeOpHandler::handler(PktSC_AckInvitePrize* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kInvitePrizeRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    sCardData card = sCardData::FromRecord(message->card);
    // As for raffle cards, the star level comes from the card's table id and not from the answer.
    card.starLv = CPlayerData::CardStarLevel(card.tableId);
    player->AddCardInfo(card);
    // The new card has to be in the list before both orders are rebuilt.
    player->CardOrder();
    player->CardTeamOrder();
    if (const UserInfo* info = player->GetUserInfo()) {
        // The prize is an amount to add: 300 diamonds and a prize of 50 give 350. A mail gift, in
        // contrast, brings the new balance itself.
        player->SetUserDiamods(eng::saturatingAdd<int32_t>(info->diamonds.get(), int32_t(message->diamonds)));
        player->SetUserGolds(eng::saturatingAdd<int32_t>(info->golds.get(), int32_t(message->golds)));
    }
    // Marked before the events, so a prize list redrawn by GED_UPDATE_INVITE_PRIZE_LIST shows it
    // as completed.
    player->SetInvitePrizeStatusCompleteWithID(int(message->prizeId));
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    // The prize kind is the answer's last byte; other kinds show nothing more.
    RunListed(kInvitePrizeKindRows, message->value);
    return PKT_HANDLER_CONTINUE;
}

// ---------------------------------------------------------------------------
// Mail

int PktSC_AckEmailMsgInfoOpHandler::handler(PktSC_AckEmailMsgInfo* message, Connector*) {
    // Success is 1 here; 0 has no row and is only logged, leaving the kept mails alone.
    if (message->result != 1) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    player->ClearAllMail();
    // Both counts come from the message and are capped at the capacity of its mail arrays, which
    // keeps the loops below within them.
    const size_t friendMails = std::min<size_t>(message->messageCount, PktSC_AckEmailMsgInfo::kMailCapacity);
    const size_t systemMails = std::min<size_t>(message->systemCount, PktSC_AckEmailMsgInfo::kMailCapacity);
    for (size_t i = 0; i < friendMails; ++i) player->AddMail(sFriendAndSystemMailData::Friend(message->messages[i]));
    for (size_t i = 0; i < systemMails; ++i) player->AddMail(sFriendAndSystemMailData::System(message->systemMails[i]));
    // Sorts friend and system mails together, once both loops have filled the list.
    player->MailOrder();
    player->setMailVersion(message->version);
    // Runs after the new list is complete, not between the clear and the loops, where it would
    // meet an empty or partial list.
    player->ClearUnusedMailInLocal();
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckSendEmailMsgOpHandler::handler(PktSC_AckSendEmailMsg* message, Connector*) {
    // A result of 0 or more is passed on for the interface to interpret; a negative one raises
    // nothing.
    if (message->result >= 0) events()->PushCommand(GED_SEND_RESULT, int(message->result));
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckHandlerEmailOpHandler::handler(PktSC_AckHandlerEmail* message, Connector*) {
    if (message->result != 0) return RunResult(*message, {}, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // The bytes go through the same conversion as in the gift handler, so both find a mail by the
    // same id.
    player->DeleteMailWithId(MailIdFromBytes(message->mailId));
    player->MailOrder();
    events()->PushCommand(GED_USER_DATA_CHANGED_MAIL);
    return PKT_HANDLER_CONTINUE;
}

int PktSC_AckDrawEmailInfoOpHandler::handler(PktSC_AckDrawEmailInfo* message, Connector*) {
    if (message->result != 0) return RunResult(*message, kDrawMailRows, message->result);
    CPlayerData* player = CPlayerData::SharedData();
    // The answer's flag byte (its mail kind) is 1 for a gift drawn from a system mail;
    // anything else books nothing.
    if (message->mailKind != 1) return PKT_HANDLER_CONTINUE;
    const long long id = MailIdFromBytes(message->mailId);
    // The amounts are new totals, not additions: with 500 golds kept, a gift of kind 1 with amount
    // 700 leaves 700, not 1200. They must not be summed as in the invite prize handler.
    switch (message->giftKind) {
    case 1: player->SetUserGolds(message->amount); break;
    case 2: player->SetUserDiamods(message->amount); break;
    // Kind 6 sets the level and the experience together, the latter from the answer's extra value.
    case 6:
        player->SetCurrentLv(message->amount);
        player->SetCurrentExp(static_cast<int>(message->extra));
        break;
    case 7: player->SetCurrentStamina(static_cast<unsigned short>(message->amount)); break;
    // Kinds 3 to 5 ask for the cards, chips or equipment again; a kind without a row does nothing
    // here, yet the mail is still marked below.
    default:
        RunListed(kMailGiftRequestRows, message->giftKind);
        break;
    }
    // Runs for every gift kind, before the events, so the mail no longer offers its gift when the
    // view is redrawn.
    player->UpdateMailGiftStateToTeceived(id);
    events()->PushCommand(GED_RECEIVE_MAILGIFT_SUCCESS);
    events()->PushCommand(GED_USER_DATA_CHANGED_USER_INFO);
    return PKT_HANDLER_CONTINUE;
}
