// The table of vxcrypt commands: name, options, help text and the function that runs it.
#pragma once

#include "tools/vxcrypt/Args.h"

#include <set>
#include <string>

namespace vxcrypt {

struct Command {
    const char* name;
    std::set<std::string> valued;  // options that take a value
    std::set<std::string> flags;   // options without a value
    bool needsKeys;                // loads --keys before running
    const char* help;
    int (*run)(const Args& args);
};

// The command of that name, or null.
const Command* findCommand(const std::string& name);

// Writes `size` bytes to `path` through a temporary file renamed into place, with the
// given permission bits; false with *error on failure (nothing partial is left).
bool writeWholeFile(const std::string& path, const void* data, size_t size, unsigned mode, std::string* error);
// Reads a whole file; false with *error on failure.
bool readWholeFile(const std::string& path, std::string* out, std::string* error);

int runGeneratePackageKey(const Args& args);

}  // namespace vxcrypt
