// libFuzzer target for the user-defaults file: the input is the file in the writable
// directory; every kind of value is read from it, one is set and the file written back,
// and the written file must hold that value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/res/FileUtils.h"
#include "engine/res/UserDefaults.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::UserDefaults::purge();
    fuzz::inputFile("writable/" + std::string(eng::UserDefaults::kFileName), data, size);
    eng::UserDefaults* defaults = eng::UserDefaults::shared();
    (void)defaults->getBoolForKey("bool");
    (void)defaults->getIntegerForKey("int");
    (void)defaults->getStringForKey("text");
    defaults->setStringForKey("fuzz", "<&\"value\">");
    if (defaults->flush()) {
        eng::UserDefaults::purge();
        if (eng::UserDefaults::shared()->getStringForKey("fuzz") != "<&\"value\">") __builtin_trap();
    }
    eng::UserDefaults::purge();
    return 0;
}
