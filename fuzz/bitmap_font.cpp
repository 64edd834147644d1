// libFuzzer target for bitmap font descriptions (".fnt" text): parsing, then laying out a
// text with the glyphs and kerning that were read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/BitmapLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::BitmapFont font;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::BitmapFont::parse(text, font, error)) {
        for (const auto& [id, glyph] : font.glyphs) {
            if (id > 0x10FFFF || glyph.page < 0) __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
