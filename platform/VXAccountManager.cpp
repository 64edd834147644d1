/*
 * Fetches an account over the request pool, keeps it in one lazily created manager, and copies it
 * to and from a local document. Each request's id is recorded before queuing, and a completion
 * callback acts only if the current manager still holds that id. An answer then ends either in a
 * stored account and a success event or in a failure event with a code. Fetching does not write
 * the document: saving is a separate call that replaces the saved entry with whatever is in
 * memory.
 */
#include "platform/VXAccountManager.h"

#include <json/value.h>

#include <cstdlib>

#include "engine/base/Hex.h"
#include "engine/base/Log.h"
#include "events/GameEventSystem.h"
#include "platform/JsonFields.h"
#include "platform/PlatformSettings.h"
#include "platform/TicketSeal.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "res/CurlRequest.h"
#include "res/ThreadPool.h"
#include "res/keys/KeyMaterial.h"

namespace {

// The callbacks test this pointer directly instead of calling shared(), so a late completion does
// not create a new manager.
VXAccountManager* g_manager = nullptr;

constexpr int kFailedRequest = -1;
constexpr int kUnreadableAnswer = -2;
constexpr int kResultAccountFound = 1;

// Unreserved characters stay; every other byte becomes %XX, so a name cannot add a path
// segment or a query. A segment of only "." or ".." has its dots encoded too, or it would
// be resolved away as a relative step.
std::string percentEncodeSegment(const std::string& text) {
    // Compares the whole segment, so "a.b" keeps its dot while ".." becomes "%2E%2E".
    const bool dotSegment = text == "." || text == "..";
    std::string out;
    // Unsigned, so a byte of 0x80 or more reaches the hex writer as 128 to 255 and not as a
    // negative number; "/" becomes "%2F".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          (c == '.' && !dotSegment) || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            eng::appendHex(out, c, eng::HexCase::Upper);
        }
    }
    return out;
}

bool missing(const char* text) { return !text || !*text; }

}  // namespace

VXAccountManager* VXAccountManager::shared() {
    if (!g_manager) g_manager = new VXAccountManager();
    return g_manager;
}

// Pending request ids go with the object, so an old request is not recognized by a manager created
// later.
void VXAccountManager::purge() {
    delete g_manager;
    g_manager = nullptr;
}

// Looked up on each call, so key material loaded later takes effect with the next request.
std::string VXAccountManager::RequestCode() {
    if (const cc::KeyMaterial* keys = cc::keyMaterial()) {
        if (const std::string* code = keys->secret(kRequestCodeSecret)) return *code;
    }
    return kDefaultRequestCode;
}

// The MAC and the code go in unencoded, so they must already be fit for a path. Name "a/b" and
// password ".." give base + "/a%2Fb/%2E%2E/" + MAC + "/" + code.
std::string VXAccountManager::RequestAddress(const std::string& baseAddress, const std::string& name,
                                             const std::string& password, const std::string& mac,
                                             const std::string& code) {
    return baseAddress + "/" + percentEncodeSegment(name) + "/" + percentEncodeSegment(password) + "/" + mac + "/" +
           code;
}

void VXAccountManager::SetTimeOuts(int connectSeconds, int transferSeconds) {
    m_connectTimeOut = connectSeconds;
    m_transferTimeOut = transferSeconds;
}

void VXAccountManager::RequestAccountData(const char* name, const char* password) {
    RequestAccountData(name, password, cc::platformSettings().accountServiceAddress.c_str());
}

void VXAccountManager::RequestAccountData(const char* name, const char* password, const char* baseAddress) {
    // A null or empty argument raises the failure event before this call returns, and no request
    // is created.
    if (missing(name) || missing(password) || missing(baseAddress)) {
        eng::log("VXAccountManager: account request without a name, a password or an address");
        RaiseFailed(kFailedRequest);
        return;
    }
    CCurlRequest* request = CCurlRequest::Create();
    // The address carries the password: it goes to no log line and no error text.
    request->SetUrl(RequestAddress(baseAddress, name, password, CUserData::sharedUserData()->GetMac(), RequestCode()));
    request->SetTimeOut(m_connectTimeOut, m_transferTimeOut);
    request->SetSuccessCallback(&VXAccountManager::OnRequestSucceeded);
    request->SetFailureCallback(&VXAccountManager::OnRequestFailed);
    // Recorded before queuing; otherwise a quick completion could find its id unknown and be
    // dropped.
    m_requests.insert(request->GetRequestID());
    CThreadPool::shared()->AddRequest(request);
}

// Erasing doubles as the test: a second completion with the same id finds nothing and returns
// false.
bool VXAccountManager::TakeRequest(CThreadRequest* request) { return m_requests.erase(request->GetRequestID()) > 0; }

