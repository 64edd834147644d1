// Package objects of the package library: allocation, opening and loading the entity
// table of every readable version, name handling, lookup and the entity lists.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/ByteOrder.h"
#include "res/package/PackageIo.h"
#include "res/package/TeaKernels.h"
#include "res/package/tea.h"
#include "res/package/vxpk.h"

namespace cc::vxpk {
namespace {

constexpr char kMagic[4] = {'V', 'X', 'P', 'K'};
// A header may start with either magic; loadPackage and vxpk_file_version accept both, and
// loadPackage keeps the four bytes it found in the package.
constexpr char kLegacyMagic[4] = {0x4E, 0x50, 0x41, 0x4B};
// The FILETIME value of 1970-01-01, in 100 ns ticks: 11644473600 seconds times the ticks per
// second.
constexpr uint64_t kFiletimeUnixEpoch = 116444736000000000ULL;
constexpr uint64_t kFiletimeTicksPerSecond = 10000000ULL;

// Unix seconds of a FILETIME (100 ns ticks since 1601), truncated towards zero and kept to
// 32 bits like every record time. Worked in unsigned steps: any 64-bit value is defined.
uint32_t filetimeToUnix(uint64_t filetime) {
    if (filetime >= kFiletimeUnixEpoch) return uint32_t((filetime - kFiletimeUnixEpoch) / kFiletimeTicksPerSecond);
    // Times before 1970 wrap as a negative 32-bit value would: one second before the epoch gives
    // 0xFFFFFFFF, half a second before gives 0.
    return uint32_t(0u - uint32_t((kFiletimeUnixEpoch - filetime) / kFiletimeTicksPerSecond));
}

// Folds ASCII letters only and ignores the locale. Both sameName and vxpk_name_bucket go through
// it, so names that compare equal land in the same bucket; changing one without the other would
// break hashed lookup.
inline char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (foldCase(*a) != foldCase(*b)) return false;
    }
    // The loop ends when either string does, so this holds only if both ended together: "ab"
    // against "abc" compares 0 with 'c' and fails.
    return *a == *b;
}

// Expects a name whose separators are already normalised, as it folds case but not slashes. Both
// paths return the earliest linked match, because linkEntity appends to the list and to the bucket
// chain alike. Leaves the last error alone.
vxpk_entity* findEntity(vxpk_package* package, const char* name) {
    if (package->use_hash) {
        vxpk_bucket& bucket = package->buckets[vxpk_name_bucket(name)];
        for (vxpk_entity* e = bucket.first; e; e = e->hash_next) {
            if (sameName(e->name, name)) return e;
        }
        return nullptr;
    }
    for (vxpk_entity* e = package->first; e; e = e->next) {
        if (sameName(e->name, name)) return e;
    }
    return nullptr;
}

// Appends the entity to the package list and to its bucket chain, and makes it current. It does
// not look for duplicates or for an existing owner: callers that need those checks make them
// first.
void linkEntity(vxpk_package* package, vxpk_entity* e) {
    e->package = package;
    e->next = nullptr;
    e->prev = package->last;
    if (package->last) package->last->next = e;
    else package->first = e;
    package->last = e;

    // The chains are kept up even while use_hash is off, so passing the threshold needs no
    // rebuild.
    vxpk_bucket& bucket = package->buckets[vxpk_name_bucket(e->name)];
    e->hash_next = nullptr;
    e->hash_prev = bucket.last;
    if (bucket.last) bucket.last->hash_next = e;
    else bucket.first = e;
    bucket.last = e;

    ++package->entity_count;
    // Once on, hashing stays on when the count falls back below the threshold; unlinkEntity turns
    // it off at zero entities.
    if (package->entity_count > VXPK_HASH_THRESHOLD) package->use_hash = 1;
    package->current = e;
}

