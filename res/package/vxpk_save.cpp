// Saving a package: every entity's data (copied raw or re-encoded), then the enciphered
// entity table and the header, written to a new file or to a temporary file that replaces
// the old one only once everything is on disk.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "engine/base/ByteOrder.h"
#include "res/package/PackageIo.h"
#include "res/package/TeaKernels.h"
#include "res/package/tea.h"
#include "res/package/vxpk.h"

namespace cc::vxpk {
namespace {

// Appended to the target path, so "data.vxpk" is written as "data.vxpk_" in the same directory and
// the later rename stays within one file system.
constexpr const char* kTempSuffix = "_";

// The new table values are gathered here, apart from the entities, because the old offsets are
// still needed to read the old file until the save has succeeded.
struct NewRecord {
    uint32_t dataOffset, stored, unpacked, flags, mtime;
};

// Unchanged entities of a version-27 package keep their stored bytes as they are.
bool copiesRaw(const vxpk_package* package, const vxpk_entity* e) {
    // All four conditions must hold; an entity with a source path or a pending flag change goes
    // through writeEncoded instead. After a save, commit clears the path and equalises the flags,
    // so the next save can take the raw route.
    return package->version == VXPK_VERSION && package->fd >= 0 && !e->source_path &&
           e->new_flags == e->flags;
}

int copyRaw(vxpk_package* package, vxpk_entity* e, int fd, uint32_t position, NewRecord* record) {
    // The stored bytes must lie in the old file before a buffer is sized by them.
    int rc = checkStoredRange(package, e->data_offset, e->stored_size);
    if (rc != VXPK_SUCCESS) return rc;
    uint8_t* data = static_cast<uint8_t*>(malloc(e->stored_size ? e->stored_size : 1));
    if (!data) return vxpk_error(VXPK_ERR_NO_MEMORY);
    rc = readAt(package->fd, off_t(package->base_offset) + e->data_offset, data, e->stored_size,
                    VXPK_PROGRESS_DATA, e->name);
    if (rc == VXPK_SUCCESS) rc = writeAt(fd, position, data, e->stored_size, VXPK_PROGRESS_DATA, e->name);
    free(data);
    *record = {position, e->stored_size, e->unpacked_size, e->flags, e->mtime};
    return rc;
}

// The encoded buffer belongs to this function once encodeEntity succeeds, and is freed whether or
// not the write works.
int writeEncoded(vxpk_entity* e, int fd, uint32_t position, NewRecord* record) {
    EncodedEntity encoded;
    int rc = encodeEntity(e, &encoded);
    if (rc != VXPK_SUCCESS) return rc;
    rc = writeAt(fd, position, encoded.data, encoded.stored, VXPK_PROGRESS_DATA, e->name);
    free(encoded.data);
    *record = {position, encoded.stored, encoded.unpacked, encoded.flags, encoded.mtime};
    return rc;
}

// Seven little-endian words fill bytes 0 to 27, and exactly name_length bytes of name follow at
// VXPK_RECORD_SIZE, so a reader needs the stored length to find the next record.
void putRecord(uint8_t* out, const NewRecord& r, const vxpk_entity* e) {
    eng::storeLittleEndian<uint32_t>(r.dataOffset, out);
    eng::storeLittleEndian<uint32_t>(r.stored, out + 4);
    eng::storeLittleEndian<uint32_t>(r.unpacked, out + 8);
    eng::storeLittleEndian<uint32_t>(r.flags, out + 12);
    eng::storeLittleEndian<uint32_t>(r.mtime, out + 16);
    eng::storeLittleEndian<uint32_t>(e->reserved, out + 20);
    // Two values share this word: a name length of 5 with reserved2 of 1 gives 0x00010005. The
    // length must fit in 16 bits or it would spill into the upper half.
    eng::storeLittleEndian<uint32_t>(uint32_t(e->name_length) | uint32_t(e->reserved2) << 16, out + 24);
    memcpy(out + VXPK_RECORD_SIZE, e->name, e->name_length);
}

// Writes the whole package to fd; on success records[i] describes entity i.
int writePackage(vxpk_package* package, int fd, const char* path, uint32_t dataOffset,
                 std::vector<NewRecord>& records, uint32_t now) {
    // Kept in 64 bits so that growth past the 32-bit offsets of the format shows up instead of
    // wrapping. Data starts at dataOffset, leaving a gap for the header and table.
    uint64_t position = dataOffset;
    uint32_t index = 0;
    for (vxpk_entity* e = package->first; e; e = e->next, ++index) {
        // A result other than success from the progress call ends the save before this entity is
        // written.
        int rc = progress(kWrite, VXPK_PROGRESS_SAVE, e->name, index, package->entity_count);
        if (rc != VXPK_SUCCESS) return rc;
        NewRecord& record = records[index];
        rc = copiesRaw(package, e) ? copyRaw(package, e, fd, uint32_t(position), &record)
                                   : writeEncoded(e, fd, uint32_t(position), &record);
        if (rc != VXPK_SUCCESS) return rc;
        position += record.stored;
        // Checked after each entity, so the narrowing casts above never lose bits. An entity of
        // 0x20 bytes at 0xFFFFFFF0 would end at 0x100000010 and fails the save.
        if (position > UINT32_MAX) return vxpk_error(VXPK_ERR_FILE_SAVE);
    }

    // The table comes after the data because stored sizes are known only once each entity is
    // encoded. Its size follows from the same sum that vxpk_package_save used for dataOffset, so
    // the records fill it exactly.
    std::vector<uint8_t> table(dataOffset - VXPK_HEADER_SIZE);
    size_t at = 0;
    index = 0;
    for (vxpk_entity* e = package->first; e; e = e->next, ++index) {
        putRecord(table.data() + at, records[index], e);
        at += VXPK_RECORD_SIZE + e->name_length;
    }
    xxtea_encode_buffer(table.data(), table.size(), package->key, 1);
    int rc = writeAt(fd, VXPK_HEADER_SIZE, table.data(), table.size(), VXPK_PROGRESS_TABLE, path);
    if (rc != VXPK_SUCCESS) return rc;

    uint8_t header[VXPK_HEADER_SIZE];
    // The header goes in last: a file cut short before this point has no magic at its start.
    memcpy(header, "VXPK", 4);
    eng::storeLittleEndian<uint32_t>(VXPK_VERSION, header + 4);
    eng::storeLittleEndian<uint32_t>(package->entity_count, header + 8);
    eng::storeLittleEndian<uint32_t>(VXPK_HEADER_SIZE, header + 12);
    eng::storeLittleEndian<uint32_t>(dataOffset, header + 16);
    eng::storeLittleEndian<uint32_t>(now, header + 20);
    rc = writeAt(fd, 0, header, 20, VXPK_PROGRESS_HEADER, path);
    if (rc == VXPK_SUCCESS) rc = writeAt(fd, 20, header + 20, 4, VXPK_PROGRESS_HEADER, path);
    if (rc != VXPK_SUCCESS) return rc;
    // Forces the contents to disk before the caller renames, so the target name cannot come to
    // refer to data that was never stored.
    if (fsync(fd) != 0) return vxpk_error(writeErrorCode(errno));
    return VXPK_SUCCESS;
}

// The package now lives in the saved file: adopt its header and the new records.
void commit(vxpk_package* package, const std::vector<NewRecord>& records, uint32_t dataOffset, uint32_t now) {
    memcpy(package->magic, "VXPK", 4);
    package->version = VXPK_VERSION;
    package->table_offset = VXPK_HEADER_SIZE;
    package->data_offset = dataOffset;
    package->mtime = now;
    size_t index = 0;
    for (vxpk_entity* e = package->first; e; e = e->next, ++index) {
        const NewRecord& r = records[index];
        e->data_offset = r.dataOffset;
        e->stored_size = r.stored;
        e->unpacked_size = r.unpacked;
        e->flags = e->new_flags = r.flags;
        e->mtime = r.mtime;
        free(e->source_path);
        e->source_path = nullptr;
    }
}

}  // namespace
}  // namespace cc::vxpk

