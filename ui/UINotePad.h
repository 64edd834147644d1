// CUINotePad: a scrolling log of rich-text notes (a note layer) with a scroll indicator.
// The pad remembers the texts of its notes, so that it shows the same notes again, in the
// same order, after its resources were freed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "ui/UINode.h"

class CCNoteLayer;
class CCSideBar;

class CUINotePad : public CUINode {
public:
    static CUINotePad* create();
    ~CUINotePad() override;

    int GetType() const override { return UINodeType_NotePad; }
    void CreateNode() override;
    void InitNode() override;
    void UpdateUISize() override;
    void FreeRes() override;
    void ReCreateRes() override;
    bool RegisterTouch() override;
    bool UnregisterTouch() override;
    void CopyNodeData(CUIBaseData* data) const override;
    void onEnter() override;
    void onExit() override;

    // UTF-8 rich text (colour tags and line breaks).
    void AddNewNote(const std::string& utf8);
    int GetNoteNum() const { return static_cast<int>(m_vNotes.size()); }
    // "" outside 0 .. count - 1.
    std::string GetNote(int index) const;
    void ClearAllNotes();

    void SetFontName(const std::string& name);
    std::string GetFontName() const;
    void SetFontSize(float size);
    float GetFontSize() const;
    void SetNoteOffset(float offset);
    float GetNoteOffset() const;
    void SetPushAlignment(int alignment);
    int GetPushAlignment() const;
    void SetTextAlignment(int alignment);
    int GetTextAlignment() const;
    void SetDefaultLineWidth(float width);
    float GetDefaultLineWidth() const;
    void SetDefaultTextColor(eng::Color3B color);
    eng::Color3B GetDefaultTextColor() const;
    void SetDefaultShadowColor(eng::Color3B color);
    eng::Color3B GetDefaultShadowColor() const;
    void SetDefaultLineColor(eng::Color3B color);
    eng::Color3B GetDefaultLineColor() const;
    void SetItemDockType(int type);
    int GetItemDockType() const;
    // Both ignore null and "".
    void SetSideBarFile(const char* name);
    void SetSideBarBaseFile(const char* name);

    CCNoteLayer* GetNoteLayer() const { return m_pLayer; }
    CCSideBar* GetSideBar() const { return m_pSideBar; }

private:
    CCNoteLayer* m_pLayer = nullptr;  // retained, and the visual child
    CCSideBar* m_pSideBar = nullptr;  // a child
    std::string m_strSideBarFile;
    std::string m_strSideBarBaseFile;
    float m_fSideBarWidth = 10;
    std::vector<std::string> m_vNotes;
};
