/*
 * Keeps named groups of text key/value pairs in memory, each backed by one file in the writable
 * directory. Init sets the account and server ids, OpenGroup loads a group on first use and makes
 * it current, and the getters and setters then work on that current group. Edits stay in memory
 * until SaveDocument writes the group out. File names are hashes of the ids and group name, so
 * Init has to precede OpenGroup. Each file line holds a key, a tab and a value.
 */
#include "player/UserDocument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/Method.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace {

CUserDocument* g_document = nullptr;

// Tab, CR and LF would end a key or an entry early; they become spaces.
std::string flattened(const char* text) {
    // The text must not be null; SetValueForKey checks that before calling.
    std::string out(text);
    for (char& c : out) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the disk only at close, so a failed close counts as a failed write.
    // The file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

CUserDocument* CUserDocument::Shared() {
    if (!g_document) g_document = new CUserDocument();
    return g_document;
}

// Edits not yet saved are lost with the object, and pointers handed out by it dangle.
void CUserDocument::Purge() {
    delete g_document;
    g_document = nullptr;
}

// Loaded groups belong to the previous ids, so they are dropped, unsaved edits included. The files
// stay, and a group must be opened again before values can be read or set.
void CUserDocument::Init(long long accountId, int serverId) {
    m_groups.clear();
    m_currentGroup.clear();
    m_accountId = accountId;
    m_serverId = serverId;
}

void CUserDocument::OpenGroup(const char* group, bool withAccount, bool withServer) {
    if (!group) return;
    // A group already in memory is not read again, which preserves its unsaved edits; the two
    // flags then have no effect.
    if (m_groups.find(group) == m_groups.end()) LoadDocument(group, withAccount, withServer);
    m_currentGroup = group;
}

// Loading does not make the group current. Called directly on a loaded group, it replaces the
// values in memory with those of the file.
void CUserDocument::LoadDocument(const char* group, bool withAccount, bool withServer) {
    if (!group) return;
    InitDataWithFile(DocumentFileName(m_accountId, m_serverId, group, withAccount, withServer).c_str(), group);
}

void CUserDocument::InitDataWithFile(const char* fileName, const char* group) {
    if (!fileName || !group) return;
    // The entry is created before the file is tried, so a group without a file can still be
    // opened, filled and saved under this name.
    DocumentData& data = m_groups[group];
    data.values.clear();
    data.fileName = fileName;
    std::ifstream in(DocumentPath(data.fileName), std::ios::binary);
    if (!in) return;  // a missing file is an empty group
    std::ostringstream text;
    text << in.rdbuf();
    ParseDocument(text.str(), &data.values);
}

// The text goes to a temporary file that is then renamed over the real one, so a failed write
// leaves the previous document intact. Returns false when no group is current.
bool CUserDocument::SaveDocument() {
    const DocumentData* data = CurrentGroup();
    if (!data) return false;
    const std::string path = DocumentPath(data->fileName);
    const std::string temporary = path + ".tmp";
    if (!writeWhole(temporary, FormatDocument(data->values)) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        eng::log("CUserDocument: cannot write %s (group %s): %s", path.c_str(), m_currentGroup.c_str(),
                 std::strerror(errno));
        // Removed after the log call, because this may change the errno that the message reports.
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Only memory is emptied; the file keeps its entries until SaveDocument runs.
void CUserDocument::ClearGroupDocument() {
    if (DocumentData* data = CurrentGroup()) data->values.clear();
}

// Null means no current group, a null key or no such entry. The pointer leads into the group's map
// and holds only until that entry is removed or the map cleared.
const std::string* CUserDocument::FindValue(const char* key) const {
    const DocumentData* data = CurrentGroup();
    if (!data || !key) return nullptr;
    auto it = data->values.find(key);
    return it == data->values.end() ? nullptr : &it->second;
}

// A stored empty text is returned as it is; the default serves only for an absent key, and a null
// default becomes "".
std::string CUserDocument::GetStringForKey(const char* key, const char* defaultValue) const {
    const std::string* value = FindValue(key);
    if (value) return *value;
    return defaultValue ? defaultValue : "";
}

// The default covers a missing key, not text that fails to convert: whatever is stored goes
// through CValueCast.
int CUserDocument::GetIntegerForKey(const char* key, int defaultValue) const {
    const std::string* value = FindValue(key);
    return value ? CValueCast::strToInt(*value) : defaultValue;
}

long long CUserDocument::GetInt64ForKey(const char* key, long long defaultValue) const {
    const std::string* value = FindValue(key);
    return value ? CValueCast::strToInt64(*value) : defaultValue;
}

float CUserDocument::GetFloatForKey(const char* key, float defaultValue) const {
    const std::string* value = FindValue(key);
    return value ? CValueCast::strToFloat(*value) : defaultValue;
}

double CUserDocument::GetDoubleForKey(const char* key, double defaultValue) const {
    const std::string* value = FindValue(key);
    return value ? CValueCast::strToDouble(*value) : defaultValue;
}

// Booleans are stored as numbers: "0" reads as false, "1" or "2" as true.
bool CUserDocument::GetBoolForKey(const char* key, bool defaultValue) const {
    const std::string* value = FindValue(key);
    return value ? CValueCast::strToInt(*value) != 0 : defaultValue;
}

// Without a current group, or with a null argument, the call does nothing. An existing key is
// overwritten.
void CUserDocument::SetValueForKey(const char* key, const char* value) {
    DocumentData* data = CurrentGroup();
    if (!data || !key || !value) return;
    data->values[flattened(key)] = flattened(value);
}

void CUserDocument::RemoveValueForKey(const char* key) {
    DocumentData* data = CurrentGroup();
    if (data && key) data->values.erase(key);
}

const std::map<std::string, std::string>* CUserDocument::GetValueMap() const {
    const DocumentData* data = CurrentGroup();
    return data ? &data->values : nullptr;
}

// Looks among the loaded groups, current or not, and never loads one; null means it has not been
// opened.
const DocumentData* CUserDocument::GetDocumentData(const char* group) const {
    if (!group) return nullptr;
    auto it = m_groups.find(group);
    return it == m_groups.end() ? nullptr : &it->second;
}

// Null while no group is open, which is the state after Init. The methods working on the current
// group rely on this check.
DocumentData* CUserDocument::CurrentGroup() {
    auto it = m_groups.find(m_currentGroup);
    return m_currentGroup.empty() || it == m_groups.end() ? nullptr : &it->second;
}

const DocumentData* CUserDocument::CurrentGroup() const {
    auto it = m_groups.find(m_currentGroup);
    return m_currentGroup.empty() || it == m_groups.end() ? nullptr : &it->second;
}

std::string CUserDocument::DocumentFileName(long long accountId, int serverId, const char* group,
                                            bool withAccount, bool withServer) {
    // Account 42, server 3 and group "mail" give "42 3 mail", which is then hashed. With both
    // flags off the key is just "mail", so all accounts and servers share that file.
    std::string key;
    if (withAccount) key += std::to_string(accountId) + " ";
    if (withServer) key += std::to_string(serverId) + " ";
    if (group) key += group;
    return CMethod::sharedImpl()->GetBufferMD5(key.data(), static_cast<unsigned>(key.size()));
}

std::string CUserDocument::DocumentPath(const std::string& fileName) {
    return eng::FileUtils::shared()->writablePath() + fileName;
}

// Splits at the first tab, so further tabs stay in the value; a line without one is a key with an
// empty value. For "a\t1\nb\n" the first line ends at 3 and gives a = "1", the next runs from 4 to
// 5 and gives b = "", and start becomes 6, the size. As emplace does not overwrite, the first of
// two equal keys wins.
void CUserDocument::ParseDocument(const std::string& text, std::map<std::string, std::string>* values) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            values->emplace(line, std::string());
        } else {
            values->emplace(line.substr(0, tab), line.substr(tab + 1));
        }
    }
}

// Relies on keys and values having no line breaks and keys no tabs, which flattened ensures on
// setting. The map's order makes equal contents give identical text.
std::string CUserDocument::FormatDocument(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += key;
        text += '\t';
        text += value;
        text += '\n';
    }
    return text;
}
