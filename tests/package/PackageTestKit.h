// Test kit for the package tests: a temporary directory, whole-file helpers, and a writer
// of package files of every readable version, independent of the library's own writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pkgtest {

using Bytes = std::vector<uint8_t>;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);
bool fileExists(const std::string& path);
Bytes randomBytes(size_t size, uint32_t seed);
// Text that compresses well, like a script.
Bytes scriptText(size_t size);

inline const uint32_t kKey[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
inline const uint32_t kOtherKey[4] = {1, 2, 3, 4};

struct RawEntity {
    std::string name;
    Bytes stored;  // the bytes as they lie in the file
    uint32_t unpacked = 0;
    uint32_t flags = 0;
    uint32_t mtime = 0;
    // Forged record fields for malformed fixtures: a stored size other than the bytes
    // laid out, a version-21 FILETIME other than the one of mtime.
    std::optional<uint32_t> declaredStored = std::nullopt;
    std::optional<uint64_t> filetime = std::nullopt;
};

// Lays out a package of the given version (21-27) as the format describes it: the table
// after the data for versions 21-26, before it for 27, ciphered per version.
Bytes buildPackage(int version, const std::vector<RawEntity>& entities, const uint32_t key[4]);

// Little-endian field access into built bytes, for malformed fixtures.
void putLe32(Bytes& bytes, size_t offset, uint32_t value);
uint32_t getLe32(const Bytes& bytes, size_t offset);

}  // namespace pkgtest
