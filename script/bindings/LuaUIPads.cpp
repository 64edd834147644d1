// The methods of the note pad and float pad script classes (CLuaUI_NotePad,
// CLuaUI_FloatPad).
#include <string>

#include "script/UIScriptClasses.h"
#include "script/bindings/LuaUIClasses.h"

namespace {

namespace note_pad {

// The pad receives UTF-8, whatever encoding the script text had.
void AddNewNote(CUINotePad* node, const char* text) { node->AddNewNote(cc::UIScriptTextToUtf8(text)); }
void ClearAllNotes(CUINotePad* node) { node->ClearAllNotes(); }

// The text becomes the only note.
void SetText(CUINotePad* node, const char* text) {
    // The clear has to come first. After the add it would remove the new text as well, and without
    // it the text would join the notes already there.
    node->ClearAllNotes();
    node->AddNewNote(cc::UIScriptTextToUtf8(text));
}

// Index 0 is the note that SetText leaves. On a pad with several notes the others are reached
// through GetNote, and an empty pad gives "".
std::string GetText(CUINotePad* node) { return node->GetNote(0); }
void SetFont(CUINotePad* node, const char* font) { node->SetFontName(font); }
// The font name is treated as UTF-8 in the widget and converted for the script.
std::string GetFont(CUINotePad* node) { return cc::UIScriptTextFromUtf8(node->GetFontName()); }
void SetFontSize(CUINotePad* node, float size) { node->SetFontSize(size); }
float GetFontSize(CUINotePad* node) { return node->GetFontSize(); }
void SetNoteOffset(CUINotePad* node, float offset) { node->SetNoteOffset(offset); }
float GetNoteOffset(CUINotePad* node) { return node->GetNoteOffset(); }
// The bound for GetNote: with 3 notes the valid indices are 0, 1 and 2, not 1 to 3 as in a Lua
// array.
int GetNoteNum(CUINotePad* node) { return node->GetNoteNum(); }
// "" outside 0 .. count - 1.
std::string GetNote(CUINotePad* node, int index) { return node->GetNote(index); }

// The font pair is called SetFont and GetFont here, but SetFontName and GetFontName on the float
// pad, so a script written for one pad does not fit the other unchanged.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("AddNewNote", AddNewNote),       UI_NODE_METHOD("ClearAllNotes", ClearAllNotes),
    UI_NODE_METHOD("SetText", SetText),             UI_NODE_METHOD("GetText", GetText),
    UI_NODE_METHOD("SetFont", SetFont),             UI_NODE_METHOD("GetFont", GetFont),
    UI_NODE_METHOD("SetFontSize", SetFontSize),     UI_NODE_METHOD("GetFontSize", GetFontSize),
    UI_NODE_METHOD("SetNoteOffset", SetNoteOffset), UI_NODE_METHOD("GetNoteOffset", GetNoteOffset),
    UI_NODE_METHOD("GetNoteNum", GetNoteNum),       UI_NODE_METHOD("GetNote", GetNote),
};

}  // namespace note_pad

namespace float_pad {

// Converts like the note pad. This table has no function that reads a note back, so a script that
// needs the text later must keep it itself.
void AddNewNote(CUIFloatPad* node, const char* text) { node->AddNewNote(cc::UIScriptTextToUtf8(text)); }
void ClearAllNotes(CUIFloatPad* node) { node->ClearAllNotes(); }
void SetFontName(CUIFloatPad* node, const char* font) { node->SetFontName(font); }
std::string GetFontName(CUIFloatPad* node) { return cc::UIScriptTextFromUtf8(node->GetFontName()); }
void SetFontSize(CUIFloatPad* node, float size) { node->SetFontSize(size); }
float GetFontSize(CUIFloatPad* node) { return node->GetFontSize(); }
void SetNoteOffset(CUIFloatPad* node, float offset) { node->SetNoteOffset(offset); }
float GetNoteOffset(CUIFloatPad* node) { return node->GetNoteOffset(); }
void SetFloatSpeed(CUIFloatPad* node, float speed) { node->SetFloatSpeed(speed); }
float GetFloatSpeed(CUIFloatPad* node) { return node->GetFloatSpeed(); }
void SetNoteInterval(CUIFloatPad* node, float seconds) { node->SetNoteInterval(seconds); }
float GetNoteInterval(CUIFloatPad* node) { return node->GetNoteInterval(); }
// Gives a number only. It is no bound for an index here, because the float pad offers no access by
// index.
int GetNoteNum(CUIFloatPad* node) { return node->GetNoteNum(); }
// AddNewNote does not ask this before it forwards the text, so a script that wants to know whether
// the pad takes another note has to call this first.
bool IsAbleToAddNewNote(CUIFloatPad* node) { return node->IsAbleToAddNewNote(); }

// Both pads use the same function names and the same table name. The enclosing namespaces keep
// them apart, and the unqualified names in this list resolve to the float pad's versions.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("AddNewNote", AddNewNote),
    UI_NODE_METHOD("ClearAllNotes", ClearAllNotes),
    UI_NODE_METHOD("SetFontName", SetFontName),
    UI_NODE_METHOD("GetFontName", GetFontName),
    UI_NODE_METHOD("SetFontSize", SetFontSize),
    UI_NODE_METHOD("GetFontSize", GetFontSize),
    UI_NODE_METHOD("SetNoteOffset", SetNoteOffset),
    UI_NODE_METHOD("GetNoteOffset", GetNoteOffset),
    UI_NODE_METHOD("SetFloatSpeed", SetFloatSpeed),
    UI_NODE_METHOD("GetFloatSpeed", GetFloatSpeed),
    UI_NODE_METHOD("SetNoteInterval", SetNoteInterval),
    UI_NODE_METHOD("GetNoteInterval", GetNoteInterval),
    UI_NODE_METHOD("GetNoteNum", GetNoteNum),
    UI_NODE_METHOD("IsAbleToAddNewNote", IsAbleToAddNewNote),
};

}  // namespace float_pad

// The unnamed namespace gives each source file its own copy, so the same template can stand in
// several binding files without a clash.
template <class T>
constexpr const char* scriptName = eng::script::ScriptClass<T>::name;

}  // namespace

// The table must be the one whose functions take this widget type, hence the qualified name: both
// tables are called kFunctions.
const eng::script::BindingClass CLuaUI_NotePad::Functions{scriptName<CUINotePad>, "CLuaUI_NotePad",
                                                          note_pad::kFunctions};
const eng::script::BindingClass CLuaUI_FloatPad::Functions{scriptName<CUIFloatPad>, "CLuaUI_FloatPad",
                                                           float_pad::kFunctions};
