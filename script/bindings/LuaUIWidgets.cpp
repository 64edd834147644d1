// The methods of the picture, button, text, list, effect and action-button script classes
// (CLuaUI_Texture ... CLuaUI_ActionBtn).
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "script/UIScriptClasses.h"
#include "script/bindings/LuaUIClasses.h"

namespace {

using eng::script::Out;

// Shared by the colour setters of the picture and the text. Each component keeps its low eight
// bits and so wraps: 256 gives 0, 300 gives 44 and -1 gives 255. A script that computes colours
// has to clamp them itself.
eng::Color3B colorOf(int r, int g, int b) {
    return {static_cast<uint8_t>(r & 0xFF), static_cast<uint8_t>(g & 0xFF), static_cast<uint8_t>(b & 0xFF)};
}

namespace texture {

// The spelling is the name scripts call, so it has to stay as it is here and in the table below.
const std::string& GetTextrueName(CUITexture* node) { return node->GetTextrueName(); }
void SetTextrueName(CUITexture* node, const char* name) { node->SetTextrue(name); }
// The last two numbers are a width and a height, not a second corner: 10, 20, 30, 40 covers x from
// 10 to 40 and y from 20 to 60.
void SetDrawRect(CUITexture* node, float x, float y, float w, float h) { node->SetDrawRect(eng::Rect(x, y, w, h)); }
// The number is forwarded without a range check, so which types exist is decided by the widget.
void SetProgressType(CUITexture* node, int type) { node->SetProgressType(type); }
// No clamping happens at this level; the value reaches the widget as the script gave it.
void SetProgress(CUITexture* node, float progress) { node->SetProgress(progress); }
float GetProgress(CUITexture* node) { return node->GetProgress(); }
void SetColor(CUITexture* node, int r, int g, int b) { node->setColor(colorOf(r, g, b)); }

// The left string of each pair is what a script calls, the right name is the function in this
// namespace. Both must change together only when the script name itself is meant to change.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("GetTextrueName", GetTextrueName), UI_NODE_METHOD("SetTextrueName", SetTextrueName),
    UI_NODE_METHOD("SetDrawRect", SetDrawRect),       UI_NODE_METHOD("SetProgressType", SetProgressType),
    UI_NODE_METHOD("SetProgress", SetProgress),       UI_NODE_METHOD("GetProgress", GetProgress),
    UI_NODE_METHOD("SetColor", SetColor),
};

}  // namespace texture

namespace button {

// Returns a reference to the string the widget gives out, so no copy is made at this step.
const std::string& GetNormalImageName(CUISpriteButton* node) { return node->GetNormalImageName(); }
void SetNormalImage(CUISpriteButton* node, const char* name) { node->SetNormalImage(name); }
// The script name differs in spelling from the widget's GetSelectImageName. Its setter is
// SetSelectImage, so a search for one spelling does not find both halves of the pair.
const std::string& GetSelelctImageName(CUISpriteButton* node) { return node->GetSelectImageName(); }
void SetSelectImage(CUISpriteButton* node, const char* name) { node->SetSelectImage(name); }
const std::string& GetDisableImageName(CUISpriteButton* node) { return node->GetDisableImageName(); }
void SetDisableImage(CUISpriteButton* node, const char* name) { node->SetDisableImage(name); }

// Getters end in ImageName and setters in Image, for each of the three button states.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("GetNormalImageName", GetNormalImageName),
    UI_NODE_METHOD("SetNormalImage", SetNormalImage),
    UI_NODE_METHOD("GetSelelctImageName", GetSelelctImageName),
    UI_NODE_METHOD("SetSelectImage", SetSelectImage),
    UI_NODE_METHOD("GetDisableImageName", GetDisableImageName),
    UI_NODE_METHOD("SetDisableImage", SetDisableImage),
};

}  // namespace button

