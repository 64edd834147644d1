/*
 * Converts property values between their text in a definition file and the types the data classes
 * hold. CUIDataInput parses the text of one property on demand; CUIDataOutput collects names and
 * values in push order, to be read back by index. Compound values use the same format string for
 * sscanf and snprintf, so both directions share one layout. Getters that take a reference change
 * only the parts that matched, so the value passed in acts as the default.
 */
#include "ui/UIDataValue.h"

#include <cstdio>
#include <cstdlib>

#include "common/Method.h"
#include "common/ValueCast.h"

namespace {

constexpr const char* kPosForm = "x:%f y:%f";
constexpr const char* kSizeForm = "w:%f h:%f";
constexpr const char* kColorForm = "r=%d, g=%d, b=%d";
constexpr const char* kOutlineForm = "r=%d, g=%d, b=%d, width=%f";
constexpr const char* kShadowForm = "r=%d, g=%d, b=%d, width=%f, angle=%f";

std::string format(const char* form, auto... values) {
    char buffer[256];
    // snprintf returns the full length without the terminator, even when the text was cut. A
    // length of 255 still fits the 256 bytes; 256 does not, so a string of 257 is filled instead
    // and then shortened to drop the terminator.
    int length = std::snprintf(buffer, sizeof buffer, form, values...);
    if (length < 0) return {};
    if (static_cast<size_t>(length) < sizeof buffer) return std::string(buffer, static_cast<size_t>(length));
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(large.data(), large.size(), form, values...);
    large.resize(static_cast<size_t>(length));
    return large;
}

// Reads up to three channels; the ones that matched replace the colour's.
int scanChannels(int matched, const int channels[3], eng::Color3B& color) {
    // sscanf stops at the first mismatch, so the count says which leading channels are new: "r=10,
    // g=20" gives 2 and blue keeps its value. Empty text gives EOF, which is negative, and changes
    // nothing. The tests use >= because width and angle are counted too, up to 5. The cast keeps
    // the low eight bits: 300 becomes 44.
    if (matched >= 1) color.r = static_cast<uint8_t>(channels[0]);
    if (matched >= 2) color.g = static_cast<uint8_t>(channels[1]);
    if (matched >= 3) color.b = static_cast<uint8_t>(channels[2]);
    return matched;
}

}  // namespace

// ---------------------------------------------------------------------------
// Input

int CUIDataInput::GetValue_Int() const { return CValueCast::strToInt(m_strValue); }

// Text that does not begin with a number gives 0.
float CUIDataInput::GetValue_Float() const { return static_cast<float>(std::strtod(m_strValue.c_str(), nullptr)); }

// The match is exact: "true" or "1" reads as false.
bool CUIDataInput::GetValue_Bool() const { return m_strValue == "True"; }

std::string CUIDataInput::GetValue_String() const { return CMethod::sharedImpl()->utf8_to_mbcs(m_strValue.c_str()); }

void CUIDataInput::GetValue_Pos(eng::Vec2& pos) const {
    std::sscanf(m_strValue.c_str(), kPosForm, &pos.x, &pos.y);
}

void CUIDataInput::GetValue_Size(eng::Size& size) const { cc::ParseUISize(m_strValue.c_str(), size); }

void CUIDataInput::GetValue_Color(eng::Color3B& color) const {
    int channels[3] = {color.r, color.g, color.b};
    int matched = std::sscanf(m_strValue.c_str(), kColorForm, &channels[0], &channels[1], &channels[2]);
    scanChannels(matched, channels, color);
}

void CUIDataInput::GetValue_Outline(sUITextEffect& rim) const {
    int channels[3] = {rim.color.r, rim.color.g, rim.color.b};
    // The width is scanned straight into the effect, but only after all three channels matched, so
    // a malformed colour leaves the width as it was.
    int matched = std::sscanf(m_strValue.c_str(), kOutlineForm, &channels[0], &channels[1], &channels[2], &rim.width);
    scanChannels(matched, channels, rim.color);
}

void CUIDataInput::GetValue_Shadow(sUITextEffect& shadow) const {
    int channels[3] = {shadow.color.r, shadow.color.g, shadow.color.b};
    int matched = std::sscanf(m_strValue.c_str(), kShadowForm, &channels[0], &channels[1], &channels[2],
                              &shadow.width, &shadow.angle);
    scanChannels(matched, channels, shadow.color);
}

// ---------------------------------------------------------------------------
// Output

void CUIDataOutput::Push(const char* name, std::string value) {
    m_vNames.emplace_back(name ? name : "");
    // Both lists grow together, so that one index finds a name and its value.
    m_vValues.push_back(std::move(value));
}

void CUIDataOutput::PushValue_Int(const char* name, int value) { Push(name, format("%d", value)); }

void CUIDataOutput::PushValue_Float(const char* name, float value) {
    // Written with six decimals: 0.5 becomes "0.500000", and finer fractions are rounded away.
    Push(name, format("%f", static_cast<double>(value)));
}

void CUIDataOutput::PushValue_Bool(const char* name, bool value) { Push(name, value ? "True" : "False"); }

void CUIDataOutput::PushValue_String(const char* name, const std::string& value) { Push(name, value); }

void CUIDataOutput::PushValue_StringUtf8(const char* name, const std::string& value) {
    // This is the reverse of GetValue_String; PushValue_String writes the held bytes unchanged.
    Push(name, CMethod::sharedImpl()->mbcs_to_utf8(value.c_str()));
}

void CUIDataOutput::PushValue_Pos(const char* name, eng::Vec2 pos) {
    Push(name, format(kPosForm, static_cast<double>(pos.x), static_cast<double>(pos.y)));
}

void CUIDataOutput::PushValue_Size(const char* name, eng::Size size) { Push(name, cc::FormatUISize(size)); }

void CUIDataOutput::PushValue_Color(const char* name, eng::Color3B color) {
    Push(name, format(kColorForm, int(color.r), int(color.g), int(color.b)));
}

void CUIDataOutput::PushValue_Outline(const char* name, const sUITextEffect& rim) {
    Push(name, format(kOutlineForm, int(rim.color.r), int(rim.color.g), int(rim.color.b),
                      static_cast<double>(rim.width)));
}

void CUIDataOutput::PushValue_Shadow(const char* name, const sUITextEffect& shadow) {
    Push(name, format(kShadowForm, int(shadow.color.r), int(shadow.color.g), int(shadow.color.b),
                      static_cast<double>(shadow.width), static_cast<double>(shadow.angle)));
}

const char* CUIDataOutput::GetName(int index) const {
    if (index < 0 || index >= GetDataNum()) return nullptr;
    // The pointer belongs to the list, so use it before the next Push, which may move the strings.
    return m_vNames[static_cast<size_t>(index)].c_str();
}

const char* CUIDataOutput::GetValue(int index) const {
    if (index < 0 || index >= GetDataNum()) return nullptr;
    return m_vValues[static_cast<size_t>(index)].c_str();
}

namespace cc {

std::string FormatUISize(eng::Size size) {
    return format(kSizeForm, static_cast<double>(size.width), static_cast<double>(size.height));
}

void ParseUISize(const char* text, eng::Size& size) {
    // With "w:100" alone the width is set and the height stays.
    if (text) std::sscanf(text, kSizeForm, &size.width, &size.height);
}

}  // namespace cc
