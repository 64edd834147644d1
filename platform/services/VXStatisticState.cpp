/*
 * Loads the platform information document and serves what it contains to the rest of the game.
 * cRequestPlatformServerInfo starts the request, its completion hands the body to
 * initPlatformInfoWithData, and the SAX callbacks fill the server list and the address tables. The
 * servers are then copied to the player data and the success event is pushed. Services such as the
 * help pages and tips look up their addresses here, so this request has to finish before theirs
 * start. Usage reports go out separately by POST, to an address from the same table.
 */
#include "platform/services/VXStatisticState.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "events/GameEventIds.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "platform/VXCCAPI.h"
#include "platform/services/WebDocument.h"
#include "player/UserData.h"
#include "res/keys/KeyMaterial.h"

namespace {

VXStatisticState* g_statistics = nullptr;

// The show and close commands around the platform request carry the same text.
constexpr const char* kConnectReason = "RequestServerAddress";

CGameEventSystem* events() { return CGameEventSystem::SharedManager(); }

}  // namespace

// The position decides which address a key gets: the text at position 3 is stored under "Help" and
// the one at position 5 under "Guide", counting from 0. Inserting or removing an entry shifts
// every key behind it to another address, so the order has to follow the document's.
const char* const VXStatisticState::kGameUrlKeys[kGameUrlCount] = {
    "Announcement", nullptr, "DataDefault", "Help",     "Faq",   "Guide",   "GetAccount", "Register",
    "ForgetCode",   nullptr, nullptr,       "MoreGame", "Update", nullptr, nullptr,
};

VXStatisticState* VXStatisticState::sharedInstance() {
    if (!g_statistics) {
        g_statistics = new VXStatisticState();
        // Code that knows only the cc::WebServices interface reaches this object through the
        // registration, which therefore exists from the first use on.
        cc::SetWebServices(g_statistics);
    }
    return g_statistics;
}

void VXStatisticState::purgeShared() {
    if (!g_statistics) return;
    // Only this object's own registration is withdrawn; another one installed in the meantime
    // stays.
    if (cc::GetWebServices() == g_statistics) cc::SetWebServices(nullptr);
    VXStatisticState* statistics = g_statistics;
    g_statistics = nullptr;
    // A request still under way keeps the object until its completion has run.
    statistics->release();
}

VXStatisticState::VXStatisticState() = default;

VXStatisticState::~VXStatisticState() {
    // The object may be destroyed long after purgeShared(), so the check is repeated to keep the
    // registration from pointing at freed memory.
    if (cc::GetWebServices() == this) cc::SetWebServices(nullptr);
}

void VXStatisticState::cRequestPlatformServerInfo() {
    const std::string address = BasePlatform::sharedPlatform()->GetPlatformServerAddress();
    cc::web::send(address, eng::HttpRequest::Method::Get, {}, "RequestPlatformServerInfo", this,
                  &VXStatisticState::onHttpRequestCompleted);
    events()->PushCommand(GED_CONNECT_SHOW, kConnectReason);
}

std::string VXStatisticState::cGetGameUrlByKey(const std::string& key) const {
    auto it = m_urls.find(key);
    return it == m_urls.end() ? std::string() : it->second;
}

std::string VXStatisticState::getGameUrlAt(int position) const {
    // Valid positions are 0 to 14. One that the document did not reach gives the empty text.
    if (position < 0 || position >= kGameUrlCount) return {};
    return m_urlsByPosition[position];
}

void VXStatisticState::cInitServerInfos() {
    CPlayerData* player = CPlayerData::SharedData();
    // Clearing first makes this a replacement, so servers from an earlier document do not remain
    // beside the new ones.
    player->ClearGameServerInfo();
    for (const sGameServerInfo& server : m_servers) player->InsertGameServerInfo(server);
}

std::string VXStatisticState::cGetGameServerIp() const { return CUserData::sharedUserData()->GetServerAddress(); }

std::string VXStatisticState::cGetGameServerPort() const { return CUserData::sharedUserData()->GetServerPort(); }

std::string VXStatisticState::cGetAppIdFromInfoPlist() const {
    return VXCCAPI::sharedInstance()->getProductBundleIdentifier();
}

std::string VXStatisticState::cGetIOSDeviceTypeString() const {
    return VXCCAPI::sharedInstance()->getDeviceTypeString();
}

void VXStatisticState::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        eng::log("VXStatisticState::onHttpRequestCompleted Failed.");
        return;
    }
    if (!response->succeed()) {
        eng::log("VXStatisticState: platform information request failed: %s", response->errorText().c_str());
        // Answers the GED_CONNECT_SHOW pushed with the request. The servers and addresses of an
        // earlier document are left as they were.
        events()->PushCommand(GED_CONNECT_CLOSE, kConnectReason);
        events()->PushCommand(GED_SHOW_PROMPT, "ConnectFailed");
        return;
    }
    initPlatformInfoWithData(response->body());
}

