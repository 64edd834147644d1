// The mailbox of the player data: friend and system mails in display order, the gift of a
// system mail, the locally remembered read mails, and the mail requests.
#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "net/messages/Catalogue.h"
#include "engine/base/ByteOrder.h"
#include "player/PlayerData.h"
#include "player/PlayerDataRequests.h"

namespace {

// Holds friend and system mails in one list and lets the type of each record decide which of its
// two bodies supplies the id and the send time. MailOrder builds the display order as indices into
// that list. Which mails were read is remembered locally by id, apart from the list, and saved at
// each change. Requests to read, delete or draw a gift look the mail up by index and send its kind
// and id; they do not change the list.
constexpr size_t kMaxMailText = 400;
constexpr long long kMailOrderFactor = 100;

}  // namespace

// ---------------------------------------------------------------------------
// The mail record

long long MailIdFromBytes(const uint8_t (&bytes)[8]) {
    return static_cast<long long>(eng::loadLittleEndian<uint64_t>(bytes));
}

void MailIdToBytes(long long id, uint8_t (&bytes)[8]) {
    eng::storeLittleEndian(static_cast<uint64_t>(id), bytes);
}

sFriendAndSystemMailData::sFriendAndSystemMailData() {
    // Eight bytes of 0xFF read back as id -1, the same value mailId gives for a record of neither
    // type, so an unfilled body has no ordinary id.
    std::memset(friendMail.mailId, 0xFF, sizeof friendMail.mailId);
    friendMail.value5 = 0xFF;
    std::memset(systemMail.mailId, 0xFF, sizeof systemMail.mailId);
    systemMail.value6 = 0xFF;
}

// Only the body that matches the type is filled; the system body keeps its 0xFF id, so go through
// mailId and sendTime instead of reading a body directly.
sFriendAndSystemMailData sFriendAndSystemMailData::Friend(const sendMsgInfo& body) {
    sFriendAndSystemMailData mail;
    mail.type = kFriendMail;
    mail.friendMail = body;
    return mail;
}

sFriendAndSystemMailData sFriendAndSystemMailData::System(const SystemEmailData& body) {
    sFriendAndSystemMailData mail;
    mail.type = kSystemMail;
    mail.systemMail = body;
    return mail;
}

long long sFriendAndSystemMailData::mailId() const {
    if (type == kFriendMail) return MailIdFromBytes(friendMail.mailId);
    if (type == kSystemMail) return MailIdFromBytes(systemMail.mailId);
    return -1;
}

uint32_t sFriendAndSystemMailData::sendTime() const {
    if (type == kFriendMail) return friendMail.value6;
    if (type == kSystemMail) return systemMail.value7;
    return 0;
}

// ---------------------------------------------------------------------------
// The mail list

void CPlayerData::AddMail(const sFriendAndSystemMailData& mail) { m_mails.push_back(mail); }

void CPlayerData::ClearAllMail() {
    m_mails.clear();
    m_mailOrder.clear();
}

// The pointer leads into m_mails and must not be kept across AddMail, a deletion or a clear.
const sFriendAndSystemMailData* CPlayerData::GetMailWithIndex(int index) const {
    return index >= 0 && index < int(m_mails.size()) ? &m_mails[size_t(index)] : nullptr;
}

int CPlayerData::GetMailIndexByOrder(int position) const {
    return position >= 0 && position < int(m_mailOrder.size()) ? m_mailOrder[size_t(position)] : -1;
}

// The key is kept in 64 bits: a send time in seconds since 1970 times 100 does not fit 32.
void CPlayerData::MailOrder() {
    if (m_mails.empty()) return;
    std::map<long long, int> sorted;
    for (size_t i = 0; i < m_mails.size(); ++i) {
        // Ascending keys put the oldest mail first, and mails sent in the same second keep their
        // list order: time 1000 at index 3 gives 100003, after time 999 at index 7 with 99907.
        sorted.emplace(static_cast<long long>(m_mails[i].sendTime()) * kMailOrderFactor + static_cast<long long>(i), int(i));
    }
    m_mailOrder.clear();
    for (const auto& entry : sorted) m_mailOrder.push_back(entry.second);
}

long long CPlayerData::GetMailIdWithIndex(int index) const {
    const sFriendAndSystemMailData* mail = GetMailWithIndex(index);
    return mail ? mail->mailId() : -1;
}

