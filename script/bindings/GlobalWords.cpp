// Global functions: checking and masking player-written texts with the word filter.
#include <string>
#include <string_view>

#include "platform/services/WordFilterManager.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Out;

// Whether the text holds a filtered word, then the word found ("" when none).
void GetHaveSensitiveWords(Out& out, std::string_view text) {
    std::string found;
    const bool has = CWordFilterManager::sharedWordFilterManager()->checkText(text, found);
    out.boolean(has);
    out.text(found);
}

std::string GetRejectSensitiveWords(std::string_view text, std::string_view replacement) {
    return CWordFilterManager::sharedWordFilterManager()->replaceText(text, replacement);
}

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetHaveSensitiveWords),
    CC_SCRIPT_FN(GetRejectSensitiveWords),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Words{kTableName, kClassName, kFunctions};
