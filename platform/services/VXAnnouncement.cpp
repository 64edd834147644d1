/*
 * Downloads an announcement, reads it with SAX callbacks and turns it into entries and one message
 * text. onHttpRequestCompleted() hands the response body to initAnnouncementWithData(), which
 * clears the old data, parses, splits the content and then pushes the refresh event. During the
 * parse m_element ties the callbacks together: startElement() sets it, textHandler() files text by
 * it and endElement() resets it.
 */
#include "platform/services/VXAnnouncement.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "common/BuildConstants.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "events/GameEventIds.h"
#include "events/GameEventSystem.h"
#include "platform/BasePlatform.h"
#include "platform/services/VXStatisticState.h"
#include "platform/services/WebDocument.h"
#include "player/UserData.h"

namespace {

CVXAnnouncement* g_announcement = nullptr;

enum Element { kNone = -1, kType, kTitle, kContent, kColorValue, kDate };

// The line separator as the documents store it: a backslash and the letter n.
constexpr std::string_view kLineSeparator = "\\n";
constexpr std::size_t kColorMarkLength = 8;

// "#cFF8800" is a mark, while "#c12" is too short and "#1 prize" has no kind letter. The length
// test comes first, so the later reads stay inside the text.
bool isColorMark(const std::string& text, std::size_t at) {
    if (at + kColorMarkLength > text.size() || text[at] != '#') return false;
    const char kind = text[at + 1];
    if (kind != 'c' && kind != 's' && kind != 'l') return false;
    for (std::size_t i = at + 2; i < at + kColorMarkLength; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

CVXAnnouncement* CVXAnnouncement::sharedAnnouncement() {
    if (!g_announcement) g_announcement = new CVXAnnouncement();
    return g_announcement;
}

// The pointer is cleared before release(), so code that asks for the shared object while this one
// is being destroyed gets a new one.
void CVXAnnouncement::purgeAnnouncement() {
    if (!g_announcement) return;
    CVXAnnouncement* announcement = g_announcement;
    g_announcement = nullptr;
    announcement->release();
}

CVXAnnouncement::CVXAnnouncement() = default;

// The added parameters begin with '&', so the configured address must already contain its '?'
// query.
std::string CVXAnnouncement::requestAddress() const {
    std::string address = VXStatisticState::sharedInstance()->cGetGameUrlByKey("Announcement");
    address += "&language=chs&version=" + cc::clientVersionText();
    address += "&mac=" + CUserData::sharedUserData()->GetMac();
    address += "&GameId=50&ChannelId=" + std::to_string(BasePlatform::sharedPlatform()->getPlatFormType());
    return address;
}

void CVXAnnouncement::requestAnnouncement() {
    cc::web::send(requestAddress(), eng::HttpRequest::Method::Get, {}, "requestAnnouncement", this,
                  &CVXAnnouncement::onHttpRequestCompleted);
}

void CVXAnnouncement::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        eng::log("CVXAnnouncement::onHttpPostCompleted Failed.");
        return;
    }
    initAnnouncementWithData(response->body());
}

// Old data is dropped before the parse, so without a parser the entries stay empty and no event
// goes out. Any other parse result is accepted.
void CVXAnnouncement::initAnnouncementWithData(const std::string& document) {
    clearCachedData();
    if (cc::web::parseDocument(document, this) == cc::web::ParseResult::NoParser) return;
    m_set = true;
    initAnnoucementContents();
    CGameEventSystem::SharedManager()->PushCommand(GED_ANNOUCEMENT_REFRESHED);
}

std::string CVXAnnouncement::getContentAtIndex(int index) const {
    if (index < 0 || index >= getContentCount()) return {};
    return m_entries[static_cast<std::size_t>(index)];
}

// Appends to m_entries, so it must run once per clearCachedData(), or the lines appear twice.
// Title T and content a\n\nb give the entries T, a and b, because an empty line between separators
// is skipped.
void CVXAnnouncement::initAnnoucementContents() {
    std::size_t start = 0;
    for (std::size_t at = m_content.find(kLineSeparator); at != std::string::npos;
         at = m_content.find(kLineSeparator, start)) {
        if (at > start) m_entries.push_back(m_content.substr(start, at - start));
        start = at + kLineSeparator.size();
    }
    // The rest is added even when empty, so empty content or a trailing separator leaves an empty
    // last entry.
    m_entries.push_back(m_content.substr(start));

    std::string message = "\n";
    for (const std::string& entry : m_entries) message += entry + "\n";
    m_messageText = removeColorMarks(message);
}

std::string CVXAnnouncement::removeColorMarks(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (isColorMark(text, i)) {
            i += kColorMarkLength;
        } else {
            plain += text[i++];
        }
    }
    return plain;
}

// Leaves m_type and m_set alone: isSet() stays true after the first parsed document, and a
// document without a Type keeps the earlier type.
void CVXAnnouncement::clearCachedData() {
    m_element = kNone;
    m_titleTaken = false;
    m_titleIndex = -1;
    m_dateText.clear();
    m_dateStarted = false;
    m_content.clear();
    m_messageText.clear();
    m_entries.clear();
}

void CVXAnnouncement::startElement(void*, const char* name, const char**) {
    if (std::strcmp(name, "Type") == 0) {
        m_element = kType;
    } else if (std::strcmp(name, "AnnounceMentTitle") == 0) {
        // Only the first title counts.
        if (m_titleTaken) return;
        m_titleTaken = true;
        m_element = kTitle;
        // The entry is made when the title opens, so even an empty title takes index 0; content
        // lines join m_entries after the parse, wherever the title stands in the document.
        m_entries.emplace_back();
        ++m_titleIndex;
    } else if (std::strcmp(name, "AnnounceMentContent") == 0) {
        m_element = kContent;
    } else if (std::strcmp(name, "ColorValue") == 0) {
        m_element = kColorValue;
    } else if (std::strcmp(name, "AddDateTime") == 0) {
        m_element = kDate;
        m_dateStarted = false;
    }
}

// A SAX parser may deliver one text in several pieces, so title, content and date are appended.
void CVXAnnouncement::textHandler(void*, const char* s, int len) {
    if (!s || len <= 0) return;
    const std::string_view text(s, static_cast<std::size_t>(len));
    switch (m_element) {
        case kType: m_type = cc::web::intValue(text); break;
        case kTitle: m_entries[static_cast<std::size_t>(m_titleIndex)].append(text); break;
        case kContent: m_content.append(text); break;
        case kDate:
            // The date replaces the previous one; its pieces are joined.
            if (!m_dateStarted) m_dateText.clear();
            m_dateStarted = true;
            m_dateText.append(text);
            break;
        default: break;
    }
}

// Text after a closing tag belongs to no field, so white space between elements is ignored.
void CVXAnnouncement::endElement(void*, const char*) { m_element = kNone; }