// Takes the entity out of both lists without freeing it; the caller owns it afterwards.
void unlinkEntity(vxpk_package* package, vxpk_entity* e) {
    if (e->prev) e->prev->next = e->next;
    else package->first = e->next;
    if (e->next) e->next->prev = e->prev;
    else package->last = e->prev;

    // The bucket is worked out again from the name, so a linked entity's name must not change: the
    // wrong bucket's ends would be patched.
    vxpk_bucket& bucket = package->buckets[vxpk_name_bucket(e->name)];
    if (e->hash_prev) e->hash_prev->hash_next = e->hash_next;
    else bucket.first = e->hash_next;
    if (e->hash_next) e->hash_next->hash_prev = e->hash_prev;
    else bucket.last = e->hash_prev;

    // Cleared links and a null package mark the entity as free, which is what
    // vxpk_package_add_entity requires of a new member.
    e->prev = e->next = e->hash_prev = e->hash_next = nullptr;
    e->package = nullptr;
    // Otherwise current could point at an entity its new owner has freed.
    if (package->current == e) package->current = nullptr;
    --package->entity_count;
    if (package->entity_count == 0) package->use_hash = 0;
}

// Turns one deciphered 28-byte record (and its name bytes, which need no terminator) into an
// entity of the package.
int addLoadedEntity(vxpk_package* package, const uint8_t* record, const char* name, uint32_t version) {
    // The last word of the record holds two values: the low 16 bits are the name length, the high
    // 16 go to reserved2. 0x00020005 means a 5-byte name and a reserved2 of 2.
    vxpk_entity* e = newEntity(name, eng::loadLittleEndian<uint32_t>(record + 24) & 0xFFFF);
    if (!e) return vxpk_error(VXPK_ERR_NO_MEMORY);
    e->data_offset = eng::loadLittleEndian<uint32_t>(record);
    e->stored_size = eng::loadLittleEndian<uint32_t>(record + 4);
    e->unpacked_size = eng::loadLittleEndian<uint32_t>(record + 8);
    // Both flag sets start equal, so encodeEntity keeps the entity's coding unless a flag call
    // changes new_flags first.
    e->flags = e->new_flags = eng::loadLittleEndian<uint32_t>(record + 12);
    // Version 21 stores a 64-bit FILETIME, low word first, across the two words that later
    // versions use for Unix seconds and the reserved value.
    if (version == 21) {
        e->mtime = filetimeToUnix(uint64_t(eng::loadLittleEndian<uint32_t>(record + 16)) |
                                  uint64_t(eng::loadLittleEndian<uint32_t>(record + 20)) << 32);
        e->reserved = 0;
    } else {
        e->mtime = eng::loadLittleEndian<uint32_t>(record + 16);
        e->reserved = eng::loadLittleEndian<uint32_t>(record + 20);
    }
    e->reserved2 = uint16_t(eng::loadLittleEndian<uint32_t>(record + 24) >> 16);
    // Checked before linking, so a record with bad sizes is freed here and never reaches the
    // lists.
    int rc = checkRecordSizes(e);
    if (rc != VXPK_SUCCESS) {
        freeEntity(e);
        return rc;
    }
    linkEntity(package, e);
    return VXPK_SUCCESS;
}

// Up to version 26 the data lies before the table, so a deciphered record pointing past
// the table offset means the table was deciphered with the wrong key.
bool wrongKey(const vxpk_package* package, const uint8_t* record) {
    // With a table offset of 1000, a record offset of 999 passes and 1000 fails. Version 27 is
    // exempt because its data follows the table.
    return package->version <= 26 && eng::loadLittleEndian<uint32_t>(record) >= package->table_offset;
}

// Versions 21-23: record by record at the table offset, each part deciphered on its own.
int loadRecordTable(vxpk_package* package, uint32_t count, int64_t size, const char* path) {
    int64_t position = package->table_offset;
    // Holds the longest name a 16-bit length can describe. No room for a terminator is needed,
    // since newEntity copies by length and adds its own.
    char name[0xFFFF];
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t record[VXPK_RECORD_SIZE];
        if (position + VXPK_RECORD_SIZE > size) return vxpk_error(VXPK_ERR_NOT_PACKAGE);
        int rc = readAt(package->fd, position, record, sizeof record, VXPK_PROGRESS_TABLE, path);
        if (rc != VXPK_SUCCESS) return rc;
        tea_decode_buffer(record, sizeof record, package->key, 0);
        // Tested before the name length is used, as a wrong key would make that length meaningless
        // too.
        if (wrongKey(package, record)) return vxpk_error(VXPK_ERR_BAD_KEY);
        position += VXPK_RECORD_SIZE;
        // The length comes from the record just deciphered, so the name cannot be read, nor the
        // next record found, before that step.
        uint32_t nameLength = eng::loadLittleEndian<uint32_t>(record + 24) & 0xFFFF;
        if (position + nameLength > size) return vxpk_error(VXPK_ERR_NOT_PACKAGE);
        rc = readAt(package->fd, position, name, nameLength, VXPK_PROGRESS_TABLE, path);
        if (rc != VXPK_SUCCESS) return rc;
        tea_decode_buffer(name, nameLength, package->key, 0);
        position += nameLength;
        rc = addLoadedEntity(package, record, name, package->version);
        if (rc != VXPK_SUCCESS) return rc;
    }
    return VXPK_SUCCESS;
}