namespace text {

// The widget holds UTF-8, so the text is converted for the script. This also holds for text that
// SetText was given as UTF-8: what comes back is then in the script encoding and not the bytes
// that went in.
std::string GetText(CUIText* node) { return cc::UIScriptTextFromUtf8(node->GetText()); }

// Argument 3 is read and not used; with argument 4 true the text is UTF-8 already.
void SetText(CUIText* node, const char* value, std::optional<bool> unused, std::optional<bool> isUtf8) {
    (void)unused;
    // Arguments are matched by position, the widget being the first, so the unused third one must
    // stay in the signature or the flag would move. With the flag absent or false the text is
    // converted; converting text that is UTF-8 already would garble its non-ASCII characters.
    node->SetText(isUtf8.value_or(false) ? std::string(value) : cc::UIScriptTextToUtf8(value));
}

// There is no UTF-8 flag as in SetText, so the placeholder must come in the script encoding.
void SetPlaceHolder(CUIText* node, const char* value) { node->SetPlaceHolder(cc::UIScriptTextToUtf8(value)); }
std::string GetFont(CUIText* node) { return node->GetFont(); }
// Name and size are set together. A script that wants to change the font alone has to know the
// size, because GetFont returns just the name.
void SetFont(CUIText* node, const char* font, float size) { node->SetFont(font, size); }
bool IsReadOnly(CUIText* node) { return node->IsReadOnly(); }
void SetReadOnly(CUIText* node, bool readOnly) { node->SetReadOnly(readOnly); }
// The same script name exists for the list, where it means the docking of the items; here it is
// the docking of the text.
int GetDockType(CUIText* node) { return node->GetTextDockType(); }
void SetDockType(CUIText* node, int type) { node->SetTextDockType(type); }

// Writes through Out because three values go back at once.
void GetColor(CUIText* node, Out& out) {
    eng::Color3B color;
    // When the widget reports no colour, nothing is pushed and the script receives no values,
    // which it can tell apart from black, 0, 0, 0.
    if (node->GetColor(color)) out.values(color.r, color.g, color.b);
}

void SetColor(CUIText* node, int r, int g, int b) { node->setColor(colorOf(r, g, b)); }
void SetMultiLineEnable(CUIText* node, bool on) { node->SetMultiLineEnable(on); }
void SetMultiTextWidth(CUIText* node, float width) { node->SetMultiTextWidth(width); }
// The count goes to the widget unchecked, so any special meaning of zero or a negative number is
// the widget's affair.
void SetInputCountLimit(CUIText* node, int count) { node->SetInputCountLimit(count); }
void SetIMEKeyBoardType(CUIText* node, int type) { node->SetIMEKeyBoardType(type); }
// Separate from SetColor: this one sets the colour of the blink label and leaves the call to
// setColor out.
void SetBlinkLabelColor(CUIText* node, int r, int g, int b) { node->SetBlinkLabelColor(colorOf(r, g, b)); }
void SetInputMask(CUIText* node, bool masked) { node->SetInputMask(masked); }

// Setters and getters do not pair up throughout: the placeholder, the input limit and the mask,
// for instance, can be set but not read back through this table.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("GetText", GetText),
    UI_NODE_METHOD("SetText", SetText),
    UI_NODE_METHOD("SetPlaceHolder", SetPlaceHolder),
    UI_NODE_METHOD("GetFont", GetFont),
    UI_NODE_METHOD("SetFont", SetFont),
    UI_NODE_METHOD("IsReadOnly", IsReadOnly),
    UI_NODE_METHOD("SetReadOnly", SetReadOnly),
    UI_NODE_METHOD("GetDockType", GetDockType),
    UI_NODE_METHOD("SetDockType", SetDockType),
    UI_NODE_METHOD("GetColor", GetColor),
    UI_NODE_METHOD("SetColor", SetColor),
    UI_NODE_METHOD("SetMultiLineEnable", SetMultiLineEnable),
    UI_NODE_METHOD("SetMultiTextWidth", SetMultiTextWidth),
    UI_NODE_METHOD("SetInputCountLimit", SetInputCountLimit),
    UI_NODE_METHOD("SetIMEKeyBoardType", SetIMEKeyBoardType),
    UI_NODE_METHOD("SetBlinkLabelColor", SetBlinkLabelColor),
    UI_NODE_METHOD("SetInputMask", SetInputMask),
};

}  // namespace text

