// The help pages: title and content pairs from the "Help" web address, kept in UTF-8 as
// received; every answer adds its pages to those already held.
#pragma once

#include <string>
#include <vector>

#include "engine/res/SaxParser.h"
#include "engine/scene/Node.h"

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

struct helpInfoStr {
    std::string title;
    std::string content;
};

class VXHelp : public eng::Node, public eng::SaxDelegate {
public:
    static VXHelp* sharedInstance();
    static void purgeShared();

    void cRequestHelpInfo();
    // Adds the document's pages, then raises GED_CONNECT_CLOSE "RequestServerAddress" and
    // GED_REQUEST_HELPINFO_SUCCEED.
    void initHelpInfoWithData(const std::string& document);

    int cGetHelpNum() const { return static_cast<int>(m_helps.size()); }
    // Title / content of entry `index`; empty for index 0 and outside 1 .. count - 1.
    std::string cGetHelpTitleByIndex(int index) const;
    std::string cGetHelpContentByIndex(int index) const;

    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    VXHelp();
    ~VXHelp() override = default;
    const helpInfoStr* entry(int index) const;

    std::vector<helpInfoStr> m_helps;
    std::string m_element;
    std::string m_title;
    std::string m_content;
};
