/*
 * Downloads a bulletin document, stores the notes that qualify and hands them out by index,
 * counting each display. The completed request goes to initBulletinInfoWithData(), which resets
 * the state, parses with this object as the delegate and pushes the refresh event. The callbacks
 * collect one note's fields in members until endElement() stores the note. A system notice, type
 * 0, displaces the other notes of its document.
 */
#include "platform/services/VXBulletin.h"

#include <cstring>
#include <string_view>

#include "common/Method.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "events/GameEventIds.h"
#include "events/GameEventSystem.h"
#include "platform/services/WebDocument.h"
#include "player/PlayerData.h"

namespace {

CVXBulletin* g_bulletin = nullptr;

// The element codes of the note fields.
enum Element {
    kNone = -1,
    kDisplayInterval = 6,
    kRequestInterval,
    kOrder,
    kLoop,
    kType,
    kName,
    kRankId,
    kPreCardId,
    kCardId,
    kFbName,
};

struct ElementName {
    const char* name;
    Element code;
};
constexpr ElementName kElements[] = {
    {"DisplayInterval", kDisplayInterval}, {"RequestInterval", kRequestInterval}, {"Order", kOrder},
    {"Loop", kLoop},         {"Type", kType},           {"Name", kName},
    {"RankID", kRankId},     {"PreCardID", kPreCardId}, {"CardID", kCardId},
    {"FbName", kFbName},
};

// Called on a whole field after its pieces are joined, so a multi-byte character split between two
// pieces stays intact.
std::string toGameText(const std::string& utf8) { return CMethod::sharedImpl()->utf8_to_mbcs(utf8.c_str()); }

}  // namespace

CVXBulletin* CVXBulletin::sharedBulletin() {
    if (!g_bulletin) g_bulletin = new CVXBulletin();
    return g_bulletin;
}

void CVXBulletin::purgeBulletin() {
    if (!g_bulletin) return;
    CVXBulletin* bulletin = g_bulletin;
    g_bulletin = nullptr;
    bulletin->release();
}

CVXBulletin::CVXBulletin() = default;

// The address is looked up when empty, which it is again after each parsed document, since
// clearCachedData() empties it; a request without a response leaves it for the next try. With no
// server found nothing is sent.
void CVXBulletin::RequestBulletin() {
    if (m_address.empty()) {
        CPlayerData* player = CPlayerData::SharedData();
        const int index = player->GetServerIndexByID(player->GetEverLoginedServerID());
        const sGameServerInfo* server = player->GetGameServerInfoByIndex(index);
        if (!server) return;
        m_address = server->url;
    }
    cc::web::send(m_address, eng::HttpRequest::Method::Get, {}, nullptr, this, &CVXBulletin::onHttpRequestCompleted);
}

void CVXBulletin::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        eng::log("CVXBulletin::onHttpPostCompleted Failed.");
        return;
    }
    initBulletinInfoWithData(response->body());
}

void CVXBulletin::initBulletinInfoWithData(const std::string& document) {
    // Without a parser the bulletin held so far stays.
    eng::SaxParser parser;
    if (!parser.init("UTF-8")) return;
    clearCachedData();
    clearParser();
    parser.setDelegate(this);
    parser.parse(document.data(), document.size());
    CGameEventSystem::SharedManager()->PushCommand(GED_BULLETIN_REFRESHED);
}

const sBulletinInfo* CVXBulletin::GetBulletinNoteAtIndex(int index) {
    const int count = getNotesNum();
    const int loops = notesNumInLoop();
    // Indexes past the end go round the looping notes. With 3 notes, of which 0 and 2 loop, index
    // 3 gives note 0, 4 gives note 2 and 5 gives note 0 again; with no looping note the result is
    // null.
    if (index >= count && loops > 0) index = m_loopList[static_cast<std::size_t>((index - count) % loops)];
    if (index < 0 || index >= count) return nullptr;
    sBulletinInfo& note = m_notes[static_cast<std::size_t>(index)];
    ++note.displayCount;
    return &note;
}

