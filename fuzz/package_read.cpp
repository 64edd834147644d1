// libFuzzer target for opening a package and reading every entity of it, whole and in
// part, as the game's loader does. Whatever the file claims, nothing may be read or
// written outside a buffer and no buffer may be sized past what the file can fill.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/PackageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file = fuzz::packageFile(data, size);
    const std::string path = fuzz::inputFile("package.dat", file.data(), file.size());
    vxpk_package* package = vxpk_package_open(path.c_str(), fuzz::kPackageKey);
    if (!package) return 0;
    fuzz::readAll(package);
    vxpk_package_close(package);
    return 0;
}