// Versions 24-27: the whole table in one buffer, deciphered at once, then walked.
int loadBufferTable(vxpk_package* package, uint32_t count, int64_t start, int64_t length, const char* path) {
    // A zero-length table still asks for one byte, because malloc(0) may return null and would
    // look like a lack of memory.
    uint8_t* table = static_cast<uint8_t*>(malloc(length > 0 ? size_t(length) : 1));
    if (!table) return vxpk_error(VXPK_ERR_NO_MEMORY);
    int rc = readAt(package->fd, start, table, size_t(length), VXPK_PROGRESS_TABLE, path);
    if (rc == VXPK_SUCCESS) {
        // Version 24 uses TEA with a plain tail, 25 TEA with a scrambled tail, 26 and 27 XXTEA
        // with a scrambled tail. The cipher runs over the buffer as a whole, so no record can be
        // read before this is done.
        bool tail = package->version >= 25;
        if (package->version >= 26) xxtea_decode_buffer(table, size_t(length), package->key, tail);
        else tea_decode_buffer(table, size_t(length), package->key, tail);
    }
    int64_t position = 0;
    for (uint32_t i = 0; rc == VXPK_SUCCESS && i < count; ++i) {
        // Records are packed without padding: a 5-byte name makes a record take 33 bytes, so the
        // next one starts at 33. Both the fixed part and the name are checked against the length
        // before they are touched.
        if (position + VXPK_RECORD_SIZE > length) {
            rc = vxpk_error(VXPK_ERR_NOT_PACKAGE);
            break;
        }
        const uint8_t* record = table + position;
        if (wrongKey(package, record)) {
            rc = vxpk_error(VXPK_ERR_BAD_KEY);
            break;
        }
        uint32_t nameLength = eng::loadLittleEndian<uint32_t>(record + 24) & 0xFFFF;
        position += VXPK_RECORD_SIZE;
        if (position + nameLength > length) {
            rc = vxpk_error(VXPK_ERR_NOT_PACKAGE);
            break;
        }
        // The entity copies the name out of the table and terminates it.
        const char* name = reinterpret_cast<const char*>(table + position);
        position += nameLength;
        rc = addLoadedEntity(package, record, name, package->version);
    }
    // Failures in the loop break out rather than return, so that the table is freed on every path
    // after its allocation.
    free(table);
    return rc;
}

