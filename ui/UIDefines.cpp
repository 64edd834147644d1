/*
 * Linear, case-sensitive lookups between enumeration values and names: a value is its name's
 * index, so 1 in UIAnchorTypeName is "Center".
 */
#include "ui/UIDefines.h"

namespace cc {

int EnumFromName(const char* const* names, std::size_t count, const std::string& name, int fallback) {
    for (std::size_t i = 0; i < count; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return fallback;
}

const char* EnumName(const char* const* names, std::size_t count, int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= count) return "";
    return names[value];
}

}  // namespace cc
