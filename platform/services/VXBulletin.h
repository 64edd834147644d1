// The scrolling bulletin: system notices and broadcast notes from the bulletin address of the
// game server last logged in to; loop notes repeat once every note has been handed out.
#pragma once

#include <string>
#include <vector>

#include "engine/res/SaxParser.h"
#include "engine/scene/Node.h"

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

// 0 is a system notice; the other kinds are the scripts' broadcasts.
using EnumBulletinInfoType = int32_t;

struct sBulletinInfo {
    EnumBulletinInfoType type = -1;
    bool loop = false;
    int displayCount = 0;
    std::string text;  // game text encoding
    int rankId = -1;
    int preCardId = -1;
    int cardId = -1;
    std::string secondText;  // game text encoding
};

class CVXBulletin : public eng::Node, public eng::SaxDelegate {
public:
    static constexpr int kDefaultDisplayInterval = 50;
    static constexpr int kDefaultRequestInterval = 300;

    static CVXBulletin* sharedBulletin();
    static void purgeBulletin();

    // Resolves the address from the server list when it is not known, then requests the
    // bulletin; nothing is sent when the server list has no entry for the last server.
    void RequestBulletin();
    // Loads a bulletin document and raises GED_BULLETIN_REFRESHED.
    void initBulletinInfoWithData(const std::string& document);

    // The note for display position `index` (past the notes, the loop notes over and over),
    // counted as displayed; null when there is none.
    const sBulletinInfo* GetBulletinNoteAtIndex(int index);
    int notesNumInLoop() const { return static_cast<int>(m_loopList.size()); }
    int getNotesNum() const { return static_cast<int>(m_notes.size()); }
    bool AllNotesHasDisplayed() const;
    void ClearBulletinNotes();

    bool getSysNoticeOccured() const { return m_sysNoticeOccured; }
    void setSysNoticeOccured(bool occured) { m_sysNoticeOccured = occured; }
    int getDisplayInterval() const { return m_displayInterval; }
    void setDisplayInterval(int seconds) { m_displayInterval = seconds; }
    int getRequestInterval() const { return m_requestInterval; }
    void setRequestInterval(int seconds) { m_requestInterval = seconds; }
    const std::string& getAddress() const { return m_address; }
    long getHighestOrder() const { return m_highestOrder; }

    void clearCachedData();
    void clearParser();
    void initBulletinNote(EnumBulletinInfoType type);

    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

private:
    CVXBulletin();
    ~CVXBulletin() override = default;

    std::string m_address;
    std::vector<sBulletinInfo> m_notes;
    std::vector<int> m_loopList;
    int m_displayInterval = kDefaultDisplayInterval;
    int m_requestInterval = kDefaultRequestInterval;
    bool m_sysNoticeOccured = false;
    bool m_listCleared = false;
    long m_highestOrder = -1;

    // The note being read.
    int m_element = -1;
    long m_order = -1;
    bool m_loop = false;
    int m_type = -1;
    std::string m_name;
    int m_rankId = -1;
    int m_preCardId = -1;
    int m_cardId = -1;
    std::string m_fbName;
};