void VXStatisticState::initPlatformInfoWithData(const std::string& document) {
    // Without a parser nothing changes.
    eng::SaxParser probe;
    // parseDocument sets up its own parser, but only after the old data has been cleared, so this
    // trial run comes first.
    if (!probe.init("UTF-8")) return;
    // The results of the previous document are dropped, except m_gameId, which stays until a new
    // GameId text replaces it.
    m_advertising = false;
    m_servers.clear();
    m_urls.clear();
    for (std::string& url : m_urlsByPosition) url.clear();
    m_urlCount = 0;
    m_element.clear();
    m_elementText.clear();
    m_elementHasText = false;
    m_entry = sGameServerInfo{};
    // A malformed document keeps what was read before the error.
    if (cc::web::parseDocument(document, this) == cc::web::ParseResult::NoParser) return;
    if (m_advertising) cInitAdvertiser();
    // The player data receives the servers before the success command is pushed, so its handlers
    // find the new list.
    cInitServerInfos();
    events()->PushCommand(GED_CONNECT_CLOSE, kConnectReason);
    events()->PushCommand(GED_REQUEST_SERVERADDRESS_SUCCEED);
}

void VXStatisticState::startElement(void*, const char* name, const char**) {
    m_element = name;
    m_elementText.clear();
    m_elementHasText = false;
    // A fresh entry keeps a server with missing fields from inheriting those of the server before
    // it.
    if (m_element == "GameServerInfo") m_entry = sGameServerInfo{};
}

void VXStatisticState::textHandler(void*, const char* s, int len) {
    // After an end tag m_element is empty, so blanks between elements are skipped.
    if (m_element.empty() || !s || len <= 0) return;
    m_elementText.append(s, static_cast<std::size_t>(len));
    m_elementHasText = true;
}

void VXStatisticState::endElement(void*, const char* name) {
    // The text belongs to m_element, the element opened last. An element without text is not
    // applied, so an empty GameUrl takes up no position.
    if (m_elementHasText) applyElementText();
    // The children have already written their values into m_entry, because their end tags come
    // before this one.
    if (std::strcmp(name, "GameServerInfo") == 0) m_servers.push_back(m_entry);
    m_element.clear();
    m_elementText.clear();
    m_elementHasText = false;
}

// An element's text is taken whole at its end: the parser hands a text over in pieces
// wherever an entity reference stands, and an address keeps its "&amp;" parts.
void VXStatisticState::applyElementText() {
    const std::string& e = m_element;
    const std::string& text = m_elementText;
    if (e == "GameId") {
        m_gameId = text;
    } else if (e == "AdStatus") {
        if (text == "true") m_advertising = true;
    } else if (e == "GameUrl") {
        // Texts beyond the fifteenth are counted but not stored, which keeps both arrays within
        // bounds.
        if (m_urlCount < kGameUrlCount) {
            m_urlsByPosition[m_urlCount] = text;
            if (const char* key = kGameUrlKeys[m_urlCount]) m_urls.emplace(key, text);
        }
        ++m_urlCount;
    } else if (e == "GameServerId") {
        // The number fields take 0 from a text without digits.
        m_entry.id = cc::web::intValue(text);
    } else if (e == "GameServerName") {
        m_entry.name = text;
    } else if (e == "GameServerIp") {
        m_entry.ip = text;
    } else if (e == "Port") {
        m_entry.port = cc::web::intValue(text);
    } else if (e == "Status") {
        m_entry.status = cc::web::intValue(text);
    } else if (e == "Order") {
        m_entry.order = cc::web::intValue(text);
    } else if (e == "Weight") {
        m_entry.weight = cc::web::intValue(text);
    } else if (e == "Enable") {
        // The comparison is exact: "True" here, but lower-case "true" for AdStatus.
        if (text == "True") m_entry.enable = true;
    } else if (e == "GameServerUrl") {
        m_entry.url = text;
    }
}

void VXStatisticState::sendStatDataWith(const std::string& query, const std::string& data) {
    // The query is appended as it stands, so the caller has to supply it already encoded.
    const std::string url = cGetGameUrlByKey("DataDefault") + "?" + query;
    cc::web::send(url, eng::HttpRequest::Method::Post, data, "sendStatDataWith", this,
                  &VXStatisticState::onHttpPostCompleted);
}

void VXStatisticState::onHttpPostCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        eng::log("VXStatisticState::onHttpPostCompleted Failed.");
        return;
    }
    // The fields between commas, empty ones included; the second one is "1" on success.
    const std::string body = response->body() + ",";
    // This search always succeeds because a comma was appended. The body "ok,1" becomes "ok,1,"
    // with commas at 2 and 4, which leaves "1" between them.
    const std::size_t firstComma = body.find(',');
    const std::size_t secondComma = body.find(',', firstComma + 1);
    // A body with a single field, or an empty one, has just the appended comma and ends here.
    if (secondComma == std::string::npos) return;
    if (body.compare(firstComma + 1, secondComma - firstComma - 1, "1") != 0) return;
    CUserData::sharedUserData()->SendSuccess();
}

std::string VXStatisticState::getStatKey(int kind) const {
    const cc::KeyMaterial* keys = cc::keyMaterial();
    const std::string* salt = keys ? keys->secret(kStatSaltSecret) : nullptr;
    // Without a salt the key would be the hash of the bare number, so the empty text is returned
    // instead.
    if (!salt || salt->empty()) {
        eng::log("VXStatisticState: no report signing salt is configured (secret %s)", kStatSaltSecret);
        return {};
    }
    // For kind 12 the hashed bytes are the salt followed directly by "12", with no separator.
    const std::string text = *salt + std::to_string(kind);
    return VXCCAPI::sharedInstance()->getBufferMD5(text.data(), static_cast<unsigned int>(text.size()));
}

void VXStatisticState::SendGet(const std::string& url) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    // The answer is ignored, so the caller learns nothing about success or failure.
    request->setResponseCallback([](eng::HttpClient*, eng::HttpResponse*) {});
    eng::HttpClient::shared()->send(request);
}
