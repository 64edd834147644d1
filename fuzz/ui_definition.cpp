// libFuzzer target for UI definition files: the input is read as a window's definition
// (the SAX reader and every node type's attributes). A definition that reads is written
// out and must read again.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "ui/UIDataCache.h"
#include "ui/UIInterfaceData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CUIDataCache* cache = CUIDataCache::sharedDataCache();
    const std::string path = fuzz::inputFile("window.xml", data, size);
    if (CUIInterfaceData* read = cache->ReadUIInterfaceData(path)) {
        const std::string again = fuzz::tempDir() + "again.xml";
        if (cache->WriteUIInterfaceData(read, again) && !cache->ReadUIInterfaceData(again)) __builtin_trap();
    }
    cache->RemoveAllData();
    fuzz::afterInput();
    return 0;
}
