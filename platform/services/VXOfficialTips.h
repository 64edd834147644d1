// The loading-screen tips: fetched from the "Guide" web address and cached in "tips.xml" in
// the writable directory, so the previous set is there at once on the next start.
#pragma once

#include <string>
#include <vector>

#include "engine/res/SaxParser.h"
#include "engine/scene/Node.h"

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

class CVXOfficialTips : public eng::Node, public eng::SaxDelegate {
public:
    static constexpr const char* kTipsFileName = "tips.xml";
    // Shorter documents hold no tips worth keeping.
    static constexpr std::size_t kMinimumDocumentSize = 32;

    static CVXOfficialTips* sharedTips();
    static void purgeOfficialTips();

    // Loads the cached tips, then asks the server for fresh ones (at once when there is no
    // usable cache).
    void InitTipsFromLocal();
    void requestTips();
    // Loads a tips document; a local one is followed by a request, a server one is cached.
    // Returns false when the document was not taken (too short, or not well-formed).
    bool initOfficialWithData(const std::string& document, bool fromLocal);
    // Writes the document as the local tips file (through a temporary file); false on failure.
    bool saveTipsToFile(const std::string& document);
    // Tip `index` modulo the number of tips, in the game's text encoding; empty for a negative
    // index or when there are none.
    std::string GetTipByIndex(int index) const;

    int getTipsCount() const { return static_cast<int>(m_tips.size()); }
    const std::string& getVersion() const { return m_version; }
    static std::string tipsFilePath();

    void clearCachedData();
    void clearParser();

    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    CVXOfficialTips();
    ~CVXOfficialTips() override = default;

    std::string m_version = "0";
    std::vector<std::string> m_tips;
    int m_parseMode = -1;  // -1 outside, 0 in Version, 1 in Tip
    std::string m_currentTip;
    bool m_versionStarted = false;
};
