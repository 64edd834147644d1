// Player-data functions: the mailbox. A mail is addressed by its index in the mail list;
// the scripts walk the list through the mail order (oldest first). Friend mails and system
// mails have their own reading function, which returns nothing for the other type.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "player/WallClock.h"
#include "script/bindings/PlayerFunctionHelpers.h"
#include "script/bindings/ScriptFuntionPlayerData.h"

namespace {

using cc::script::playerData;
using eng::script::Out;

CPlayerData* data() { return playerData(); }

std::string withoutLineBreaks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') kept += c;
    return kept;
}

// The date parts of a mail: month (1 to 12), day, hour and minute of its local time.
void pushDate(Out& out, uint32_t sendTime) {
    const std::tm local = cc::LocalTime(static_cast<long long>(sendTime));
    out.values(local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

const sFriendAndSystemMailData* mailOfType(int index, int type) {
    const sFriendAndSystemMailData* mail = data()->GetMailWithIndex(index);
    return mail && mail->type == type ? mail : nullptr;
}

int GetMailListCount() { return data()->GetMailListCount(); }

std::optional<int> GetMailIndexByOrder(int position) {
    const int index = data()->GetMailIndexByOrder(position);
    if (index < 0) return std::nullopt;
    return index;
}

std::optional<int> GetMailType(int index) {
    const sFriendAndSystemMailData* mail = data()->GetMailWithIndex(index);
    if (!mail) return std::nullopt;
    return mail->type;
}

// Sender id, sender name, the text as it came, the date parts, the mail's first value, the
// text on one line, and whether the player has read it.
void GetFriendMailInfo(Out& out, int index) {
    const sFriendAndSystemMailData* mail = mailOfType(index, sFriendAndSystemMailData::kFriendMail);
    if (!mail) return;
    const sendMsgInfo& body = mail->friendMail;
    out.values(cc::script::userIdText(body.senderId), body.senderName.view(), body.text.view());
    pushDate(out, mail->sendTime());
    out.values(body.value1, withoutLineBreaks(body.text.view()), data()->IsHaveReadMailInLocal(mail->mailId()));
}

// A system mail's first line is its title; the body is the rest, on one line (a mail of
// one line has an empty title).
void GetSysMailInfo(Out& out, int index) {
    const sFriendAndSystemMailData* mail = mailOfType(index, sFriendAndSystemMailData::kSystemMail);
    if (!mail) return;
    const SystemEmailData& body = mail->systemMail;
    const std::string_view text = body.text.view();
    const size_t lineEnd = text.find_first_of("\r\n");
    const std::string_view title = lineEnd == std::string_view::npos ? std::string_view() : text.substr(0, lineEnd);
    const std::string_view rest = lineEnd == std::string_view::npos ? text : text.substr(lineEnd);
    // Title, the gift flag and type, the gift's id, the date parts, the body, the read
    // flag, the gift's amount and second value, and the mail's last value.
    out.values(title, body.value1, body.value2, std::to_string(body.value3));
    pushDate(out, mail->sendTime());
    out.values(withoutLineBreaks(rest), data()->IsHaveReadMailInLocal(mail->mailId()), body.value4, body.value5,
               body.value6);
}

void DeleteMailToServerWithIndex(int index) { data()->DeleteMailToServerWithIndex(index); }
void ReceiveMailGiftWidthIndex(int index) { data()->ReceiveMailGiftWidthIndex(index); }

void SendMailToFriend(int friendIndex, const char* text) {
    if (const sFriendData* person = data()->GetFriendInfo(friendIndex)) data()->SendMailToFriend(text, person->userId);
}

void RequestGetFriendMail() { data()->RequestGetFriendMail(); }

void SaveReadMail(int index) {
    if (data()->GetMailWithIndex(index)) data()->SaveReadMail(data()->GetMailIdWithIndex(index));
}

int GetUnreadMailCount() { return data()->GetUnreadMailCount(); }

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetMailListCount),
    CC_SCRIPT_FN(GetMailIndexByOrder),
    CC_SCRIPT_FN(GetMailType),
    CC_SCRIPT_FN(GetFriendMailInfo),
    CC_SCRIPT_FN(GetSysMailInfo),
    CC_SCRIPT_FN(DeleteMailToServerWithIndex),
    CC_SCRIPT_FN(ReceiveMailGiftWidthIndex),
    CC_SCRIPT_FN(SendMailToFriend),
    CC_SCRIPT_FN(RequestGetFriendMail),
    CC_SCRIPT_FN(SaveReadMail),
    CC_SCRIPT_FN(GetUnreadMailCount),
};

}  // namespace

const eng::script::BindingClass CScriptFuntionPlayerData::Mail{kTableName, kClassName, kFunctions};
