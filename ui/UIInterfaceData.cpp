/*
 * Keeps a table of node data by tag beside an ordered list of root tags, from which a builder can
 * start.
 */
#include "ui/UIInterfaceData.h"

#include <algorithm>

void CUIInterfaceData::AddUIData(CUIBaseData* data, int parentTag) {
    if (!data) return;
    // Asked before the insert, so that adding a root again does not list its tag twice.
    const bool known = m_mapData.at(data->m_nTag) != nullptr;
    m_mapData.insert(data->m_nTag, data);
    if (parentTag == -1 && !known) m_vRootTags.push_back(data->m_nTag);
}

CUIBaseData* CUIInterfaceData::GetUIDataByTag(int tag) const { return m_mapData.at(tag); }

void CUIInterfaceData::RemoveUIDataByTag(int tag) {
    m_mapData.erase(tag);
    m_vRootTags.erase(std::remove(m_vRootTags.begin(), m_vRootTags.end(), tag), m_vRootTags.end());
}

void CUIInterfaceData::Clear() {
    m_mapData.clear();
    m_vRootTags.clear();
}
