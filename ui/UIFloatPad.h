// CUIFloatPad: a ticker of rich-text notes crossing the node (a float layer); a left or
// right swipe on it calls the script functions bound to "OnLeft" and "OnRight".
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "ui/UINode.h"

class CCFloatLayer;

class CUIFloatPad : public CUINode {
public:
    static CUIFloatPad* create();
    ~CUIFloatPad() override;

    int GetType() const override { return UINodeType_FloatPad; }
    void CreateNode() override;
    void InitNode() override;
    void UpdateUISize() override;
    void FreeRes() override;
    bool RegisterTouch() override;
    bool UnregisterTouch() override;
    void SetScriptFunction(const std::string& event, const std::string& function) override;
    void CopyNodeData(CUIBaseData* data) const override;
    void onEnter() override;
    void onExit() override;

    // UTF-8 rich text; false while lines of an earlier note are still to show.
    bool AddNewNote(const std::string& utf8);
    bool IsAbleToAddNewNote() const;
    int GetNoteNum() const;
    void ClearAllNotes();
    void SetFontName(const std::string& name);
    std::string GetFontName() const;
    void SetFontSize(float size);
    float GetFontSize() const;
    void SetNoteOffset(float offset);
    float GetNoteOffset() const;
    void SetFloatSpeed(float speed);
    float GetFloatSpeed() const;
    void SetNoteInterval(float seconds);
    float GetNoteInterval() const;
    void SetDefaultLineWidth(float width);
    float GetDefaultLineWidth() const;
    void SetDefaultTextColor(eng::Color3B color);
    eng::Color3B GetDefaultTextColor() const;
    void SetDefaultShadowColor(eng::Color3B color);
    eng::Color3B GetDefaultShadowColor() const;
    void SetDefaultLineColor(eng::Color3B color);
    eng::Color3B GetDefaultLineColor() const;

    CCFloatLayer* GetFloatLayer() const { return m_pLayer; }

private:
    CCFloatLayer* m_pLayer = nullptr;  // retained, and the visual child
};
