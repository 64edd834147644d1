// Test kit for the package tests.
#include "PackageTestKit.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "engine/base/ByteOrder.h"
#include "res/package/tea.h"

namespace pkgtest {

// mkdtemp fills in the XXXXXX in place, so it needs a writable string, and path_ can only be set
// after the call.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pkgtest.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // This one check also catches a failed open, since writing to an unopened stream leaves it
    // failed.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened comes back as empty bytes, not as an error.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

Bytes randomBytes(size_t size, uint32_t seed) {
    // The standard fixes mt19937's output for a given seed, so fixtures are the same on every run
    // and platform.
    std::mt19937 rng(seed);
    Bytes out(size);
    for (auto& b : out) b = uint8_t(rng());
    return out;
}

Bytes scriptText(size_t size) {
    static const char* lines[] = {"function Login_OnEvent(event)\n", "  local card = GetCardInfo(index)\n",
                                  "  if card == nil then return end\n", "  ShowWindow(\"LoginWindow\", true)\n",
                                  "end\n", "-- refresh the team line-up\n"};
    Bytes out;
    for (size_t i = 0; out.size() < size; ++i) {
        // The i / 3 term shifts the cycle every three lines: the indexes run 0, 1, 2, 4, 5, 0, 2,
        // and repeat after 18 lines.
        const char* line = lines[(i * 7 + i / 3) % 6];
        out.insert(out.end(), line, line + std::char_traits<char>::length(line));
    }
    // Cuts the last line short where needed, so the text has exactly the size asked for.
    out.resize(size);
    return out;
}

void putLe32(Bytes& bytes, size_t offset, uint32_t value) {
    bytes.at(offset + 3);  // in range, or throws
    eng::storeLittleEndian(value, bytes.data() + offset);
}

uint32_t getLe32(const Bytes& bytes, size_t offset) {
    bytes.at(offset + 3);
    return eng::loadLittleEndian<uint32_t>(bytes.data() + offset);
}

namespace {

Bytes record(int version, const RawEntity& e, uint32_t dataOffset) {
    Bytes r(28, 0);
    putLe32(r, 0, dataOffset);
    putLe32(r, 4, e.declaredStored.value_or(uint32_t(e.stored.size())));
    putLe32(r, 8, e.unpacked);
    putLe32(r, 12, e.flags);
    if (version == 21) {
        // FILETIME counts 100 ns ticks from 1601, so seconds are scaled by 10^7 and moved by the
        // distance to 1970: mtime 1 gives 116444736010000000. Widening mtime first keeps the
        // product from wrapping at 32 bits.
        uint64_t filetime = e.filetime.value_or(uint64_t(e.mtime) * 10000000ULL + 116444736000000000ULL);
        putLe32(r, 16, uint32_t(filetime));
        putLe32(r, 20, uint32_t(filetime >> 32));
    } else {
        putLe32(r, 16, e.mtime);
    }
    putLe32(r, 24, uint32_t(e.name.size()));
    return r;
}

}  // namespace

Bytes buildPackage(int version, const std::vector<RawEntity>& entities, const uint32_t key[4]) {
    const size_t headerSize = version > 22 ? 24 : 20;
    size_t tableSize = 0;
    for (const auto& e : entities) tableSize += 28 + e.name.size();

    Bytes out(headerSize, 0);
    const bool tableFirst = version == 27;
    // Room for the table must exist before any data is appended, because the recorded offsets
    // count from the start of the file. One entity named "a" puts its data at 24 + 29 = 53.
    if (tableFirst) out.resize(headerSize + tableSize, 0);
    std::vector<uint32_t> offsets;
    for (const auto& e : entities) {
        offsets.push_back(uint32_t(out.size()));
        out.insert(out.end(), e.stored.begin(), e.stored.end());
    }
    const uint32_t tableOffset = tableFirst ? uint32_t(headerSize) : uint32_t(out.size());

    Bytes table;
    for (size_t i = 0; i < entities.size(); ++i) {
        Bytes r = record(version, entities[i], offsets[i]);
        Bytes name(entities[i].name.begin(), entities[i].name.end());
        // Each record and each name is a cipher buffer of its own here. With flag 0 the tail
        // beyond whole 8-byte blocks stays in clear: for a 28-byte record that is the last 4
        // bytes, the name length.
        if (version <= 23) {
            tea_encode_buffer(r.data(), r.size(), key, 0);
            tea_encode_buffer(name.data(), name.size(), key, 0);
        }
        table.insert(table.end(), r.begin(), r.end());
        table.insert(table.end(), name.begin(), name.end());
    }
    // From version 24 the table is ciphered as one buffer, so blocks run across record and name
    // borders.
    if (version == 24 || version == 25) tea_encode_buffer(table.data(), table.size(), key, version == 25);
    if (version >= 26) xxtea_encode_buffer(table.data(), table.size(), key, 1);
    if (tableFirst) std::copy(table.begin(), table.end(), out.begin() + headerSize);
    else out.insert(out.end(), table.begin(), table.end());

    out[0] = 'V', out[1] = 'X', out[2] = 'P', out[3] = 'K';
    putLe32(out, 4, uint32_t(version));
    putLe32(out, 8, uint32_t(entities.size()));
    putLe32(out, 12, tableOffset);
    putLe32(out, 16, uint32_t(headerSize + (tableFirst ? tableSize : 0)));
    // In a 20-byte header, offset 20 is already the first byte after it, so this write would
    // damage stored data.
    if (version > 22) putLe32(out, 20, 1700000000u);
    return out;
}

}  // namespace pkgtest
