// Entities of the package library: accessors, flags, decoding on read (whole and partial),
// export to a file, and encoding of an entity's bytes for a save.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <libdeflate.h>
#include <zlib.h>

#include "res/package/PackageIo.h"
#include "res/package/tea.h"
#include "res/package/vxpk.h"

namespace cc::vxpk {
namespace {

// Decodes entities from the package file and encodes them again for a save. readEntity strips
// XXTEA, then TEA, then zlib, or leaves TEA until after zlib when the cipher-after-compress bit is
// clear; encodeEntity applies the same layers in the opposite order to the bytes that loadPlain
// gets. An entity's flags describe its bytes as they are stored now, while new_flags, which the
// flag setters change, tells encodeEntity how to store them next. The internal steps set the last
// error on failure, and the public calls reset it on success.
bool teaAfterCompress(uint32_t flags) {
    return (flags & VXPK_FLAG_TEA) && (flags & VXPK_FLAG_CIPHER_AFTER_COMPRESS);
}

bool teaBeforeCompress(uint32_t flags) {
    return (flags & VXPK_FLAG_TEA) && !(flags & VXPK_FLAG_CIPHER_AFTER_COMPRESS);
}

// Tails of the stored bytes are scrambled in packages newer than version 24.
bool storedTail(const vxpk_package* package) { return package->version > 24; }

// A detached entity has no package and a package made without a file has fd -1; both count as not
// open.
int openedPackage(const vxpk_entity* entity) {
    if (!entity->package || entity->package->fd < 0) return vxpk_error(VXPK_ERR_NOT_OPEN);
    return VXPK_SUCCESS;
}

// Entities whose stored bytes are inflated on reading; all others unpack to their stored
// bytes as they are.
bool inflates(const vxpk_entity* e) {
    return (e->flags & VXPK_FLAG_ZLIB) && e->unpacked_size >= VXPK_MIN_COMPRESS;
}

// No writer produces the reserved compression kind and there is no decoder for it.
bool reservedOnly(uint32_t flags) {
    return (flags & VXPK_FLAG_COMPRESS_RESERVED) && !(flags & VXPK_FLAG_ZLIB);
}

// Whether the entity can be read at all, checked before anyone sizes a buffer for it: an
// open package, a known coding, consistent sizes and stored bytes inside the file.
int readable(const vxpk_entity* e) {
    int rc = openedPackage(e);
    if (rc != VXPK_SUCCESS) return rc;
    if (reservedOnly(e->flags)) return vxpk_error(VXPK_ERR_DECOMPRESS);
    rc = checkRecordSizes(e);
    if (rc != VXPK_SUCCESS) return rc;
    return checkStoredRange(e->package, e->data_offset, e->stored_size);
}

// Each thread's decompressor and the buffer its compressed entities are read into, kept
// from one read to the next so that a read allocates nothing. Buffers above kKeptStored
// are not kept: such entities are rare and their inflation outweighs one allocation.
constexpr uint32_t kKeptStored = 1u << 20;

struct InflateScratch {
    libdeflate_decompressor* decompressor = nullptr;
    uint8_t* stored = nullptr;
    uint32_t capacity = 0;
    ~InflateScratch() {
        libdeflate_free_decompressor(decompressor);
        free(stored);
    }
};

thread_local InflateScratch t_scratch;

// A buffer of at least `size` bytes for stored bytes: the thread's kept one, or (above the
// kept size) a new one that the caller frees. Null when memory runs out.
uint8_t* storedBuffer(uint32_t size, bool* owned) {
    *owned = size > kKeptStored;
    if (*owned) return static_cast<uint8_t*>(malloc(size ? size : 1));
    if (t_scratch.capacity < size || !t_scratch.stored) {
        const uint32_t capacity = size < 4096 ? 4096 : size;
        uint8_t* larger = static_cast<uint8_t*>(malloc(capacity));
        if (!larger) return nullptr;
        free(t_scratch.stored);
        t_scratch.stored = larger;
        t_scratch.capacity = capacity;
    }
    return t_scratch.stored;
}

// A zlib stream of exactly `unpacked` bytes; anything else (damage, a bad checksum, a
// stream shorter or longer than that) is a failed decompression.
int inflateStored(const uint8_t* stored, uint32_t storedSize, uint8_t* out, uint32_t unpacked) {
    if (!t_scratch.decompressor) t_scratch.decompressor = libdeflate_alloc_decompressor();
    if (!t_scratch.decompressor) return vxpk_error(VXPK_ERR_NO_MEMORY);
    if (libdeflate_zlib_decompress(t_scratch.decompressor, stored, storedSize, out, unpacked, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return vxpk_error(VXPK_ERR_DECOMPRESS);
    return VXPK_SUCCESS;
}

int readEntity(vxpk_entity* e, uint8_t* buffer) {
    int rc = readable(e);
    if (rc != VXPK_SUCCESS) return rc;
    const vxpk_package* package = e->package;
    const uint32_t f = e->flags;
    const bool inflate = inflates(e);

    // Bytes that unpack as they are go straight into the caller's buffer.
    bool owned = false;
    uint8_t* stored = inflate ? storedBuffer(e->stored_size, &owned) : buffer;
    if (!stored) return vxpk_error(VXPK_ERR_NO_MEMORY);
    rc = readAt(package->fd, off_t(package->base_offset) + e->data_offset, stored, e->stored_size,
                VXPK_PROGRESS_DATA, e->name);
    if (rc == VXPK_SUCCESS) {
        // The inverse of the encoding order: XXTEA was applied last.
        const bool tail = storedTail(package);
        if (f & VXPK_FLAG_XXTEA) xxtea_decode_buffer(stored, e->stored_size, package->key, tail);
        if (teaAfterCompress(f)) tea_decode_buffer(stored, e->stored_size, package->key, tail);
        if (inflate) rc = inflateStored(stored, e->stored_size, buffer, e->unpacked_size);
    }
    if (owned) free(stored);
    if (rc == VXPK_SUCCESS && teaBeforeCompress(f)) tea_decode_buffer(buffer, e->unpacked_size, package->key, 0);
    return rc;
}

// The unpacked bytes of an entity about to be re-encoded.
int loadPlain(vxpk_entity* e, EncodedEntity* out) {
    if (!e->source_path) {
        int rc = readable(e);
        if (rc != VXPK_SUCCESS) return rc;
        out->unpacked = e->unpacked_size;
        out->mtime = e->mtime;
        out->data = static_cast<uint8_t*>(malloc(out->unpacked ? out->unpacked : 1));
        if (!out->data) return vxpk_error(VXPK_ERR_NO_MEMORY);
        return readEntity(e, out->data);
    }
    int fd = open(e->source_path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return vxpk_error(openErrorCode(errno));
    struct stat st;
    int rc = VXPK_SUCCESS;
    if (fstat(fd, &st) != 0) rc = vxpk_error(VXPK_ERR_GET_FILETIME);
    else if (st.st_size == 0) rc = vxpk_error(VXPK_ERR_ZERO_SIZE);
    else if (uint64_t(st.st_size) > UINT32_MAX / 2) rc = vxpk_error(VXPK_ERR_BAD_ENTITY);
    if (rc == VXPK_SUCCESS) {
        out->unpacked = uint32_t(st.st_size);
        if (!glueTime(&out->mtime)) out->mtime = uint32_t(st.st_mtime);
        out->data = static_cast<uint8_t*>(malloc(out->unpacked));
        if (!out->data) rc = vxpk_error(VXPK_ERR_NO_MEMORY);
        else rc = readAt(fd, 0, out->data, out->unpacked, VXPK_PROGRESS_DATA, e->name);
    }
    close(fd);
    return rc;
}

}  // namespace

namespace {

// Whether the file holds the range: checked against the size the file had when last looked
// at; only a range past it asks the file again (it may have grown since). A file cut
// shorter meanwhile shows in the read itself, which then comes up short. -1 (errno set)
// when the file's size cannot be had.
int rangeInFile(vxpk_package* package, uint64_t offset, uint64_t size) {
    const uint64_t end = uint64_t(package->base_offset) + offset + size;
    if (end <= package->file_size) return 1;
    int64_t fileBytes = fileSize(package->fd);
    if (fileBytes < 0) return -1;
    package->file_size = uint64_t(fileBytes);
    return end <= uint64_t(fileBytes) ? 1 : 0;
}

}  // namespace

int checkStoredRange(vxpk_package* package, uint64_t offset, uint64_t size) {
    switch (rangeInFile(package, offset, size)) {
        case 1: return VXPK_SUCCESS;
        case 0: return vxpk_error(VXPK_ERR_FILE_READ);
        default: return vxpk_error(readErrorCode(errno));
    }
}

// The entity must belong to a package, whose key is used. On success the caller owns out->data and
// must free it; on failure it is null. The entity itself is not changed, so the new offset, sizes
// and flags are for the caller to store.
int encodeEntity(vxpk_entity* e, EncodedEntity* out) {
    *out = EncodedEntity{};
    int rc = loadPlain(e, out);
    if (rc != VXPK_SUCCESS) {
        free(out->data);
        out->data = nullptr;
        return rc;
    }
    const uint32_t* key = e->package->key;
    const uint32_t size = out->unpacked;
    const bool shrink = (e->new_flags & VXPK_FLAG_ZLIB) && size >= VXPK_MIN_COMPRESS;
    out->flags = e->new_flags;
    out->stored = size;

    // Bytes enciphered before compression are kept in clear too: if compression does not
    // pay, the entity is stored plain and must then hold the clear bytes.
    uint8_t* clear = nullptr;
    if (teaBeforeCompress(out->flags)) {
        if (shrink) {
            clear = static_cast<uint8_t*>(malloc(size));
            if (!clear) rc = vxpk_error(VXPK_ERR_NO_MEMORY);
            else memcpy(clear, out->data, size);
        }
        tea_encode_buffer(out->data, size, key, 0);
    }
    if (rc == VXPK_SUCCESS && shrink) {
        // Incompressible data can grow slightly under zlib, hence the spare tenth and 12 bytes:
        // 256 bytes get a buffer of 293.
        uLongf bound = uLongf(double(size) * 1.1 + 12);
        uint8_t* packed = static_cast<uint8_t*>(malloc(bound));
        uLongf packedSize = bound;
        // A failed allocation or a result that is not smaller is no error; the entity is then
        // stored uncompressed.
        if (packed && compress(packed, &packedSize, out->data, size) == Z_OK &&
            packedSize < size) {
            free(out->data);
            out->data = packed;
            out->stored = uint32_t(packedSize);
        } else {
            free(packed);
            // This drops the cipher bits as well, so neither cipher step at the end runs and the
            // recorded flags match the plain bytes.
            out->flags = 0;
            if (clear) {
                free(out->data);
                out->data = clear;
                // Ownership has moved to out->data, and the null keeps the free below from
                // releasing it.
                clear = nullptr;
            }
        }
    }
    free(clear);
    if (rc != VXPK_SUCCESS) {
        free(out->data);
        out->data = nullptr;
        return rc;
    }
    // The tail flag matches what storedTail expects of versions above 24, so this output does not
    // suit an older package version. TEA must come before XXTEA because readEntity removes XXTEA
    // first.
    if (teaAfterCompress(out->flags)) tea_encode_buffer(out->data, out->stored, key, 1);
    if (out->flags & VXPK_FLAG_XXTEA) xxtea_encode_buffer(out->data, out->stored, key, 1);
    return VXPK_SUCCESS;
}

}  // namespace cc::vxpk

using namespace cc::vxpk;

extern "C" {

// The 64-bit return type keeps a 32-bit size non-negative, so a negative result can only be an
// error code.
int64_t vxpk_entity_get_size(const vxpk_entity* entity) {
    return entity ? int64_t(entity->unpacked_size) : vxpk_error(VXPK_ERR_NULL_ENTITY);
}

int64_t vxpk_entity_get_packed_size(const vxpk_entity* entity) {
    return entity ? int64_t(entity->stored_size) : vxpk_error(VXPK_ERR_NULL_ENTITY);
}

int64_t vxpk_entity_get_offset(const vxpk_entity* entity) {
    return entity ? int64_t(entity->data_offset) : vxpk_error(VXPK_ERR_NULL_ENTITY);
}

const char* vxpk_entity_get_name(const vxpk_entity* entity) {
    if (!entity) {
        vxpk_error(VXPK_ERR_NULL_ENTITY);
        return nullptr;
    }
    // The string belongs to the entity and lives only as long as it does.
    return entity->name;
}

int vxpk_entity_get_current_flag(const vxpk_entity* entity, uint32_t* flags) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    if (!flags) return vxpk_error(VXPK_ERR_NULL_BUFFER);
    *flags = entity->flags;
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_entity_get_new_flag(const vxpk_entity* entity, uint32_t* flags) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    if (!flags) return vxpk_error(VXPK_ERR_NULL_BUFFER);
    *flags = entity->new_flags;
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_entity_set_flag(vxpk_entity* entity, uint32_t flags) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    // Only new_flags may change here. readEntity needs flags to stay true to the stored bytes, or
    // it would decode them wrongly.
    entity->new_flags = flags;
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_entity_add_flag(vxpk_entity* entity, uint32_t flags) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    entity->new_flags |= flags;
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_entity_sub_flag(vxpk_entity* entity, uint32_t flags) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    entity->new_flags &= ~flags;
    return vxpk_error(VXPK_SUCCESS);
}

// Asks the file only when the range lies past the size last seen, as a read does.
int vxpk_entity_is_ready(const vxpk_entity* entity) {
    if (!entity || !entity->package || entity->package->fd < 0) return 0;
    return rangeInFile(entity->package, entity->data_offset, entity->stored_size) == 1;
}

int vxpk_entity_read(vxpk_entity* entity, void* buffer) {
    // The comma records the error code but returns 0, since this function answers 1 or 0 instead
    // of a result code.
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY), 0;
    if (!buffer) return vxpk_error(VXPK_ERR_NULL_BUFFER), 0;
    int rc = readEntity(entity, static_cast<uint8_t*>(buffer));
    if (rc != VXPK_SUCCESS) return 0;
    vxpk_error(VXPK_SUCCESS);
    return 1;
}

int vxpk_entity_read_partial(vxpk_entity* entity, void* buffer, uint32_t offset, uint32_t size) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    if (!buffer) return vxpk_error(VXPK_ERR_NULL_BUFFER);
    int rc = openedPackage(entity);
    if (rc != VXPK_SUCCESS) return rc;
    const uint32_t f = entity->flags;
    if (f & (VXPK_FLAG_ZLIB | VXPK_FLAG_COMPRESS_RESERVED)) return vxpk_error(VXPK_ERR_PARTIAL_COMPRESSED);
    if (uint64_t(offset) + size > entity->stored_size) return vxpk_error(VXPK_ERR_FILE_READ);
    const bool toEnd = uint64_t(offset) + size == entity->stored_size;
    const bool enciphered = f & (VXPK_FLAG_TEA | VXPK_FLAG_XXTEA);
    if (enciphered && (offset % 8 != 0 || (size % 8 != 0 && !toEnd))) return vxpk_error(VXPK_ERR_UNALIGNED);
    vxpk_package* package = entity->package;
    rc = checkStoredRange(package, uint64_t(entity->data_offset) + offset, size);
    if (rc != VXPK_SUCCESS) return rc;
    rc = readAt(package->fd, off_t(package->base_offset) + entity->data_offset + offset, buffer, size,
                VXPK_PROGRESS_DATA, entity->name);
    if (rc != VXPK_SUCCESS) return rc;
    // The same tail rule as a whole read: only bytes ciphered after compression carry a
    // scrambled tail.
    const bool tail = storedTail(package);
    if (f & VXPK_FLAG_XXTEA) xxtea_decode_buffer(buffer, size, package->key, tail);
    if (teaAfterCompress(f)) tea_decode_buffer(buffer, size, package->key, tail);
    if (teaBeforeCompress(f)) tea_decode_buffer(buffer, size, package->key, 0);
    return vxpk_error(VXPK_SUCCESS);
}

int vxpk_entity_export(vxpk_entity* entity, const char* path, int overwrite) {
    if (!entity) return vxpk_error(VXPK_ERR_NULL_ENTITY);
    if (!path || !*path) return vxpk_error(VXPK_ERR_FILENAME);
    int rc = readable(entity);
    if (rc != VXPK_SUCCESS) return rc;
    uint8_t* data = static_cast<uint8_t*>(malloc(entity->unpacked_size ? entity->unpacked_size : 1));
    if (!data) return vxpk_error(VXPK_ERR_NO_MEMORY);
    if (!vxpk_entity_read(entity, data)) {
        free(data);
        return vxpk_last_error();
    }
    int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL), 0644);
    if (fd < 0) {
        free(data);
        return vxpk_error(createErrorCode(errno));
    }
    rc = writeAt(fd, 0, data, entity->unpacked_size, VXPK_PROGRESS_DATA, entity->name);
    free(data);
    if (close(fd) != 0 && rc == VXPK_SUCCESS) rc = vxpk_error(writeErrorCode(errno));
    if (rc != VXPK_SUCCESS) {
        unlink(path);
        return rc;
    }
    struct utimbuf times = {time_t(entity->mtime), time_t(entity->mtime)};
    if (utime(path, &times) != 0) return vxpk_error(VXPK_ERR_SET_FILETIME);
    return vxpk_error(VXPK_SUCCESS);
}

}  // extern "C"