using namespace cc::vxpk;

extern "C" int vxpk_package_save(vxpk_package* package, const char* path, int replace) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    if (!path || !*path) return vxpk_error(VXPK_ERR_NO_PACKAGE_NAME);

    uint64_t dataOffset = VXPK_HEADER_SIZE;
    for (vxpk_entity* e = package->first; e; e = e->next) dataOffset += VXPK_RECORD_SIZE + e->name_length;
    if (dataOffset > UINT32_MAX) return vxpk_error(VXPK_ERR_FILE_SAVE);

    std::string target = path;
    std::string temp;
    // A temporary file left by an earlier save that was killed goes first; a new one is
    // made afresh (never opened through whatever stands at that name).
    const std::string staleTemp = target + kTempSuffix;
    unlink(staleTemp.c_str());
    int fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        if (!replace) return vxpk_error(VXPK_ERR_FILE_EXISTS);
        temp = staleTemp;
        fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // The new file takes the place of the old one with the old one's permissions.
        struct stat old;
        if (fd >= 0 && stat(target.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
    }
    if (fd < 0) return vxpk_error(createErrorCode(errno));
    const std::string& written = temp.empty() ? target : temp;

    std::vector<NewRecord> records(package->entity_count);
    uint32_t now = uint32_t(time(nullptr));
    int rc = writePackage(package, fd, written.c_str(), uint32_t(dataOffset), records, now);
    if (rc == VXPK_SUCCESS && !temp.empty()) {
        if (close(fd) != 0) rc = vxpk_error(writeErrorCode(errno));
        fd = -1;
        // rename replaces the old file in one step, so a reader never sees it missing.
        if (rc == VXPK_SUCCESS && rename(temp.c_str(), target.c_str()) != 0) rc = vxpk_error(VXPK_ERR_FILE_SAVE);
        if (rc == VXPK_SUCCESS) {
            fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) rc = vxpk_error(openErrorCode(errno));
        }
    }
    if (rc != VXPK_SUCCESS) {
        if (fd >= 0) close(fd);
        unlink(written.c_str());
        return rc;
    }
    if (package->fd >= 0 && !package->external_fd) close(package->fd);
    package->fd = fd;
    package->external_fd = 0;
    package->base_offset = 0;
    commit(package, records, uint32_t(dataOffset), now);
    return vxpk_error(VXPK_SUCCESS);
}
