/*
 * Picks the resource server's address and certificate file, the startup settings going before the
 * stored user settings, and checks the form of the address. An address that fails the check is
 * logged and cleared, which leaves no server to download from.
 */
#include "res/ResourceServer.h"

#include <strings.h>

#include <cstring>

#include "common/BuildConstants.h"
#include "engine/base/Log.h"
#include "engine/res/UserDefaults.h"

namespace cc {

bool CheckResourceServerAddress(const std::string& address, std::string* why) {
    std::size_t scheme = 0;
    for (const char* prefix : {"http://", "https://"})
        if (strncasecmp(address.c_str(), prefix, std::strlen(prefix)) == 0) scheme = std::strlen(prefix);
    if (scheme == 0) {
        *why = "it does not begin with http:// or https://";
        return false;
    }
    if (address.size() == scheme || address[scheme] == '/') {
        *why = "it names no host";
        return false;
    }
    for (char c : address) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            *why = "it holds a space or a control character";
            return false;
        }
    }
    // The host check above has already turned away an empty address, so back() has a character to
    // read.
    if (address.back() != '/') {
        *why = "it does not end with \"/\"";
        return false;
    }
    return true;
}

ResourceServer configuredResourceServer() {
    const StartupSettings& startup = startupSettings();
    eng::UserDefaults* settings = eng::UserDefaults::shared();
    ResourceServer server;
    server.address = !startup.resourceServer.empty()
                         ? startup.resourceServer
                         : settings->getStringForKey(kResourceServerKey, defaultResourceServer());
    server.caFile = !startup.resourceCaFile.empty() ? startup.resourceCaFile
                                                     : settings->getStringForKey(kResourceServerCaFileKey);
    std::string why;
    // An empty address means no server is configured; it is passed on without a log line.
    if (!server.address.empty() && !CheckResourceServerAddress(server.address, &why)) {
        eng::log("resource server address refused: %s; no resources are downloaded", why.c_str());
        server.address.clear();
    }
    return server;
}

}  // namespace cc
