// The package targets' input: a package file, either as it is or with its entity table in
// clear, which the target enciphers for the version named in the header before opening it
// (so that mutations reach the table's fields and not only its cipher text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "res/package/vxpk.h"

namespace fuzz {

inline constexpr uint32_t kPackageKey[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};

// The first byte picks the form (bit 0: table in clear); the rest is the file.
std::vector<uint8_t> packageFile(const uint8_t* data, size_t size);

// One entity read as the game's loader does: the bytes, or empty with ok false.
struct EntityBytes {
    std::string name;
    bool ok = false;
    std::vector<uint8_t> bytes;
};

// Reads every entity of the package (whole and, where allowed, the first 8 stored bytes).
std::vector<EntityBytes> readAll(vxpk_package* package);

}  // namespace fuzz
