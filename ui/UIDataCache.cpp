/*
 * Keeps parsed UI definitions in one object made on first use, keyed by file base name. A lookup
 * that misses adds an empty entry and has the shared serializer fill it in place, while a reload
 * fills a separate object and puts it in the map only on success. The map holds the count on each
 * entry, so callers get pointers they do not own.
 */
#include "ui/UIDataCache.h"

#include "res/FileName.h"
#include "ui/UIDataSerializer.h"

namespace {
CUIDataCache* g_dataCache = nullptr;
}

CUIDataCache* CUIDataCache::sharedDataCache() {
    if (!g_dataCache) g_dataCache = new CUIDataCache();
    return g_dataCache;
}

void CUIDataCache::purgeDataCache() {
    delete g_dataCache;
    g_dataCache = nullptr;
}

CUIInterfaceData* CUIDataCache::ReadUIInterfaceData(const std::string& path) {
    const std::string name = cc::UIFileBaseName(path);
    if (CUIInterfaceData* cached = GetUIInterfaceData(name)) return cached;
    // The entry is in the map before the read, and the read's result is not looked at: after a
    // failed read, later calls get the same empty entry without touching the file.
    CUIInterfaceData* data = CreateUIInterfaceData(name);
    CUIDataSerializerImpl::sharedDataSerializerImpl()->ReadData(data, path);
    m_mapFiles[name] = path;
    return data;
}

CUIInterfaceData* CUIDataCache::ReloadUIInterfaceData(const std::string& path) {
    const std::string name = cc::UIFileBaseName(path);
    auto* data = new CUIInterfaceData(name);
    if (!CUIDataSerializerImpl::sharedDataSerializerImpl()->ReadData(data, path)) {
        data->release();
        return nullptr;
    }
    m_mapData.insert(name, data);
    data->release();
    m_mapFiles[name] = path;
    return data;
}

CUIInterfaceData* CUIDataCache::GetUIInterfaceData(const std::string& name) const { return m_mapData.at(name); }

CUIInterfaceData* CUIDataCache::CreateUIInterfaceData(const std::string& name) {
    if (CUIInterfaceData* existing = GetUIInterfaceData(name)) return existing;
    auto* data = new CUIInterfaceData(name);
    m_mapData.insert(name, data);
    data->release();
    return data;
}

void CUIDataCache::RemoveAllData() {
    m_mapData.clear();
    m_mapFiles.clear();
}

CUIBaseData* CUIDataCache::CreateUIDataByType(int type) {
    CUIBaseData* data = cc::NewUIData(type);
    // A caller that keeps the object beyond the current autorelease pool must retain it.
    if (data) data->autorelease();
    return data;
}

bool CUIDataCache::WriteUIInterfaceData(const CUIInterfaceData* data, const std::string& path) {
    return CUIDataSerializerImpl::sharedDataSerializerImpl()->WriteData(data, path);
}

namespace cc {

std::string UIFileBaseName(const std::string& path) {
    std::string name = fileBaseName(path);
    // Only the last extension goes: "Login.hd.xml" gives "Login.hd".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace cc
