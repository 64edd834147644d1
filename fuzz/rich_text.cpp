// libFuzzer target for the rich-text parser of notes and bulletins: the first byte gives
// the line width, the rest is the marked-up text. Every line is cut and rendered; each
// takes at least one character, so there are never more lines than characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "ui/MultiStringParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const float width = 4.0f + 4.0f * data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CCMultiStringParser parser;
    if (!parser.parseString(text, "Arial", 20, width)) return 0;
    size_t lines = 0;
    while (parser.cutMultiString()) {
        if (++lines > text.size() + 1) __builtin_trap();
        if (parser.lineWidth() <= 0 || parser.lineHeight() <= 0 || !parser.lineData()) __builtin_trap();
    }
    fuzz::afterInput();
    return 0;
}
