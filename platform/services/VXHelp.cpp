/*
 * Fetches help pages and holds them for lookup by index. The address comes from the table in
 * VXStatisticState, so the platform information has to be loaded before a request. The answer's
 * body goes through the SAX parser, whose callbacks on this same object build one page per "Item"
 * element, and game events then announce the result.
 */
#include "platform/services/VXHelp.h"

#include <string_view>

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "events/GameEventIds.h"
#include "events/GameEventSystem.h"
#include "platform/services/VXStatisticState.h"
#include "platform/services/WebDocument.h"

namespace {
VXHelp* g_help = nullptr;
}

VXHelp* VXHelp::sharedInstance() {
    if (!g_help) g_help = new VXHelp();
    return g_help;
}

void VXHelp::purgeShared() {
    if (!g_help) return;
    VXHelp* help = g_help;
    // Cleared before the release, so a later sharedInstance() builds a new object even while a
    // pending request keeps this one alive.
    g_help = nullptr;
    help->release();
}

VXHelp::VXHelp() = default;

void VXHelp::cRequestHelpInfo() {
    const std::string address = VXStatisticState::sharedInstance()->cGetGameUrlByKey("Help");
    cc::web::send(address, eng::HttpRequest::Method::Get, {}, "cRequestHelpInfo", this, &VXHelp::onHttpRequestCompleted);
}

void VXHelp::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        eng::log("VXHelp::onHttpRequestCompleted Failed.");
        return;
    }
    initHelpInfoWithData(response->body());
}

void VXHelp::initHelpInfoWithData(const std::string& document) {
    m_element.clear();
    // After a malformed document the pages completed before the error stay, and the events below
    // still go out.
    if (cc::web::parseDocument(document, this) == cc::web::ParseResult::NoParser) return;
    CGameEventSystem* events = CGameEventSystem::SharedManager();
    events->PushCommand(GED_CONNECT_CLOSE, "RequestServerAddress");
    events->PushCommand(GED_REQUEST_HELPINFO_SUCCEED);
}

// Entry 0 is never handed out.
const helpInfoStr* VXHelp::entry(int index) const {
    if (index <= 0 || index >= cGetHelpNum()) return nullptr;
    return &m_helps[static_cast<std::size_t>(index)];
}

std::string VXHelp::cGetHelpTitleByIndex(int index) const {
    const helpInfoStr* help = entry(index);
    return help ? help->title : std::string();
}

std::string VXHelp::cGetHelpContentByIndex(int index) const {
    const helpInfoStr* help = entry(index);
    return help ? help->content : std::string();
}

void VXHelp::startElement(void*, const char* name, const char**) {
    m_element = name;
    if (m_element == "Item") {
        // Without this an Item lacking a title or content would take over the previous Item's
        // text.
        m_title.clear();
        m_content.clear();
    }
}

void VXHelp::textHandler(void*, const char* s, int len) {
    if (!s || len <= 0) return;
    if (m_element == "title")
        m_title.append(s, static_cast<std::size_t>(len));
    else if (m_element == "content")
        m_content.append(s, static_cast<std::size_t>(len));
}

void VXHelp::endElement(void*, const char* name) {
    if (std::string_view(name) == "Item") m_helps.push_back(helpInfoStr{m_title, m_content});
    // With no current element, blanks between a closing tag and the next opening one reach neither
    // text.
    m_element.clear();
}
