// One raised game event (sCommand), the static descriptor of an event kind (sCommandData)
// with its registered handlers, and ArgCast, which turns native values into the text
// arguments that every event carries.
#pragma once

#include <string>
#include <vector>

struct sCommand;

// A registered handler: called with the command being delivered and the parameter given
// at registration (the window manager passes a window's tag).
struct CommandFuncHandle {
    void (*function)(const sCommand*, int) = nullptr;
    int parameter = 0;
};

// Descriptor of one event kind; lives as long as the program. Handlers grow, and go only
// when their owner is set up again.
struct sCommandData {
    int id;
    const char* name;
    std::vector<CommandFuncHandle> handlers;
};

// A raised event: its descriptor and its arguments, all carried as text.
struct sCommand {
    const sCommandData* data = nullptr;
    std::vector<std::string> args;

    bool operator==(const sCommand& other) const {
        return data == other.data && args == other.args;
    }
};

// Conversions of native values to event argument texts.
std::string ArgCast(int value);
std::string ArgCast(unsigned int value);          // as a signed int: 2^32 - 1 gives "-1"
std::string ArgCast(unsigned char value);
std::string ArgCast(unsigned short value);
std::string ArgCast(long long value);             // only the low 32 bits, as a signed int
std::string ArgCast(float value);                 // "%f", six decimals
std::string ArgCast(const char* value);           // the text itself; null gives ""
inline std::string ArgCast(char* value) { return ArgCast(static_cast<const char*>(value)); }
