// libFuzzer target for saving a damaged package: it is opened, some entities get new flags
// (re-encoded) while the others are copied raw, and it is saved over itself. A save that
// succeeds must give a package that opens and reads back every entity that read before
// with the same bytes; a failed save must leave the old file as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "fuzz/PackageInput.h"

namespace {

// The four flag combinations the packing tools write.
constexpr uint32_t kFlags[4] = {0, 0x101000, 0x100010, 0x101010};

std::vector<uint8_t> slurp(const std::string& path) {
    std::vector<uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) out.insert(out.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t choice = data[0];
    const std::vector<uint8_t> file = fuzz::packageFile(data + 1, size - 1);
    const std::string path = fuzz::inputFile("save.dat", file.data(), file.size());
    vxpk_package* package = vxpk_package_open(path.c_str(), fuzz::kPackageKey);
    if (!package) return 0;
    const std::vector<fuzz::EntityBytes> before = fuzz::readAll(package);
    unsigned index = 0;
    for (vxpk_entity* e = vxpk_package_get_first_entity(package); e; e = vxpk_entity_next(e), ++index) {
        // Bit pairs of the choice byte: keep (copied raw from a version-27 file) or a new
        // flag combination (decoded and re-encoded).
        const unsigned pick = (choice >> (2 * (index % 4))) & 3;
        if (pick != 0) vxpk_entity_set_flag(e, kFlags[(pick + index) % 4]);
    }
    const int rc = vxpk_package_save(package, path.c_str(), 1);
    if (rc != VXPK_SUCCESS) {
        if (slurp(path) != file) __builtin_trap();  // the old file is untouched
        vxpk_package_close(package);
        return 0;
    }
    vxpk_package_close(package);

    package = vxpk_package_open(path.c_str(), fuzz::kPackageKey);
    if (!package) __builtin_trap();
    const std::vector<fuzz::EntityBytes> after = fuzz::readAll(package);
    if (after.size() != before.size()) __builtin_trap();
    for (size_t i = 0; i < before.size(); ++i) {
        if (after[i].name != before[i].name) __builtin_trap();
        if (before[i].ok && (!after[i].ok || after[i].bytes != before[i].bytes)) __builtin_trap();
    }
    vxpk_package_close(package);
    return 0;
}
