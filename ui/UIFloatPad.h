// CUIFloatPad: a ticker of rich-text notes crossing the node (a float layer); a left or
// right swipe on it calls the script functions bound to "OnLeft" and "OnRight".
#pragma once

#include <string>

#include "ui/FloatLayer.h"
#include "ui/UITextPad.h"

class CUIFloatPad : public CUITextPad<CCFloatLayer> {
public:
    static CUIFloatPad* create();

    int GetType() const override { return UINodeType_FloatPad; }
    void InitNode() override;
    void UpdateUISize() override;
    void FreeRes() override;
    void SetScriptFunction(const std::string& event, const std::string& function) override;
    void CopyNodeData(CUIBaseData* data) const override;

    // UTF-8 rich text; false while lines of an earlier note are still to show.
    bool AddNewNote(const std::string& utf8) { return m_pLayer->addNote(utf8); }
    bool IsAbleToAddNewNote() const { return m_pLayer->isAbleToAddNewNote(); }
    int GetNoteNum() const { return m_pLayer->getNoteCount(); }
    void ClearAllNotes() { m_pLayer->clearAllNotes(); }
    void SetFloatSpeed(float speed) { m_pLayer->setFloatSpeed(speed); }
    float GetFloatSpeed() const { return m_pLayer->getFloatSpeed(); }
    void SetNoteInterval(float seconds) { m_pLayer->setNoteInterval(seconds); }
    float GetNoteInterval() const { return m_pLayer->getNoteInterval(); }

    CCFloatLayer* GetFloatLayer() const { return m_pLayer; }
};