namespace list {

float GetItemDist(CUIList* node) { return node->GetItemDist(); }
void SetItemDist(CUIList* node, float gap) { node->SetItemDist(gap); }
int GetListType(CUIList* node) { return node->GetListType(); }
void SetListType(CUIList* node, int type) { node->SetListType(type); }
// Forwards to the item docking of the list, although the script name matches the one of the text
// widget.
int GetDockType(CUIList* node) { return node->GetItemDockType(); }
void SetDockType(CUIList* node, int type) { node->SetItemDockType(type); }

// Nothing for a key other than "Distance" and "Speed".
std::optional<float> GetTurnPageThreShold(CUIList* node, const char* key) {
    // The start value reaches the script only if the widget reports success without writing to it.
    float value = 0;
    // An empty optional keeps an unknown key apart from a threshold that is really 0.
    if (!node->GetTurnPageThreshold(key, value)) return std::nullopt;
    return value;
}

// Takes the same keys as the getter above. The spelling with a capital S belongs to the script
// names of both.
void SetTurnPageThreShold(CUIList* node, const char* key, float value) { node->SetTurnPageThreshold(key, value); }
void SetGestureHorizontalEnable(CUIList* node, bool on) { node->SetGestureHorizontalEnable(on); }
// The new item is not returned; a script gets hold of it through GetListItem.
void AddListItemWithUIFile(CUIList* node, const char* file) { node->AddListItemWithUIFile(file); }
// The bound for GetListItem: with 3 items the valid indices are 0, 1 and 2.
int GetListItemTotalNum(CUIList* node) { return node->GetItemNum(); }
// Null (nothing for the script) outside 0 .. count - 1.
CUIInterface* GetListItem(CUIList* node, int index) { return node->GetItem(index); }
// Takes an index counted from 0, as GetListItem does, and not from 1 as is usual in Lua. The index
// is not checked here.
void RemoveItem(CUIList* node, int index) { node->RemoveItem(index); }
void RemoveAllItem(CUIList* node) { node->RemoveAllItem(); }
void RecoverPos(CUIList* node) { node->RecoverPos(); }
void SetViewCut(CUIList* node, bool on) { node->SetViewCut(on); }
bool HasListFilled(CUIList* node) { return node->HasListFilled(); }

// GetDockType and SetDockType also occur in the text table. That is no conflict in C++, as each
// set stands in its own namespace.
constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("GetItemDist", GetItemDist),
    UI_NODE_METHOD("SetItemDist", SetItemDist),
    UI_NODE_METHOD("GetListType", GetListType),
    UI_NODE_METHOD("SetListType", SetListType),
    UI_NODE_METHOD("GetDockType", GetDockType),
    UI_NODE_METHOD("SetDockType", SetDockType),
    UI_NODE_METHOD("GetTurnPageThreShold", GetTurnPageThreShold),
    UI_NODE_METHOD("SetTurnPageThreShold", SetTurnPageThreShold),
    UI_NODE_METHOD("SetGestureHorizontalEnable", SetGestureHorizontalEnable),
    UI_NODE_METHOD("AddListItemWithUIFile", AddListItemWithUIFile),
    UI_NODE_METHOD("GetListItemTotalNum", GetListItemTotalNum),
    UI_NODE_METHOD("GetListItem", GetListItem),
    UI_NODE_METHOD("RemoveItem", RemoveItem),
    UI_NODE_METHOD("RemoveAllItem", RemoveAllItem),
    UI_NODE_METHOD("RecoverPos", RecoverPos),
    UI_NODE_METHOD("SetViewCut", SetViewCut),
    UI_NODE_METHOD("HasListFilled", HasListFilled),
};

}  // namespace list

namespace effect {

void StopSystem(CUIEffect* node) { node->StopSystem(); }
void ResetSystem(CUIEffect* node) { node->ResetSystem(); }
// The effect is chosen by a file name given as the script passes it, with no text conversion.
void SetEffectByFile(CUIEffect* node, const char* name) { node->SetEffectByFile(name); }

constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("StopSystem", StopSystem),
    UI_NODE_METHOD("ResetSystem", ResetSystem),
    UI_NODE_METHOD("SetEffectByFile", SetEffectByFile),
};

}  // namespace effect

namespace action_button {

// Setter and getter use the name of the texture, so a script can save the current name and put it
// back later.
void SetTexture(CUIActionBtn* node, const char* name) { node->SetTexture(name); }
const std::string& GetTextureName(CUIActionBtn* node) { return node->GetTextureName(); }
// The position goes back by value, so a script holds a snapshot and has to ask again while the
// button is being dragged.
eng::Vec2 GetDragPos(CUIActionBtn* node) { return node->GetDragPos(); }
void SetDragEnable(CUIActionBtn* node, bool on) { node->SetDragEnable(on); }
bool IsDragEnable(CUIActionBtn* node) { return node->IsDragEnable(); }

constexpr eng::script::BoundFunction kFunctions[] = {
    UI_NODE_METHOD("SetTexture", SetTexture),       UI_NODE_METHOD("GetTextureName", GetTextureName),
    UI_NODE_METHOD("GetDragPos", GetDragPos),       UI_NODE_METHOD("SetDragEnable", SetDragEnable),
    UI_NODE_METHOD("IsDragEnable", IsDragEnable),
};

}  // namespace action_button

// Yields the class name registered for the widget type, used for all six definitions below.
template <class T>
constexpr const char* scriptName = eng::script::ScriptClass<T>::name;

}  // namespace

// Each definition joins three things that must belong together: the widget type, the script class
// and the namespace of the table. A table from another namespace would hand the widget to
// functions written for a different type.
const eng::script::BindingClass CLuaUI_Texture::Functions{scriptName<CUITexture>, "CLuaUI_Texture",
                                                          texture::kFunctions};
const eng::script::BindingClass CLuaUI_Button::Functions{scriptName<CUISpriteButton>, "CLuaUI_Button",
                                                         button::kFunctions};
const eng::script::BindingClass CLuaUI_Text::Functions{scriptName<CUIText>, "CLuaUI_Text", text::kFunctions};
const eng::script::BindingClass CLuaUI_List::Functions{scriptName<CUIList>, "CLuaUI_List", list::kFunctions};
const eng::script::BindingClass CLuaUI_Effect::Functions{scriptName<CUIEffect>, "CLuaUI_Effect",
                                                         effect::kFunctions};
const eng::script::BindingClass CLuaUI_ActionBtn::Functions{scriptName<CUIActionBtn>, "CLuaUI_ActionBtn",
                                                            action_button::kFunctions};
