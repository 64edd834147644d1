// The process-wide cache of parsed UI definitions, by the definition file's base name
// (no directory, no extension). The same parsed definition feeds every interface and
// list item built from that file.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefVector.h"
#include "ui/UIInterfaceData.h"

class CUIDataCache {
public:
    static CUIDataCache* sharedDataCache();
    static void purgeDataCache();

    // The cached definition of the file's base name; otherwise a new entry under that
    // name filled from the file (empty when the file cannot be read or parsed).
    CUIInterfaceData* ReadUIInterfaceData(const std::string& path);
    CUIInterfaceData* GetUIInterfaceData(const std::string& name) const;
    // Reads the file afresh: the new data replaces the cached one of its name; null, the
    // cached one kept, when the file cannot be read or parsed.
    CUIInterfaceData* ReloadUIInterfaceData(const std::string& path);
    // The file each definition read from a file came from, by name (the last one read).
    const std::map<std::string, std::string>& GetDefinitionFiles() const { return m_mapFiles; }
    // The existing entry of that name, or a new empty one.
    CUIInterfaceData* CreateUIInterfaceData(const std::string& name);
    void RemoveAllData();

    // New data of the node type with a fresh data tag (autoreleased), or null.
    CUIBaseData* CreateUIDataByType(int type);
    int ApplyUITag() { return CUIBaseData::ApplyTag(); }
    bool WriteUIInterfaceData(const CUIInterfaceData* data, const std::string& path);

private:
    CUIDataCache() = default;

    eng::RefMap<std::string, CUIInterfaceData> m_mapData;
    std::map<std::string, std::string> m_mapFiles;
};

namespace cc {
// "ui/Login.xml" -> "Login".
std::string UIFileBaseName(const std::string& path);
}  // namespace cc