// Checks run from the header inwards: size, magic, version, key, offsets, then the table. The
// order decides which error a caller sees when several apply.
int loadPackage(vxpk_package* package, const char* path, bool haveKey) {
    int64_t size = fileSize(package->fd);
    if (size < 0) return vxpk_error(VXPK_ERR_FILE_READ);
    package->file_size = uint64_t(size);
    if (size < 20) return vxpk_error(VXPK_ERR_PACKAGE_NOT_READY);

    uint8_t header[VXPK_HEADER_SIZE] = {};
    // Only 20 bytes are read at first, because headers up to version 22 end there; the time that
    // follows is fetched once the version is known.
    int rc = readAt(package->fd, 0, header, 20, VXPK_PROGRESS_HEADER, path);
    if (rc != VXPK_SUCCESS) return rc;
    if (memcmp(header, kMagic, 4) != 0 && memcmp(header, kLegacyMagic, 4) != 0)
        return vxpk_error(VXPK_ERR_NOT_PACKAGE);
    memcpy(package->magic, header, 4);
    package->version = eng::loadLittleEndian<uint32_t>(header + 4);
    // The count only limits the table loops. entity_count starts at zero and grows in linkEntity,
    // so it matches what was really linked.
    uint32_t count = eng::loadLittleEndian<uint32_t>(header + 8);
    package->table_offset = eng::loadLittleEndian<uint32_t>(header + 12);
    package->data_offset = eng::loadLittleEndian<uint32_t>(header + 16);
    if (package->version < VXPK_VERSION_MIN) return vxpk_error(VXPK_ERR_OLD_VERSION);
    if (package->version > VXPK_VERSION) return vxpk_error(VXPK_ERR_NOT_PACKAGE);
    if (!haveKey) return vxpk_error(VXPK_ERR_NEED_KEY);
    if (package->version > 22) {
        rc = readAt(package->fd, 20, header + 20, 4, VXPK_PROGRESS_HEADER, path);
        if (rc != VXPK_SUCCESS) return rc;
        package->mtime = eng::loadLittleEndian<uint32_t>(header + 20);
    }
    // An offset equal to the file size is allowed and leaves an empty table, which loads if the
    // count is zero.
    if (package->table_offset > size) return vxpk_error(VXPK_ERR_NOT_PACKAGE);

    package->entity_count = 0;
    if (package->version <= 23) return loadRecordTable(package, count, size, path);
    if (package->version <= 26)
        return loadBufferTable(package, count, package->table_offset, size - package->table_offset, path);
    // The table length below is data_offset minus table_offset, so this order keeps it from going
    // under zero.
    if (package->data_offset < VXPK_HEADER_SIZE || package->table_offset > package->data_offset)
        return vxpk_error(VXPK_ERR_NOT_PACKAGE);
    // A file that ends before its data starts is still being written or downloaded.
    if (package->data_offset > size) return vxpk_error(VXPK_ERR_PACKAGE_NOT_READY);
    // Here the table starts right behind the header, not at table_offset, which serves only to
    // work out the length.
    return loadBufferTable(package, count, VXPK_HEADER_SIZE, package->data_offset - package->table_offset, path);
}

}  // namespace

// Builds an unlinked entity with its own copy of the name; fields not set here are zero or null
// from calloc. The length must fit the 16-bit name_length.
vxpk_entity* newEntity(const char* name, size_t length) {
    vxpk_entity* e = static_cast<vxpk_entity*>(calloc(1, sizeof(vxpk_entity)));
    if (!e) return nullptr;
    e->name = static_cast<char*>(malloc(length + 1));
    if (!e->name) {
        free(e);
        return nullptr;
    }
    memcpy(e->name, name, length);
    e->name[length] = 0;
    e->name_length = uint16_t(length);
    return e;
}

// Does not touch the lists, so a linked entity must go through unlinkEntity first or its
// neighbours and bucket keep dangling pointers.
void freeEntity(vxpk_entity* entity) {
    if (!entity) return;
    free(entity->name);
    free(entity->source_path);
    free(entity);
}

}  // namespace cc::vxpk

using namespace cc::vxpk;

extern "C" {

// On success the caller owns the package and releases it with vxpk_package_close. The key is
// copied, so the caller's array need not outlive the call.
int vxpk_package_alloc(vxpk_package** out, const uint32_t key[4]) {
    if (!out) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    *out = nullptr;
    if (!key) return vxpk_error(VXPK_ERR_NEED_KEY);
    vxpk_package* package = static_cast<vxpk_package*>(calloc(1, sizeof(vxpk_package)));
    if (!package) return vxpk_error(VXPK_ERR_NO_MEMORY);
    package->buckets = static_cast<vxpk_bucket*>(calloc(VXPK_HASH_BUCKETS, sizeof(vxpk_bucket)));
    if (!package->buckets) {
        free(package);
        return vxpk_error(VXPK_ERR_NO_MEMORY);
    }
    // Run before fd is set to -1, as zero is a valid descriptor and vxpk_package_close would close
    // it.
    vxpk_package_init(package);
    package->fd = -1;
    memcpy(package->key, key, sizeof package->key);
    *out = package;
    return vxpk_error(VXPK_SUCCESS);
}

// Resets the header fields and lists but keeps the key, the descriptor and the bucket array. List
// pointers are dropped without freeing, so entities must be removed or detached beforehand.
int vxpk_package_init(vxpk_package* package) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    memset(package->magic, 0, sizeof package->magic);
    package->version = package->entity_count = package->table_offset = 0;
    package->data_offset = package->mtime = 0;
    package->first = package->last = package->current = nullptr;
    if (package->buckets) memset(package->buckets, 0, VXPK_HASH_BUCKETS * sizeof(vxpk_bucket));
    package->use_hash = 0;
    package->external_fd = 0;
    return vxpk_error(VXPK_SUCCESS);
}

