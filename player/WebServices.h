// What the answer handlers need of the game's web services: the web addresses by key, the
// game id of the platform information, and a GET whose answer nobody reads. The
// statistics service installs itself here; until then every address is unknown and
// nothing is sent.
#pragma once

#include <string>

namespace cc {

class WebServices {
public:
    virtual ~WebServices() = default;
    // The address stored under the key ("Update", "DataDefault", ...), empty when unknown.
    virtual std::string GetGameUrlByKey(const std::string& key) = 0;
    virtual std::string GetGameId() = 0;
    virtual void SendGet(const std::string& url) = 0;
};

// The installed services (null when none); the object stays owned by the caller.
void SetWebServices(WebServices* services);
WebServices* GetWebServices();

}  // namespace cc
