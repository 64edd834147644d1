// The parsed definition of one interface: its name (the file's base name), the design
// size it was made for, its root nodes in order and every node's data by data tag.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "ui/UIData.h"

class CUIInterfaceData : public eng::Object {
public:
    explicit CUIInterfaceData(std::string name = {}) : m_strName(std::move(name)) {}

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    eng::Size GetPlatformSize() const { return m_platformSize; }
    void SetPlatformSize(eng::Size size) { m_platformSize = size; }

    // Stores the data under its tag (retained); a parent tag of -1 makes it a root.
    void AddUIData(CUIBaseData* data, int parentTag);
    CUIBaseData* GetUIDataByTag(int tag) const;
    // Drops the data from the table and from the roots.
    void RemoveUIDataByTag(int tag);
    // Drops every node.
    void Clear();

    const std::vector<int>& GetRootTags() const { return m_vRootTags; }
    std::size_t GetUIDataNum() const { return m_mapData.size(); }
    const std::map<int, CUIBaseData*>& GetAllUIData() const { return m_mapData.items(); }

private:
    std::string m_strName;
    eng::Size m_platformSize;
    std::vector<int> m_vRootTags;
    eng::RefMap<int, CUIBaseData> m_mapData;
};
