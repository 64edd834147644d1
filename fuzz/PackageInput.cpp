#include "fuzz/PackageInput.h"

#include "engine/base/ByteOrder.h"
#include "res/package/tea.h"

namespace fuzz {
namespace {

uint32_t word(const std::vector<uint8_t>& f, size_t at) {
    return at + 4 <= f.size() ? eng::loadLittleEndian<uint32_t>(f.data() + at) : 0;
}

// Versions 21-23 encipher each record and each name on its own; the name lengths are read
// from the records in clear.
void encipherRecords(std::vector<uint8_t>& f, size_t at, uint32_t count) {
    for (uint32_t i = 0; i < count && at + VXPK_RECORD_SIZE <= f.size(); ++i) {
        const uint32_t nameLength = word(f, at + 24) & 0xFFFF;
        tea_encode_buffer(f.data() + at, VXPK_RECORD_SIZE, kPackageKey, 0);
        at += VXPK_RECORD_SIZE;
        const size_t name = std::min<size_t>(nameLength, f.size() - at);
        tea_encode_buffer(f.data() + at, name, kPackageKey, 0);
        at += name;
    }
}

}  // namespace

std::vector<uint8_t> packageFile(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    std::vector<uint8_t> f(data + 1, data + size);
    if (!(data[0] & 1) || f.size() < VXPK_HEADER_SIZE) return f;
    const uint32_t version = word(f, 4), count = word(f, 8), table = word(f, 12), dataOffset = word(f, 16);
    if (version >= 21 && version <= 23 && table < f.size()) {
        encipherRecords(f, table, count);
    } else if ((version == 24 || version == 25 || version == 26) && table < f.size()) {
        uint8_t* start = f.data() + table;
        const size_t length = f.size() - table;
        if (version == 26) xxtea_encode_buffer(start, length, kPackageKey, 1);
        else tea_encode_buffer(start, length, kPackageKey, version == 25);
    } else if (version == 27 && dataOffset > VXPK_HEADER_SIZE && dataOffset <= f.size()) {
        xxtea_encode_buffer(f.data() + VXPK_HEADER_SIZE, dataOffset - VXPK_HEADER_SIZE, kPackageKey, 1);
    }
    return f;
}

std::vector<EntityBytes> readAll(vxpk_package* package) {
    std::vector<EntityBytes> out;
    for (vxpk_entity* e = vxpk_package_get_first_entity(package); e; e = vxpk_entity_next(e)) {
        EntityBytes read;
        read.name = vxpk_entity_get_name(e);
        // The loader's order: the entity must be in the file before a buffer is sized.
        if (vxpk_entity_is_ready(e)) {
            read.bytes.resize(size_t(vxpk_entity_get_size(e)) + 1);
            read.ok = vxpk_entity_read(e, read.bytes.data()) == 1;
            read.bytes.resize(read.ok ? size_t(vxpk_entity_get_size(e)) : 0);
            uint8_t head[8];
            const uint32_t part = uint32_t(std::min<int64_t>(8, vxpk_entity_get_packed_size(e)));
            vxpk_entity_read_partial(e, head, 0, part);
        }
        // Lookup by the name finds this entity or an earlier one of the same name, when the
        // name is one a lookup accepts (loaded names are taken as they are).
        const bool lookable = !read.name.empty() && read.name.size() < VXPK_MAX_NAME &&
                              read.name.size() == e->name_length && read.name.find('\\') == std::string::npos;
        if (!vxpk_package_get_entity(package, read.name.c_str()) && lookable) __builtin_trap();
        out.push_back(std::move(read));
    }
    return out;
}

}  // namespace fuzz
