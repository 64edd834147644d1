// Texture sets: atlas analysis, the atlas list, and the packing tools' files.
#include "res/TextureSetManager.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/Plist.h"
#include "res/FileData.h"
#include "res/FileName.h"
#include "res/XmlFileWriter.h"

namespace {

// Null until the first sharedManager call and again after purgeManager, so a call after a purge
// builds a new, empty manager.
CCTextrueSetManager* g_manager = nullptr;

const std::string kListFile = std::string(CCTextrueSetManager::kConfigName) + ".txt";
const std::string kSetFile = std::string(CCTextrueSetManager::kConfigName) + ".xml";

// The separator is added only when missing: "out" and "out/" both give "out/" followed by the file
// name.
std::string outputPath(const char* directory, const std::string& file) {
    std::string dir = directory && *directory ? directory : eng::FileUtils::shared()->writablePath();
    if (dir.back() != '/') dir += '/';
    return dir + file;
}

}  // namespace

CCTextrueSetManager* CCTextrueSetManager::sharedManager() {
    if (!g_manager) g_manager = new CCTextrueSetManager();
    return g_manager;
}

// The global is cleared before the release, so sharedManager can no longer hand out the object
// being given up.
void CCTextrueSetManager::purgeManager() {
    if (!g_manager) return;
    CCTextrueSetManager* manager = g_manager;
    g_manager = nullptr;
    manager->release();
}

// Assigning through the map lets a later atlas take over a frame name. An atlas keeps the place of
// its first appearance in m_atlasOrder, and stays there even when it loses its last frame, so the
// order list may name atlases that no entry uses.
void CCTextrueSetManager::SetTextrueSet(const std::string& frameName, const std::string& atlas) {
    m_textureSets[frameName] = atlas;
    bool known = false;
    for (const std::string& seen : m_atlasOrder) known = known || seen == atlas;
    if (!known) m_atlasOrder.push_back(atlas);
}

bool CCTextrueSetManager::AnalysisTextrueSet(const char* atlas, bool isFullPath) {
    if (!atlas || !*atlas) return false;
    const std::string path = isFullPath ? std::string(atlas) : eng::FileUtils::shared()->fullPathFromRelativePath(atlas);
    eng::Value root = eng::readPlist(path);
    const eng::Value& frames = root["frames"];
    // An empty frames dictionary passes this test: the call returns true, but neither the map nor
    // the atlas order changes.
    if (!frames.isDict()) {
        eng::log("texture sets: %s is not an atlas (no frames dictionary)", path.c_str());
        return false;
    }
    // The full path becomes the stored value, and GetTextrueList and RemoveTextrueSet compare
    // whole strings, so they need this same path to find these entries.
    for (const auto& [frameName, frame] : frames.asDict()) SetTextrueSet(frameName, path);
    return true;
}

// Adds to the entries already present. True means only that the list was read: an atlas that fails
// analysis is logged and the rest still follow.
bool CCTextrueSetManager::ImportTexturePListConfig() {
    CCFileData file(kListFile.c_str(), "rt");
    if (!file.getBuffer()) return false;
    const char* at = reinterpret_cast<const char*>(file.getBuffer());
    const char* end = at + file.getSize();
    // The scan is bounded by the size, so a last line without a line break counts too. Runs of CR
    // and LF are skipped together: "a\r\n\r\nb" yields "a" and "b".
    while (at < end) {
        const char* stop = at;
        while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
        if (stop > at) AnalysisTextrueSet(std::string(at, stop).c_str(), false);
        at = stop;
        while (at < end && (*at == '\r' || *at == '\n')) ++at;
    }
    return true;
}

// The result points into the map's own string, so it must not be kept across a Clear or a change
// to that entry.
const char* CCTextrueSetManager::GetTextrueSet(const char* frameName) const {
    if (!frameName) return nullptr;
    auto found = m_textureSets.find(frameName);
    return found == m_textureSets.end() ? nullptr : found->second.c_str();
}

