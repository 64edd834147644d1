// CCFloatLayer: the ticker inside a float pad. A note is cut by the rich-text parser into
// lines (up to 1024 points wide); the lines cross the layer from its right edge to its
// left at the float speed, one after another, in two labels used in turn: a line starts
// once the one before it has wholly come in and the note interval has passed. A left or
// right swipe on the layer calls its "OnLeft" or "OnRight" script function.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "ui/MultiStringParser.h"

namespace eng {
class Label;
}

class CCFloatLayer : public eng::Layer {
public:
    static constexpr float kDefaultFloatSpeed = 20;  // points per second
    // A swipe at least this long (points) calls a script function.
    static constexpr float kSwipeDistance = 30;

    static CCFloatLayer* create(eng::Size size);

    void setSelfSize(eng::Size size);
    // Cuts the text into lines and starts showing them; false (nothing added) while lines
    // of an earlier note are still to show.
    bool addNote(const std::string& utf8);
    // No line waiting and neither label showing one.
    bool isAbleToAddNewNote() const;
    // Stops both labels, empties them and puts them back at their start point.
    void clearAllNotes();
    // Lines waiting or showing.
    int getNoteCount() const;
    // Empties the labels whose line has left the layer.
    void cleanUsedNotes();

    void setFontName(const std::string& name) { m_strFontName = name; }
    const std::string& getFontName() const { return m_strFontName; }
    void setFontSize(float size) { m_fFontSize = size; }
    float getFontSize() const { return m_fFontSize; }
    // Moves the lines up from the layer's middle.
    void setNoteOffset(float offset) { m_fNoteOffset = offset; }
    float getNoteOffset() const { return m_fNoteOffset; }
    // Points per second; a value below 0.00001 is replaced by the default.
    void setFloatSpeed(float speed);
    float getFloatSpeed() const { return m_fFloatSpeed; }
    // Seconds between a line having come in and the next one starting.
    void setNoteInterval(float seconds) { m_fNoteInterval = seconds; }
    float getNoteInterval() const { return m_fNoteInterval; }
    sRichTextDefaults& textDefaults() { return m_textDefaults; }
    const sRichTextDefaults& textDefaults() const { return m_textDefaults; }

    void setScriptFunctionOnLeft(const std::string& function) { m_strOnLeft = function; }
    void setScriptFunctionOnRight(const std::string& function) { m_strOnRight = function; }
    const std::string& getScriptFunctionOnLeft() const { return m_strOnLeft; }
    const std::string& getScriptFunctionOnRight() const { return m_strOnRight; }
    // Run the script functions (when set).
    void onLeft();
    void onRight();

    eng::Label* label(int index) const { return m_slots[index].label; }
    bool isShowing(int index) const { return m_slots[index].showing; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch& touch) override;
    void touchEnded(eng::Touch& touch) override;

    // Moves the lines; runs while a line is waiting or showing.
    void update(float dt) override;
    void visit(eng::DrawContext& context) override;

private:
    struct sLine {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
    };
    struct sSlot {
        eng::Label* label = nullptr;  // child
        bool showing = false;
        bool cameIn = false;
    };

    CCFloatLayer() = default;
    // Puts the next waiting line into a free label at the start point; false when there
    // is no line or no free label.
    bool showNextLine();
    void resetSlot(sSlot& slot);
    eng::Vec2 startPoint(const eng::Label* label) const;

    sSlot m_slots[2];
    std::deque<sLine> m_lines;
    bool m_bWaiting = false;  // the interval before the next line runs
    float m_fWaitLeft = 0;
    bool m_bRunning = false;

    std::string m_strFontName = "Arial";
    float m_fFontSize = 30;
    float m_fNoteOffset = 0;
    float m_fFloatSpeed = kDefaultFloatSpeed;
    float m_fNoteInterval = 1;
    sRichTextDefaults m_textDefaults;
    std::string m_strOnLeft;
    std::string m_strOnRight;
};