vxpk_package* vxpk_package_open(const char* path, const uint32_t key[4]) {
    if (!path || !*path) {
        vxpk_error(VXPK_ERR_FILENAME);
        return nullptr;
    }
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        vxpk_error(openErrorCode(errno));
        return nullptr;
    }
    vxpk_package* package = nullptr;
    // A missing key is reported after the header checks, as the header is read first.
    static const uint32_t kNoKey[4] = {0, 0, 0, 0};
    if (vxpk_package_alloc(&package, key ? key : kNoKey) != VXPK_SUCCESS) {
        // Until it is stored in the package the descriptor belongs to this function; after that
        // vxpk_package_close closes it.
        close(fd);
        return nullptr;
    }
    package->fd = fd;
    int rc = loadPackage(package, path, key != nullptr);
    if (rc != VXPK_SUCCESS) {
        vxpk_package_close(package);
        // A successful close sets the last error to success, so the load's own code is put back
        // afterwards.
        vxpk_error(rc);
        return nullptr;
    }
    vxpk_error(VXPK_SUCCESS);
    return package;
}

// A quick probe that needs no key and leaves the last error alone. Returns 1 for a known magic,
// whatever the version number, and 0 otherwise, with *version untouched.
int vxpk_file_version(const char* path, uint32_t* version) {
    int fd = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0) return 0;
    uint8_t header[8];
    bool read = pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    close(fd);
    if (!read || (memcmp(header, kMagic, 4) != 0 && memcmp(header, kLegacyMagic, 4) != 0)) return 0;
    if (version) *version = eng::loadLittleEndian<uint32_t>(header + 4);
    return 1;
}

int vxpk_package_close(vxpk_package* package) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    // Goes first because unlinking an entity still uses the buckets freed below.
    vxpk_package_remove_all_entity(package);
    if (package->fd >= 0 && !package->external_fd) close(package->fd);
    free(package->buckets);
    free(package);
    return vxpk_error(VXPK_SUCCESS);
}

// Returns the name's length, or an error code that callers recognise as below zero. Backslashes
// become slashes, so "a\b" gives "a/b"; case is kept, since comparison ignores it.
int vxpk_prepare_entityname(const char* name, char out[VXPK_MAX_NAME]) {
    if (!name) return vxpk_error(VXPK_ERR_BAD_NAME);
    // The scan stops at VXPK_MAX_NAME, and a name that reaches it is refused: the longest accepted
    // one is a byte shorter, leaving room for the terminator.
    size_t length = strnlen(name, VXPK_MAX_NAME);
    if (length == 0 || length >= VXPK_MAX_NAME) return vxpk_error(VXPK_ERR_BAD_NAME);
    for (size_t i = 0; i < length; ++i) out[i] = name[i] == '\\' ? '/' : name[i];
    out[length] = 0;
    return int(length);
}

// An Adler-32 sum over the case-folded name, reduced to a bucket index. For "a" or "A", both sums
// are 98, giving 98 * 65536 + 98 before the final modulo.
uint32_t vxpk_name_bucket(const char* name) {
    uint32_t a = 1, b = 0;
    for (const char* p = name; *p; ++p) {
        a = (a + uint8_t(foldCase(*p))) % 65521;
        b = (b + a) % 65521;
    }
    return ((b << 16) | a) % VXPK_HASH_BUCKETS;
}

// Looks the name up in normalised form and makes the match the package's current entity. A miss
// leaves current as it was.
vxpk_entity* vxpk_package_get_entity(vxpk_package* package, const char* name) {
    if (!package) {
        vxpk_error(VXPK_ERR_NULL_PACKAGE);
        return nullptr;
    }
    char normal[VXPK_MAX_NAME];
    if (vxpk_prepare_entityname(name, normal) < 0) return nullptr;
    vxpk_entity* e = findEntity(package, normal);
    if (!e) {
        vxpk_error(VXPK_ERR_NO_ENTITY);
        return nullptr;
    }
    package->current = e;
    vxpk_error(VXPK_SUCCESS);
    return e;
}

vxpk_entity* vxpk_package_get_first_entity(vxpk_package* package) {
    if (!package) {
        vxpk_error(VXPK_ERR_NULL_PACKAGE);
        return nullptr;
    }
    return package->first;
}