void VXAccountManager::OnRequestSucceeded(CThreadRequest* request) {
    if (!g_manager || !g_manager->TakeRequest(request)) return;
    // The downcast holds because ids enter the set only for requests created as CCurlRequest.
    g_manager->ApplyAnswer(static_cast<CCurlRequest*>(request)->GetRecvText());
}

void VXAccountManager::OnRequestFailed(CThreadRequest* request) {
    if (!g_manager || !g_manager->TakeRequest(request)) return;
    auto* curl = static_cast<CCurlRequest*>(request);
    eng::log("VXAccountManager: account request failed (result %d, HTTP status %ld)", curl->GetResultCode(),
             curl->GetHttpStatus());
    RaiseFailed(kFailedRequest);
}

// Every failure path returns before SetAccount, so the account already in memory survives a failed
// fetch.
void VXAccountManager::ApplyAnswer(const std::string& body) {
    if (body.empty()) {
        eng::log("VXAccountManager: empty account answer");
        RaiseFailed(kUnreadableAnswer);
        return;
    }
    Json::Value root;
    int result = 0;
    if (!cc::json::parseObject(body, &root) || !cc::json::readInt(root, "result", &result)) {
        eng::log("VXAccountManager: the account answer is not the expected JSON");
        RaiseFailed(kUnreadableAnswer);
        return;
    }
    // Checked before the account members, so a refusal need not carry them; {"result": 5} raises
    // the failure event with 5.
    if (result != kResultAccountFound) {
        RaiseFailed(result);
        return;
    }
    std::string name, ticket;
    int id = 0;
    // Presence is tested separately because readText accepts an absent member as empty; readInt
    // already rejects an absent id.
    if (!root.isMember("username") || !root.isMember("authticket") || !cc::json::readText(root, "username", &name) ||
        !cc::json::readText(root, "authticket", &ticket) || !cc::json::readInt(root, "userid", &id)) {
        eng::log("VXAccountManager: the account answer lacks the account or has it in the wrong kinds");
        RaiseFailed(kUnreadableAnswer);
        return;
    }
    // Stored before the event is pushed, so a handler reads the new account.
    SetAccount(id, name, ticket);
    CGameEventSystem::SharedManager()->PushCommand(GED_VX_GET_ACCOUNT_SCCEED);
}

void VXAccountManager::RaiseFailed(int code) {
    CGameEventSystem::SharedManager()->PushCommand(GED_VX_GET_ACCOUNT_FAILED, code);
}

void VXAccountManager::SetAccount(long long id, const std::string& name, const std::string& ticket) {
    m_accountId = id;
    m_accountName = name;
    m_authTicket = ticket;
}

bool VXAccountManager::IsAccountValid() const {
    return m_accountId != -1 && !m_accountName.empty() && !m_authTicket.empty();
}

void VXAccountManager::ClearAccountData() { SetAccount(-1, "", ""); }

void VXAccountManager::SaveAccountData() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_VX_ACCOUNT_DATA, false, false);
    // Cleared before the validity check, so saving after ClearAccountData also erases the saved
    // account.
    document->ClearGroupDocument();
    if (IsAccountValid()) {
        std::string sealed;
        if (!cc::sealTicket(m_authTicket, &sealed)) {
            // Never in clear: the account is kept without its ticket and must be fetched again.
            eng::log("VXAccountManager: no key to encipher the ticket with; the ticket is not saved");
            sealed.clear();
        }
        // One entry, keyed by the id: account 42 named "a|b" is saved under "42" as "a|b|" plus
        // the sealed ticket, or with nothing after the last bar when sealing failed.
        document->SetValueForKey(std::to_string(m_accountId).c_str(), (m_accountName + "|" + sealed).c_str());
    }
    document->SaveDocument();
}

void VXAccountManager::LoadAccountData() {
    CUserDocument* document = CUserDocument::Shared();
    document->OpenGroup(USER_DOC_VX_ACCOUNT_DATA, false, false);
    const auto* values = document->GetValueMap();
    if (!values || values->empty()) {
        ClearAccountData();
        return;
    }
    // The first entry is enough, since saving clears the group and writes at most one.
    const auto& [key, value] = *values->begin();
    // The ticket's stored form has no "|"; a name may.
    const size_t bar = value.rfind('|');
    // Splitting at the last bar turns "a|b|T" into name "a|b" and stored ticket "T"; without a bar
    // the whole value is the name and the ticket is empty.
    std::string name = bar == std::string::npos ? value : value.substr(0, bar);
    std::string stored = bar == std::string::npos ? std::string() : value.substr(bar + 1);
    // An older plain ticket is taken as it is; the next save enciphers it.
    std::string ticket;
    if (!cc::openTicket(stored, &ticket)) {
        eng::log("VXAccountManager: the saved ticket does not decipher with the key in force; dropped");
        ticket.clear();
    }
    // With a dropped ticket the id and name are still restored, but IsAccountValid() is false
    // until a ticket is set.
    SetAccount(std::atoll(key.c_str()), name, ticket);
}
