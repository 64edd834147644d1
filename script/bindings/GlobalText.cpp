// Global functions: message boxes and text utilities.
#include <string>
#include <string_view>
#include <vector>

#include "common/Method.h"
#include "common/ValueCast.h"
#include "engine/ui/MessageBox.h"
#include "res/GameTableManager.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Out;
using eng::script::Rest;

// The size of the text GetAnalyseStrByDic composes, terminator included.
constexpr size_t kAnalyseBufferSize = 256;
// Extra texts GetAnalyseStrByDic reads (arguments 3 to 8), and how many of them the
// format may use; with none or more, it gets only the first.
constexpr int kAnalyseMaxTexts = 6;
constexpr int kAnalyseUsedTexts = 5;

// Fills a dictionary text in: each "%s" takes the next text (an empty one when they have
// run out), "%%" is a "%", every other character (other conversions included) is copied
// as it stands. The text is never used as a printf format. The result is cut to fit the
// buffer, terminator included.
std::string fillTexts(std::string_view format, const char* const* texts, int count) {
    std::string result;
    int next = 0;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '%' && at + 1 < format.size()) {
            if (format[at + 1] == 's') {
                if (next < count) result += texts[next];
                ++next;
                ++at;
                continue;
            }
            if (format[at + 1] == '%') {
                result += '%';
                ++at;
                continue;
            }
        }
        result += format[at];
    }
    if (result.size() > kAnalyseBufferSize - 1) result.resize(kAnalyseBufferSize - 1);
    return result;
}

void ShowMessageBox(const char* message, const char* title, std::optional<bool> show) {
    if (!show.value_or(false)) return;
    // Each conversion result lives until the next one: keep the message first.
    std::string utf8Message = CMethod::sharedImpl()->mbcs_to_utf8(message);
    std::string utf8Title = CMethod::sharedImpl()->mbcs_to_utf8(title);
    eng::messageBox(utf8Message, utf8Title);
}

int GetInt32Bit(uint32_t value, int bit) {
    if (bit < 0 || bit > 31) return 0;
    return (value >> bit) & 1u;
}

void ColorFromString(Out& out, const char* text) {
    eng::Color3B color = CMethod::sharedImpl()->colorFromString(text, 0);
    out.values(color.r, color.g, color.b);
}

void GetStringComponentsSeperatededByChar(Out& out, int charCode, std::string_view text) {
    std::vector<std::string> pieces;
    CMethod::sharedImpl()->splitString(std::string(text), std::string(1, static_cast<char>(charCode & 0xFF)),
                                       &pieces);
    out.number(static_cast<lua_Number>(pieces.size()));
    for (const std::string& piece : pieces) out.text(piece);
}

bool GetIsPureNumber(const char* text) { return isPureNumber(text); }

const char* BreakAtNearestSpace(const char* text, int /*width*/) { return text; }

std::string GetBufferMD5(std::string_view text) {
    return CMethod::sharedImpl()->GetBufferMD5(text.data(), static_cast<unsigned int>(text.size()));
}

// An unknown key gives nothing; the marked form gives the empty text for it, as the
// dictionary's marked lookup does.
void GetStrByDic(Out& out, const char* key, std::optional<bool> marked) {
    CGameTableDataPool* pool = CGameTableDataPool::SharedPool();
    if (marked.value_or(false))
        out.text(pool->GetStrWithMarkByDic(key));
    else if (const char* value = pool->GetStrByDic(key))
        out.text(value);
}

std::string GetAnalyseStrByDic(const char* key, Rest rest) {
    const char* texts[kAnalyseMaxTexts];
    int count = rest.texts(rest.first(), kAnalyseMaxTexts, texts);
    if (count > kAnalyseUsedTexts) count = 1;
    std::string format = CGameTableDataPool::SharedPool()->GetStrWithMarkByDic(key);
    return fillTexts(format, texts, count);
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(ShowMessageBox),
    CC_SCRIPT_FN(GetInt32Bit),
    CC_SCRIPT_FN(ColorFromString),
    CC_SCRIPT_FN(GetStringComponentsSeperatededByChar),
    CC_SCRIPT_FN(GetIsPureNumber),
    CC_SCRIPT_FN(BreakAtNearestSpace),
    CC_SCRIPT_FN(GetBufferMD5),
    CC_SCRIPT_FN(GetStrByDic),
    CC_SCRIPT_FN(GetAnalyseStrByDic),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Text{kTableName, kClassName, kFunctions};