// The end of the list returns null without setting an error. Unlinking clears next, so a loop that
// removes entities must fetch the next one beforehand.
vxpk_entity* vxpk_entity_next(vxpk_entity* entity) {
    if (!entity) {
        vxpk_error(VXPK_ERR_NULL_ENTITY);
        return nullptr;
    }
    return entity->next;
}

// On success the package takes over the entity and frees it on removal or close; on failure it
// stays with the caller.
int vxpk_package_add_entity(vxpk_package* package, vxpk_entity* entity) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    if (!entity || !entity->name) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    // A set package means the entity is already in some list, this one included; linking it again
    // would corrupt both chains.
    if (entity->package) return vxpk_error(VXPK_ERR_FOREIGN_ENTITY);
    if (findEntity(package, entity->name)) return vxpk_error(VXPK_ERR_SAME_NAME);
    linkEntity(package, entity);
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_package_add_file(vxpk_package* package, const char* source_path, const char* name,
                          vxpk_entity** out) {
    if (out) *out = nullptr;
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    if (!source_path || !*source_path) return vxpk_error(VXPK_ERR_FILENAME);
    if (!name) {
        const char* slash = strrchr(source_path, '/');
        const char* backslash = strrchr(source_path, '\\');
        // The later separator wins, so "a/b\c.txt" gives "c.txt". A path ending in a separator
        // leaves an empty name, which vxpk_prepare_entityname refuses.
        const char* cut = slash > backslash ? slash : backslash;
        name = cut ? cut + 1 : source_path;
    }
    char normal[VXPK_MAX_NAME];
    int length = vxpk_prepare_entityname(name, normal);
    if (length < 0) return length;

    struct stat st;
    if (stat(source_path, &st) != 0) return vxpk_error(openErrorCode(errno));
    if (!S_ISREG(st.st_mode)) return vxpk_error(VXPK_ERR_FILENAME);
    if (findEntity(package, normal)) return vxpk_error(VXPK_ERR_SAME_NAME);

    vxpk_entity* e = newEntity(normal, size_t(length));
    if (!e) return vxpk_error(VXPK_ERR_NO_MEMORY);
    // Only the path is kept. encodeEntity opens the file later, so it must still exist at that
    // time.
    e->source_path = strdup(source_path);
    if (!e->source_path) {
        freeEntity(e);
        return vxpk_error(VXPK_ERR_NO_MEMORY);
    }
    // This flag alone neither compresses nor enciphers; it makes a TEA flag added later apply
    // after compression instead of before.
    e->new_flags = VXPK_FLAG_CIPHER_AFTER_COMPRESS;
    // A provisional size: loadPlain measures the file again when encoding, and refuses empty or
    // too large ones there.
    e->unpacked_size = uint32_t(st.st_size);
    if (!glueTime(&e->mtime)) e->mtime = uint32_t(st.st_mtime);
    linkEntity(package, e);
    if (out) *out = e;
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_package_detach_entity(vxpk_package* package, vxpk_entity* entity) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    // Unlinking through another package would patch that package's ends, buckets and count instead
    // of the owner's.
    if (entity->package != package) return vxpk_error(VXPK_ERR_FOREIGN_ENTITY);
    unlinkEntity(package, entity);
    return vxpk_error(VXPK_SUCCESS);
}

// Relies on the detach for its null and ownership checks; the entity is freed only if that
// succeeded, and the pointer is then dead.
int vxpk_package_remove_entity(vxpk_package* package, vxpk_entity* entity) {
    int rc = vxpk_package_detach_entity(package, entity);
    if (rc == VXPK_SUCCESS) freeEntity(entity);
    return rc;
}

int vxpk_package_remove_all_entity(vxpk_package* package) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    while (package->first) {
        vxpk_entity* e = package->first;
        unlinkEntity(package, e);
        freeEntity(e);
    }
    return vxpk_error(VXPK_SUCCESS);
}

// Frees nothing and clears the links between entities, so the caller must already hold a pointer
// to each one it wants to keep or free.
int vxpk_package_detach_all_entity(vxpk_package* package) {
    if (!package) return vxpk_error(VXPK_ERR_NULL_PACKAGE);
    while (package->first) unlinkEntity(package, package->first);
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_package_clear(vxpk_package* package) {
    // Must come before the reset, which would drop the list pointers and leak the entities.
    int rc = vxpk_package_remove_all_entity(package);
    if (rc != VXPK_SUCCESS) return rc;
    return vxpk_package_init(package);
}

}  // extern "C"
