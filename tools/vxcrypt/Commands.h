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

int runGeneratePackageKey(const Args& args);
int runEncrypt(const Args& args);
int runDecrypt(const Args& args);
int runMd5(const Args& args);
int runCompress(const Args& args);
int runDecompress(const Args& args);

}  // namespace vxcrypt
