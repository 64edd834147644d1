// The link to the platform information server: the game server list (which becomes the
// player data's), the game's web addresses by key, the game id and the advertising switch;
// and the usage reports' sender and signing key. Installed as the player data's web services.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/res/SaxParser.h"
#include "engine/scene/Node.h"
#include "player/PlayerData.h"
#include "player/WebServices.h"

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

class VXStatisticState : public eng::Node, public eng::SaxDelegate, public cc::WebServices {
public:
    // The web address keys by their position among the document's GameUrl texts; a null
    // key is a reserved position, whose address is kept by position only.
    static constexpr int kGameUrlCount = 15;
    static const char* const kGameUrlKeys[kGameUrlCount];
    // The key-material secret holding the salt of the report signing keys.
    static constexpr const char* kStatSaltSecret = "statistics.salt";

    static VXStatisticState* sharedInstance();
    static void purgeShared();

    // Requests the platform information document (GED_CONNECT_SHOW "RequestServerAddress").
    void cRequestPlatformServerInfo();
    // The address stored under the key, or the empty text.
    std::string cGetGameUrlByKey(const std::string& key) const;
    // The player data's server list becomes this one.
    void cInitServerInfos();
    // The game server address and port of the user data (set by SetLoginInfo).
    std::string cGetGameServerIp() const;
    std::string cGetGameServerPort() const;
    std::string cGetAppIdFromInfoPlist() const;
    std::string cGetIOSDeviceTypeString() const;
    // The advertiser is not part of this client.
    void cInitAdvertiser() {}

    // POSTs a usage record to the "DataDefault" address with the query; an answer whose
    // second comma-separated field is "1" records the success (CUserData::SendSuccess).
    void sendStatDataWith(const std::string& query, const std::string& data);
    // The signing key of a report kind: MD5 of the salt followed by the kind in decimal, as
    // 32 upper-case hexadecimal digits; empty when no salt is configured.
    std::string getStatKey(int kind) const;

    const std::string& getGameId() const { return m_gameId; }
    const std::vector<sGameServerInfo>& getServerList() const { return m_servers; }
    const std::map<std::string, std::string>& getUrlTable() const { return m_urls; }
    // The address given at a position of the table (reserved ones included), or empty.
    std::string getGameUrlAt(int position) const;
    bool isAdvertisingOn() const { return m_advertising; }

    // The HTTP completions.
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void onHttpPostCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // The platform information document (normally the body of a successful answer).
    void initPlatformInfoWithData(const std::string& document);

    // cc::WebServices, for the answer handlers.
    std::string GetGameUrlByKey(const std::string& key) override { return cGetGameUrlByKey(key); }
    std::string GetGameId() override { return m_gameId; }
    void SendGet(const std::string& url) override;

    // SAX callbacks.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    VXStatisticState();
    ~VXStatisticState() override;
    void applyElementText();

    std::string m_element;      // the element being read, empty between elements
    std::string m_elementText;  // its text so far (a text may arrive in pieces)
    bool m_elementHasText = false;
    sGameServerInfo m_entry;
    std::string m_gameId;
    std::vector<sGameServerInfo> m_servers;
    std::map<std::string, std::string> m_urls;
    std::string m_urlsByPosition[kGameUrlCount];
    int m_urlCount = 0;
    bool m_advertising = false;
};
