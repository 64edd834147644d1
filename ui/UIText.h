// CUIText: the text widget. A text field placed in the node's box by a text dock type, with
// an outline or a drop shadow, read-only by default. An editable text handles touches
// itself: a press inside clears the place holder, a release inside opens the keyboard and a
// touch elsewhere closes it.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "ui/UITouchNode.h"

class UITextFieldTTF;

class CUIText : public CUITouchNode {
public:
    static CUIText* create();

    int GetType() const override { return UINodeType_Text; }
    void CreateNode() override;
    void InitNode() override;
    void UpdateUISize() override;
    bool IsRespond() const override { return !m_bReadOnly; }
    bool IsCanTounch() const override { return !m_bReadOnly && CUINode::IsCanTounch(); }
    // Opens the keyboard for the field / closes it.
    void OnActivate() override;
    void LastFocus() override;
    void CopyNodeData(CUIBaseData* data) const override;
    void setColor(eng::Color3B color) override;
    void setOpacity(uint8_t opacity) override;

    // UTF-8 texts.
    virtual void SetText(const std::string& utf8);
    std::string GetText() const;
    void SetPlaceHolder(const std::string& utf8);
    std::string GetPlaceHolder() const;
    // Re-renders only when the name or the size (within 0.00001) changes.
    void SetFont(const std::string& name, float size);
    std::string GetFont() const;
    float GetFontSize() const;
    void SetTextDockType(int type);
    int GetTextDockType() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetInputCountLimit(int count);
    void SetIMEKeyBoardType(int type);
    void SetBlinkLabelColor(eng::Color3B color);
    // Wrapping at the multi-line width while on.
    void SetMultiLineEnable(bool on);
    void SetMultiTextWidth(float width);
    void SetInputMask(bool masked);
    // False when the text has no label.
    bool GetColor(eng::Color3B& color) const;

    UITextFieldTTF* GetTextField() const { return m_pField; }

    bool touchBegan(eng::Touch& touch) override;
    void touchEnded(eng::Touch& touch) override;

private:
    void ApplyWrapping();

    UITextFieldTTF* m_pField = nullptr;  // the visual child
    bool m_bReadOnly = true;
    bool m_bMultiLine = false;
    float m_fMultiTextWidth = 0;
    // The text while there is no field yet.
    std::string m_strText;
};
