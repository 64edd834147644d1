// CCNoteLayer: the scrolling log of rich-text notes inside a note pad. Each note is cut by
// the rich-text parser into lines of the layer's width; every line is a pixel label in a
// container that is pushed up, centred or down, scrolled by touch with inertia between
// bounds that depend on the push alignment, and clipped to the layer's rectangle. A side
// bar handed to the layer follows the scroll.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "ui/MultiStringParser.h"
#include "ui/UIDefines.h"

namespace eng {
class Label;
}

class CCSideBar;

class CCNoteLayer : public eng::Layer {
public:
    static CCNoteLayer* create(eng::Size size);
    ~CCNoteLayer() override;

    void setSelfSize(eng::Size size);
    // Parses the text with the layer's font, size and defaults at its width (both times the
    // content scale factor) and adds every line as a note of its own.
    void addNote(const std::string& utf8);
    // Places a label under the notes so far; the container returns to its push position.
    void addNewNote(eng::Label* label);
    void clearAllNotes();
    int getNoteCount() const;
    // Places every label again (after a change of offset, alignment or size).
    void updateAllItemPos();
    // Shows the scroll position on the side bar, when there is one.
    void updateSideBar();

    void setFontName(const std::string& name) { m_strFontName = name; }
    const std::string& getFontName() const { return m_strFontName; }
    void setFontSize(float size) { m_fFontSize = size; }
    float getFontSize() const { return m_fFontSize; }
    void setNoteOffset(float offset);
    float getNoteOffset() const { return m_fNoteOffset; }
    void setPushAlignment(int alignment);
    int getPushAlignment() const { return m_nPushAlignment; }
    void setTextAlignment(int alignment);
    int getTextAlignment() const { return m_nTextAlignment; }
    void setItemDockType(int type) { m_nItemDockType = type; }
    int getItemDockType() const { return m_nItemDockType; }
    // The parser's defaults for the notes (line widths and the three default colours).
    sRichTextDefaults& textDefaults() { return m_textDefaults; }
    const sRichTextDefaults& textDefaults() const { return m_textDefaults; }

    // The side bar that follows the scroll (retained; null for none).
    void setSideBar(CCSideBar* sideBar);
    CCSideBar* getSideBar() const { return m_pSideBar; }

    // Left 0, Center (W - w) / 2, Right W - w.
    float getTextAlignmentX(const eng::Label* label) const;
    // The container's y at rest: Up total, Center (H + total) / 2, Down H.
    float getPushAlignmentY() const;
    // The container's highest and lowest y while scrolling.
    float getCeilY() const;
    float getBottomY() const;
    // One frame of inertia: the speed drops by s_fListMoveDecelerate per second and the
    // container stops at a bound.
    void updateSelfPos(float dt);

    eng::Node* container() const { return m_pContainer; }
    float totalHeight() const { return m_fTotalHeight; }
    float scrollSpeed() const { return m_fScrollSpeed; }
    bool isScrolling() const { return m_bScrolling; }

    // Touches: a targeted, swallowing handler at the widgets' priority.
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch& touch) override;
    void touchMoved(eng::Touch& touch) override;
    void touchEnded(eng::Touch& touch) override;
    void touchCancelled(eng::Touch& touch) override;

    void update(float dt) override { updateSelfPos(dt); }
    void visit(eng::DrawContext& context) override;
    void onExit() override;

private:
    CCNoteLayer() = default;
    void placeLabel(eng::Label* label);
    void startInertia();
    void stopInertia();

    eng::Node* m_pContainer = nullptr;  // child
    CCSideBar* m_pSideBar = nullptr;    // retained
    float m_fTotalHeight = 0;
    std::string m_strFontName = "Arial";
    float m_fFontSize = 30;
    float m_fNoteOffset = 0;
    int m_nPushAlignment = PushAlignment_Down;
    int m_nTextAlignment = TextAlignment_Center;
    int m_nItemDockType = 1;
    sRichTextDefaults m_textDefaults;
    float m_fScrollSpeed = 0;
    float m_fScrollDirection = 1;
    bool m_bScrolling = false;
};
