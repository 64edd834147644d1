// The announcement shown after start: a title, a date text and a content split into lines,
// and the same joined into one plain text for a message box.
#pragma once

#include <string>
#include <vector>

#include "engine/res/SaxParser.h"
#include "engine/scene/Node.h"

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

class CVXAnnouncement : public eng::Node, public eng::SaxDelegate {
public:
    static CVXAnnouncement* sharedAnnouncement();
    static void purgeAnnouncement();

    // Requests the announcement from the "Announcement" web address with the client's
    // language, version, MAC, game and channel.
    void requestAnnouncement();
    std::string requestAddress() const;
    // Loads an announcement document and raises GED_ANNOUCEMENT_REFRESHED.
    void initAnnouncementWithData(const std::string& document);

    // Entry `index` (the title first, then the content lines), or empty.
    std::string getContentAtIndex(int index) const;
    int getContentCount() const { return static_cast<int>(m_entries.size()); }
    // The announcement always comes from the statistics service's address.
    void setAnnoucementUrl(const std::string& address) { (void)address; }

    bool isSet() const { return m_set; }
    int getType() const { return m_type; }
    const std::string& getDateText() const { return m_dateText; }
    const std::string& getMessageText() const { return m_messageText; }

    // Cuts the content into lines and builds the message text.
    void initAnnoucementContents();
    void clearCachedData();

    // The text without the colour marks of the rich-text markup ("#c", "#s" or "#l" and six
    // hexadecimal digits).
    static std::string removeColorMarks(const std::string& text);

    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    CVXAnnouncement();
    ~CVXAnnouncement() override = default;

    bool m_set = false;
    int m_type = 0;
    int m_titleIndex = -1;
    bool m_titleTaken = false;
    std::string m_dateText;
    bool m_dateStarted = false;
    std::string m_content;
    std::vector<std::string> m_entries;
    std::string m_messageText;
    int m_element = -1;
};