// An empty list counts as displayed.
bool CVXBulletin::AllNotesHasDisplayed() const {
    for (const sBulletinInfo& note : m_notes)
        if (note.displayCount < 1) return false;
    return true;
}

// Both lists go together, because m_loopList holds positions in m_notes.
void CVXBulletin::ClearBulletinNotes() {
    m_notes.clear();
    m_loopList.clear();
}

// m_highestOrder is kept, so a broadcast repeated in the next document is not stored again.
void CVXBulletin::clearCachedData() {
    m_address.clear();
    ClearBulletinNotes();
    m_sysNoticeOccured = false;
    m_listCleared = false;
    m_displayInterval = kDefaultDisplayInterval;
    m_requestInterval = kDefaultRequestInterval;
}

void CVXBulletin::clearParser() {
    m_element = kNone;
    m_order = -1;
    m_loop = false;
    m_type = -1;
    m_name.clear();
    m_rankId = -1;
    m_preCardId = -1;
    m_cardId = -1;
    m_fbName.clear();
}

void CVXBulletin::initBulletinNote(EnumBulletinInfoType type) {
    if (type != 0) {
        // A broadcast is shown once: only an order above every accepted one is new.
        if (m_order <= m_highestOrder) return;
        m_highestOrder = m_order;
    }
    sBulletinInfo note;
    note.type = type;
    note.loop = m_loop;
    note.text = toGameText(m_name);
    // A note without a Type still has -1: it goes through the order check above but gets no rank,
    // cards or second text.
    if (type > 0) {
        note.rankId = m_rankId;
        note.preCardId = m_preCardId;
        note.cardId = m_cardId;
        note.secondText = toGameText(m_fbName);
    }
    m_notes.push_back(std::move(note));
    if (m_loop) m_loopList.push_back(static_cast<int>(m_notes.size()) - 1);
}

void CVXBulletin::startElement(void*, const char* name, const char**) {
    // Fields start afresh with each note, so a missing one does not take the previous note's
    // value.
    if (std::strcmp(name, "Note") == 0) {
        clearParser();
        return;
    }
    for (const ElementName& element : kElements) {
        if (std::strcmp(name, element.name) == 0) {
            m_element = element.code;
            return;
        }
    }
}

void CVXBulletin::textHandler(void*, const char* s, int len) {
    if (!s || len <= 0) return;
    const std::string_view text(s, static_cast<std::size_t>(len));
    switch (m_element) {
        case kDisplayInterval: m_displayInterval = cc::web::intValue(text); break;
        case kRequestInterval: m_requestInterval = cc::web::intValue(text); break;
        case kOrder: m_order = cc::web::longValue(text); break;
        case kLoop: m_loop = cc::web::intValue(text) != 0; break;
        case kType: m_type = cc::web::intValue(text); break;
        case kName: m_name.append(text); break;
        case kRankId: m_rankId = cc::web::intValue(text); break;
        case kPreCardId: m_preCardId = cc::web::intValue(text); break;
        case kCardId: m_cardId = cc::web::intValue(text); break;
        case kFbName: m_fbName.append(text); break;
        default: break;
    }
}

// The closing tag that stores a note dictates the field order: in a system notice Type and Loop
// must come before Name, and in other notes the remaining fields must come before CardID, or they
// miss the stored note.
void CVXBulletin::endElement(void*, const char*) {
    if (m_element == kName && m_type == 0) {
        // A document's first system notice removes every note read before it.
        m_sysNoticeOccured = true;
        // Later system notices skip this, so several in one document add up.
        if (!m_listCleared) {
            ClearBulletinNotes();
            m_listCleared = true;
        }
        initBulletinNote(0);
        // m_type is -1 from here, so the notice's own CardID would pass the type test below;
        // m_sysNoticeOccured is what stops a second entry.
        clearParser();
    } else if (m_element == kCardId && m_type != 0 && !m_sysNoticeOccured) {
        initBulletinNote(m_type);
        clearParser();
    }
    m_element = kNone;
}
