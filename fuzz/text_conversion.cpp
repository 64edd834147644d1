// libFuzzer target for the text conversions: GBK to UTF-8 and back, UTF-8 character counts
// and decoding, colour marks. Any byte string converts (what cannot be converted becomes
// '?'); UTF-8 that came out of a conversion converts back to the same GBK text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/text/Utf8.h"
#include "common/Method.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    CMethod* method = CMethod::sharedImpl();
    const std::string utf8 = method->mbcs_to_utf8(text.c_str());
    const std::string gbk = method->utf8_to_mbcs(utf8.c_str());
    // Text converted from GBK converts back unchanged.
    if (method->mbcs_to_utf8(gbk.c_str()) != utf8) __builtin_trap();
    (void)method->utf8_to_mbcs(text.c_str());
    (void)method->getWideCountFromUtf8(text.c_str());
    (void)method->colorFromString(text.c_str(), int(size % 8));
    (void)eng::decodeUtf8(text);
    return 0;
}