int CPlayerData::GetMailIndexById(int id) const {
    // An argument of -1 finds the first mail whose id bytes are all 0xFF.
    const long long wanted = id;  // sign-extended
    for (size_t i = 0; i < m_mails.size(); ++i) {
        if (m_mails[i].mailId() == wanted) return int(i);
    }
    return -1;
}

void CPlayerData::DeleteMailWithId(long long id) {
    auto it = std::find_if(m_mails.begin(), m_mails.end(), [&](const sFriendAndSystemMailData& m) { return m.mailId() == id; });
    if (it != m_mails.end()) m_mails.erase(it);
}

void CPlayerData::UpdateMailGiftStateToTeceived(long long id) {
    for (sFriendAndSystemMailData& mail : m_mails) {
        // The type is checked as well, since a friend mail could carry the same id and has no gift
        // field to reset.
        if (mail.type == sFriendAndSystemMailData::kSystemMail && mail.mailId() == id) {
            mail.systemMail.value1 = 0;
            return;
        }
    }
}

bool CPlayerData::IsLocalMailIdExistInServer(long long id) const {
    return std::any_of(m_mails.begin(), m_mails.end(), [&](const sFriendAndSystemMailData& m) { return m.mailId() == id; });
}

// The mails whose id is not remembered as read: a remembered id that is no longer on the
// server (until the next mail answer forgets it) does not make the count drop below the
// mails actually unread.
int CPlayerData::GetUnreadMailCount() const {
    return int(std::count_if(m_mails.begin(), m_mails.end(),
                             [&](const sFriendAndSystemMailData& m) { return !IsHaveReadMailInLocal(m.mailId()); }));
}

void CPlayerData::SaveReadMail(long long id) {
    m_readMailIds.insert(id);
    // Written at once, so the mail still counts as read after a restart. An id already in the set
    // changes nothing.
    WriteMailReadToFile();
}

// Call this only when m_mails holds the server's current list. With an empty list, every
// remembered id would be forgotten and its mail would count as unread again.
void CPlayerData::ClearUnusedMailInLocal() {
    for (auto it = m_readMailIds.begin(); it != m_readMailIds.end();) {
        // The loop continues from the iterator that erase returns, because the erased one is no
        // longer valid.
        it = IsLocalMailIdExistInServer(*it) ? std::next(it) : m_readMailIds.erase(it);
    }
    WriteMailReadToFile();
}

// ---------------------------------------------------------------------------
// Mail requests

bool CPlayerData::SendMailToFriend(const char* text, long long friendId) {
    // Null text sends nothing, but an empty string still goes out as a mail.
    if (!text) return false;
    std::string_view body(text);
    // The limit of 400 counts bytes, not characters; anything beyond it is dropped without notice
    // to the caller.
    body = body.substr(0, std::min(body.size(), kMaxMailText));
    PktCS_ReqSendEmailMsg message;
    fillSession(message);
    message.message.friendId = friendId;
    message.message.text.assign(body, false);
    return send(message);
}

namespace {

template <class Msg>
bool sendMailHandling(const sFriendAndSystemMailData* mail, Msg& message) {
    // Returning false here stops the && in the callers, so a wrong index ends in false and nothing
    // is sent.
    if (!mail) return false;
    message.mailKind = static_cast<uint8_t>(mail->type);
    MailIdToBytes(mail->mailId(), message.mailId);
    return true;
}

}  // namespace

// Sends the request only; marking the mail as read locally is up to SaveReadMail.
bool CPlayerData::ReadMailWithIndex(int index) {
    PktCS_ReqHandlerEmail message;
    fillSession(message);
    return sendMailHandling(GetMailWithIndex(index), message) && send(message);
}

// Uses the same request as reading. The local entry remains until DeleteMailWithId removes it.
bool CPlayerData::DeleteMailToServerWithIndex(int index) { return ReadMailWithIndex(index); }

// The gift stays on the local mail after sending; UpdateMailGiftStateToTeceived clears it by id.
bool CPlayerData::ReceiveMailGiftWidthIndex(int index) {
    PktCS_ReqDrawEmailInfo message;
    fillSession(message);
    return sendMailHandling(GetMailWithIndex(index), message) && send(message);
}