void CCTextrueSetManager::GetTextrueList(const char* atlas, std::vector<std::string>* names) const {
    if (!names) return;
    names->clear();
    if (!atlas) return;
    for (const auto& [frameName, holder] : m_textureSets) {
        if (holder == atlas) names->push_back(frameName);
    }
}

// Other frames of the atlas stay mapped. m_atlasOrder is left alone, since the export skips
// atlases without entries.
void CCTextrueSetManager::RemoveTextrueSet(const char* atlas) {
    if (!atlas) return;
    for (auto it = m_textureSets.begin(); it != m_textureSets.end(); ++it) {
        if (it->second == atlas) {
            m_textureSets.erase(it);
            return;
        }
    }
}

void CCTextrueSetManager::Clear() {
    m_textureSets.clear();
    m_atlasOrder.clear();
}

bool CCTextrueSetManager::ExportTexturePListConfig(const char* directory) const {
    // Atlases that still hold a frame; m_atlasOrder alone may also name ones overtaken or removed
    // since.
    std::set<std::string> inUse;
    for (const auto& [frameName, atlas] : m_textureSets) inUse.insert(atlas);
    const std::string path = outputPath(directory, kListFile);
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    const std::string part = path + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) {
        eng::log("texture sets: cannot write %s", path.c_str());
        return false;
    }
    std::set<std::string> written;
    bool ok = true;
    for (const std::string& atlas : m_atlasOrder) {
        if (!inUse.count(atlas)) continue;
        const std::string name = cc::fileBaseName(atlas);
        // Two paths with the same base name give one line, at the place of the first. A failed
        // write keeps ok false through later successes.
        if (written.insert(name).second) ok = std::fprintf(out, "%s\n", name.c_str()) >= 0 && ok;
    }
    // fclose comes first in the test so the file is closed even after an error; buffered data may
    // fail to reach the disk only here.
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(part.c_str(), path.c_str()) != 0) {
        unlink(part.c_str());
        eng::log("texture sets: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool CCTextrueSetManager::WriteTextrueSet(const char* directory) const {
    // Returning false from any step makes WriteXmlFile discard the temporary file.
    return cc::WriteXmlFile(outputPath(directory, kSetFile), "texture sets", [this](cc::XmlFileWriter& out) {
        if (!out.start("TextureSet")) return false;
        for (const auto& [frameName, atlas] : m_textureSets) {
            if (!out.start("Set") || !out.attribute("TextureName", frameName) ||
                !out.attribute("PlistName", cc::fileBaseName(atlas)) || !out.end())
                return false;
        }
        return out.end();
    });
}

// parseFile feeds startElement, which adds to the current map without clearing it; entries made
// before a parse error remain. Values are the file's PlistName strings, not the full paths that
// AnalysisTextrueSet stores.
bool CCTextrueSetManager::PerloadTexturePListConfig() {
    eng::SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegate(this);
    if (!parser.parseFile(kSetFile)) {
        eng::log("texture sets: cannot read %s %s", kSetFile.c_str(), parser.error().c_str());
        return false;
    }
    return true;
}

void CCTextrueSetManager::startElement(void* ctx, const char* name, const char** atts) {
    (void)ctx;
    if (std::strcmp(name, "Set") != 0) return;
    const char* frameName = eng::findAttribute(atts, "TextureName");
    const char* atlas = eng::findAttribute(atts, "PlistName");
    // An element with a missing or empty attribute is skipped and does not fail the load.
    if (frameName && atlas && *frameName && *atlas) SetTextrueSet(frameName, atlas);
}

void CCTextrueSetManager::endElement(void* ctx, const char* name) {
    (void)ctx;
    (void)name;
}

void CCTextrueSetManager::textHandler(void* ctx, const char* s, int len) {
    (void)ctx;
    (void)s;
    (void)len;
}
