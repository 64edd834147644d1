/*
 * Keeps one set of tips in memory and on disk, and swaps it only for a document that parses as a
 * whole. InitTipsFromLocal starts the flow: the cached file goes through initOfficialWithData, and
 * a request follows whatever came of it. The answer returns through onHttpRequestCompleted into
 * the same loader, which this time writes the file. During a parse, startElement picks where
 * textHandler puts the text, and endElement stores the finished tip.
 */
#include "platform/services/VXOfficialTips.h"

#include <cstdio>
#include <cstring>

#include "common/Method.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "engine/res/FileUtils.h"
#include "platform/services/VXStatisticState.h"
#include "platform/services/WebDocument.h"

namespace {
CVXOfficialTips* g_tips = nullptr;
}

CVXOfficialTips* CVXOfficialTips::sharedTips() {
    if (!g_tips) g_tips = new CVXOfficialTips();
    return g_tips;
}

// Clears the global before the release, so a later sharedTips call builds a new object; the old
// one may live on, as a request under way retains its target.
void CVXOfficialTips::purgeOfficialTips() {
    if (!g_tips) return;
    CVXOfficialTips* tips = g_tips;
    g_tips = nullptr;
    tips->release();
}

CVXOfficialTips::CVXOfficialTips() = default;

std::string CVXOfficialTips::tipsFilePath() { return eng::FileUtils::shared()->writablePath() + kTipsFileName; }

// One request goes out on either path: from initOfficialWithData after a usable cache, from the
// fallback here otherwise.
void CVXOfficialTips::InitTipsFromLocal() {
    std::size_t size = 0;
    unsigned char* data = eng::FileUtils::readDiskFile(tipsFilePath(), &size);
    const bool found = data != nullptr;
    std::string document;
    if (found) document.assign(reinterpret_cast<const char*>(data), size);
    delete[] data;
    // A missing, short or damaged cache is no reason to go without the server's tips.
    if (!found || !initOfficialWithData(document, true)) requestTips();
}

void CVXOfficialTips::requestTips() {
    const std::string address = VXStatisticState::sharedInstance()->cGetGameUrlByKey("Guide");
    cc::web::send(address, eng::HttpRequest::Method::Get, {}, nullptr, this, &CVXOfficialTips::onHttpRequestCompleted);
}

void CVXOfficialTips::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) {
        eng::log("CVXOfficialTips::onHttpRequestCompleted Failed.");
        return;
    }
    // An error page must not replace the cached tips.
    if (!response->succeed()) {
        eng::log("CVXOfficialTips: tips request failed: %s", response->errorText().c_str());
        return;
    }
    initOfficialWithData(response->body(), false);
}

bool CVXOfficialTips::initOfficialWithData(const std::string& document, bool fromLocal) {
    if (document.size() < kMinimumDocumentSize) return false;
    // The parse callbacks write straight into m_version and m_tips, so the old set has to be
    // copied before it is cleared.
    std::string previousVersion = m_version;
    std::vector<std::string> previousTips = m_tips;
    clearCachedData();
    clearParser();
    if (cc::web::parseDocument(document, this) != cc::web::ParseResult::Parsed) {
        // A document that is not well-formed is neither shown in part nor cached.
        eng::log("CVXOfficialTips: the tips document is not well-formed; the previous tips stay");
        m_version = std::move(previousVersion);
        m_tips = std::move(previousTips);
        clearParser();
        return false;
    }
    clearParser();
    // A local set leads to a request and a server set to a save; neither leads back, so the two
    // cannot loop.
    if (fromLocal)
        requestTips();
    else
        saveTipsToFile(document);
    return true;
}

bool CVXOfficialTips::saveTipsToFile(const std::string& document) {
    const std::string path = tipsFilePath();
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        eng::log("CVXOfficialTips: cannot write %s", temporary.c_str());
        return false;
    }
    const bool written = std::fwrite(document.data(), 1, document.size(), file) == document.size();
    // fclose writes out what is still buffered, so a full disk may show up only here; the rename
    // waits for both results.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        eng::log("CVXOfficialTips: cannot write %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string CVXOfficialTips::GetTipByIndex(int index) const {
    if (index < 0 || m_tips.empty()) return {};
    // With 3 tips, index 7 gives tip 1, so a caller can keep counting up.
    return m_tips[static_cast<std::size_t>(index) % m_tips.size()];
}

void CVXOfficialTips::clearCachedData() {
    // This value stays when the document has no Version text.
    m_version = "0";
    m_tips.clear();
}

void CVXOfficialTips::clearParser() {
    m_parseMode = -1;
    m_currentTip.clear();
    m_versionStarted = false;
}

void CVXOfficialTips::startElement(void*, const char* name, const char**) {
    if (std::strcmp(name, "Version") == 0) {
        m_parseMode = 0;
        m_versionStarted = false;
    } else if (std::strcmp(name, "Tip") == 0) {
        m_parseMode = 1;
    }
}

void CVXOfficialTips::textHandler(void*, const char* s, int len) {
    if (!s || len <= 0) return;
    if (m_parseMode == 0) {
        // The version's text replaces the previous one; its pieces are joined.
        if (!m_versionStarted) m_version.clear();
        m_versionStarted = true;
        m_version.append(s, static_cast<std::size_t>(len));
    } else if (m_parseMode == 1) {
        m_currentTip.append(s, static_cast<std::size_t>(len));
    }
}

void CVXOfficialTips::endElement(void*, const char*) {
    // The tip is converted once all its pieces are joined; an empty Tip element adds nothing.
    if (m_parseMode == 1 && !m_currentTip.empty())
        m_tips.emplace_back(CMethod::sharedImpl()->utf8_to_mbcs(m_currentTip.c_str()));
    // Every closing tag ends the collecting, so blanks between elements do not reach a tip or the
    // version.
    clearParser();
}
