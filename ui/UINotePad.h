// CUINotePad: a scrolling log of rich-text notes (a note layer) with a scroll indicator.
// The pad remembers the texts of its notes, so that it shows the same notes again, in the
// same order, after its resources were freed.
#pragma once

#include <string>
#include <vector>

#include "ui/NoteLayer.h"
#include "ui/UITextPad.h"

class CCSideBar;

class CUINotePad : public CUITextPad<CCNoteLayer> {
public:
    static CUINotePad* create();

    int GetType() const override { return UINodeType_NotePad; }
    void CreateNode() override;
    void InitNode() override;
    void UpdateUISize() override;
    void FreeRes() override;
    void ReCreateRes() override;
    void CopyNodeData(CUIBaseData* data) const override;

    // UTF-8 rich text (colour tags and line breaks).
    void AddNewNote(const std::string& utf8);
    int GetNoteNum() const { return static_cast<int>(m_vNotes.size()); }
    // "" outside 0 .. count - 1.
    std::string GetNote(int index) const;
    void ClearAllNotes();

    void SetPushAlignment(int alignment) { m_pLayer->setPushAlignment(alignment); }
    int GetPushAlignment() const { return m_pLayer->getPushAlignment(); }
    void SetTextAlignment(int alignment) { m_pLayer->setTextAlignment(alignment); }
    int GetTextAlignment() const { return m_pLayer->getTextAlignment(); }
    void SetItemDockType(int type) { m_pLayer->setItemDockType(type); }
    int GetItemDockType() const { return m_pLayer->getItemDockType(); }
    // Both ignore null and "".
    void SetSideBarFile(const char* name);
    void SetSideBarBaseFile(const char* name);

    CCNoteLayer* GetNoteLayer() const { return m_pLayer; }
    CCSideBar* GetSideBar() const { return m_pSideBar; }

private:
    CCSideBar* m_pSideBar = nullptr;  // a child once the node is made
    std::string m_strSideBarFile;
    std::string m_strSideBarBaseFile;
    float m_fSideBarWidth = 10;
    std::vector<std::string> m_vNotes;
};
