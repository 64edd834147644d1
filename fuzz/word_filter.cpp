// libFuzzer target for the word filter: a small word table (with multibyte GBK words and
// ignore characters) is loaded once; every input is a text to check and to mask.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/services/WordFilterManager.h"
#include "res/GameTableManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::map<std::string, std::string> archive;
    int count = 0;
    const sGameTableInfo* list = CGameTableManager::GetTableList(&count);
    for (int i = 0; i < count; ++i) archive[std::string("assets/") + list[i].name + ".tab"] = "INT\tSTRING\n";
    archive["assets/filterWord.tab"] =
        "INT\tSTRING\n0\t *-.\n1\tbad\n2\t\xc9\xb5\xb9\xcf\n3\tx\n4\tab\xb0\xa1\n5\t\xd0\xa1\xb6\xfe\xb6\xfe\n";
    fuzz::headlessEngine(archive);
    CGameTableManager::SharedManager()->Init();
    CWordFilterManager::sharedWordFilterManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CWordFilterManager* filter = CWordFilterManager::sharedWordFilterManager();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string found;
    const bool hit = filter->checkText(text, found);
    const std::string masked = filter->replaceText(text, "*");
    // A text with no filtered word is left as it is.
    if (!hit && masked != text) __builtin_trap();
    return 0;
}
