#include "events/GameCommand.h"

#include <cstdint>
#include <cstdio>

namespace {

// Numbers are formatted the way the scripts expect them ("%d", "%f"). The text is built
// in full: a float above 1e24 needs more than a small fixed buffer.
std::string formatInt(int value) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

std::string ArgCast(int value) { return formatInt(value); }

std::string ArgCast(unsigned int value) { return formatInt(static_cast<int>(value)); }

std::string ArgCast(unsigned char value) { return formatInt(value); }

std::string ArgCast(unsigned short value) { return formatInt(value); }

std::string ArgCast(long long value) {
    return formatInt(static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long long>(value))));
}

std::string ArgCast(float value) {
    int needed = std::snprintf(nullptr, 0, "%f", static_cast<double>(value));
    if (needed <= 0) return std::string();
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%f", static_cast<double>(value));
    text.resize(static_cast<size_t>(needed));
    return text;
}

std::string ArgCast(const char* value) { return value ? std::string(value) : std::string(); }
