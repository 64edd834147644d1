// Single property values of a UI definition file: CUIDataInput reads one (name, value)
// pair in the file's value forms, CUIDataOutput collects the pairs a data object writes.
// The textual forms of positions, sizes and colours are defined here once.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// An outline or a drop shadow of a text: colour, width (the shadow's distance) and, for a
// shadow, the angle in degrees.
struct sUITextEffect {
    // An outline or shadow is drawn (and written to a file) only when its width exceeds this.
    static constexpr float kMinVisibleWidth = 1.0f + 0.00001f;
    bool IsVisible() const { return width > kMinVisibleWidth; }

    eng::Color3B color{255, 255, 255};
    float width = 0.0f;
    float angle = 0.0f;
};

class CUIDataInput {
public:
    CUIDataInput(std::string name, std::string value) : m_strName(std::move(name)), m_strValue(std::move(value)) {}

    const std::string& GetName() const { return m_strName; }

    int GetValue_Int() const;
    // Decimal text as the C library reads it; missing or bad text gives 0.
    float GetValue_Float() const;
    // Exactly "True" is true; anything else false.
    bool GetValue_Bool() const;
    // The value converted from UTF-8 to GBK, the encoding names and paths are held in.
    std::string GetValue_String() const;
    // The value as read.
    const std::string& GetValue_StringUtf8() const { return m_strValue; }

    // The parts that match keep their new values, the others their previous ones.
    void GetValue_Pos(eng::Vec2& pos) const;    // "x:%f y:%f"
    void GetValue_Size(eng::Size& size) const;  // "w:%f h:%f"
    void GetValue_Color(eng::Color3B& color) const;  // "r=%d, g=%d, b=%d"
    void GetValue_Outline(sUITextEffect& rim) const;  // "r=%d, g=%d, b=%d, width=%f"
    void GetValue_Shadow(sUITextEffect& shadow) const;  // "..., width=%f, angle=%f"

private:
    std::string m_strName;
    std::string m_strValue;
};

class CUIDataOutput {
public:
    void PushValue_Int(const char* name, int value);
    void PushValue_Float(const char* name, float value);
    void PushValue_Bool(const char* name, bool value);
    // Held text as it is.
    void PushValue_String(const char* name, const std::string& value);
    // Held GBK text converted to UTF-8.
    void PushValue_StringUtf8(const char* name, const std::string& value);
    void PushValue_Pos(const char* name, eng::Vec2 pos);
    void PushValue_Size(const char* name, eng::Size size);
    void PushValue_Color(const char* name, eng::Color3B color);
    void PushValue_Outline(const char* name, const sUITextEffect& rim);
    void PushValue_Shadow(const char* name, const sUITextEffect& shadow);

    int GetDataNum() const { return static_cast<int>(m_vNames.size()); }
    // Null outside 0..GetDataNum()-1.
    const char* GetName(int index) const;
    const char* GetValue(int index) const;

private:
    void Push(const char* name, std::string value);

    std::vector<std::string> m_vNames;
    std::vector<std::string> m_vValues;
};

namespace cc {
// "w:%f h:%f", the form of sizes (and of a definition's platform size).
std::string FormatUISize(eng::Size size);
void ParseUISize(const char* text, eng::Size& size);
}  // namespace cc
