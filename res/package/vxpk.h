// The package library: reads and writes the enciphered resource package files (a header,
// an XXTEA-enciphered entity table and the entity data, each entity optionally zlib-
// compressed and TEA/XXTEA-enciphered). Plain C interface, integer result codes and a
// process-wide last error; one thread at a time.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Result codes and their texts: X(name, code, text).
#define VXPK_RESULT_LIST(X)                                                             \
    X(SUCCESS, 1, "SUCCESS")                                                            \
    X(ERR_FILE_NOT_FOUND, -1, "ERROR: File not found.")                                 \
    X(ERR_FILE_OPEN, -2, "ERROR: File open error.")                                     \
    X(ERR_FILE_SAVE, -3, "ERROR: File save error.")                                     \
    X(ERR_FILE_READ, -4, "ERROR: File read error.")                                     \
    X(ERR_PERMISSION, -5, "ERROR: Permission denied.")                                  \
    X(ERR_READ_ONLY, -6, "ERROR: Read only file.")                                      \
    X(ERR_GET_FILETIME, -7, "ERROR: Fail to get filetime.")                             \
    X(ERR_FILENAME, -8, "ERROR: Not valid filename.")                                   \
    X(ERR_NOT_PACKAGE, -9, "ERROR: Not valid package.")                                 \
    X(ERR_NO_ENTITY, -10, "ERROR: Cannot find an entity.")                              \
    X(ERR_CREATE_FILE, -11, "ERROR: Cannot create a file.")                             \
    X(ERR_NO_PACKAGE_NAME, -12, "ERROR: Package has no name.")                          \
    X(ERR_NO_VERSION, -13, "ERROR: Package has no version.")                            \
    X(ERR_ZERO_SIZE, -14, "ERROR: File size is zero.")                                  \
    X(ERR_SAME_NAME, -15, "ERROR: Same entity name.")                                   \
    X(ERR_SET_FILETIME, -17, "ERROR: Fail to set filetime.")                            \
    X(ERR_BAD_ENTITY, -18, "ERROR: Not valid entity.")                                  \
    X(ERR_BAD_NAME, -20, "ERROR: Not valid entity name.")                               \
    X(ERR_ALREADY_OPEN, -25, "ERROR: Package is already opened.")                       \
    X(ERR_NOT_OPEN, -26, "ERROR: Package is not opened.")                               \
    X(ERR_SAME_PACKAGE, -27, "ERROR: Same package exists.")                             \
    X(ERR_NO_BUFFER, -28, "ERROR: Buffer is not allocated.")                            \
    X(ERR_NULL_BUFFER, -29, "ERROR: Buffer is null pointer.")                           \
    X(ERR_DECOMPRESS, -30, "ERROR: Fail to decompress.")                                \
    X(ERR_BUFFER_ALLOCATED, -31, "ERROR: Buffer is already allocated.")                 \
    X(ERR_NON_STATIC, -32, "ERROR: This is non-static package.")                        \
    X(ERR_NEED_KEY, -33, "ERROR: Need teakey.")                                         \
    X(ERR_NULL_ENTITY, -40, "ERROR: Entity pointer is null.")                           \
    X(ERR_NULL_PACKAGE, -41, "ERROR: Package pointer is null.")                         \
    X(ERR_FOREIGN_ENTITY, -42, "ERROR: Entity is not in the package.")                  \
    X(ERR_PARTIAL_COMPRESSED, -43, "ERROR: Cannot read compressed entity partially.")   \
    X(ERR_COPY_NULL, -44, "ERROR: Cannot copy string. Source pointer is null.")         \
    X(ERR_COPY_SELF, -45, "ERROR: Cannot copy string to itself.")                       \
    X(ERR_FILE_EXISTS, -46, "ERROR: File already exists.")                              \
    X(ERR_EMPTY_PACKAGE, -47, "ERROR: No entity in the package.")                       \
    X(ERR_UNALIGNED, -48, "ERROR: Offset and size must be aligned by 8 bytes.")         \
    X(ERR_BAD_KEY, -50, "ERROR: Invalid tea key.")                                      \
    X(ERR_ENTITY_NOT_READY, -51, "ERROR: Entity is not ready.")                         \
    X(ERR_PACKAGE_NOT_READY, -52, "ERROR: Package is not ready.")                       \
    X(ERR_NO_MEMORY, -100, "ERROR: Not enough memory.")                                 \
    X(ERR_DISK_FULL, -101, "ERROR: Not enough disk space.")                             \
    X(ERR_NO_SUCH_PACKAGE, -103, "ERROR: Cannot find the package.")                     \
    X(ERR_CANCELED, -200, "ERROR: Canceled by user input.")

enum vxpk_result {
#define VXPK_RESULT_ENUM(name, code, text) VXPK_##name = code,
    VXPK_RESULT_LIST(VXPK_RESULT_ENUM)
#undef VXPK_RESULT_ENUM
    // A package version of 20 or lower; it has no text of its own.
    VXPK_ERR_OLD_VERSION = -255
};

// Entity flag bits.
#define VXPK_FLAG_XXTEA 0x10u
#define VXPK_FLAG_TEA 0x100u
#define VXPK_FLAG_ZLIB 0x1000u
#define VXPK_FLAG_COMPRESS_RESERVED 0x10000u
#define VXPK_FLAG_CIPHER_AFTER_COMPRESS 0x100000u

#define VXPK_VERSION_MIN 21
#define VXPK_VERSION 27
#define VXPK_HEADER_SIZE 24
#define VXPK_RECORD_SIZE 28
#define VXPK_HASH_BUCKETS 257
#define VXPK_HASH_THRESHOLD 256  // lookups use the buckets once the count passes this
#define VXPK_MAX_NAME 512        // names of this many bytes or more are refused
#define VXPK_MIN_COMPRESS 256    // smaller entities are never compressed
// Largest unpacked size a compressed entity may declare unless changed with
// vxpk_set_max_unpacked_size; a table record declaring more is refused when it is loaded.
#define VXPK_DEFAULT_MAX_UNPACKED (256u << 20)
// A zlib stream never inflates to more than this many bytes per stored byte.
#define VXPK_ZLIB_MAX_RATIO 1032u

// Progress callback: direction 0 read / 1 write; kind one of VXPK_PROGRESS_*; the package
// or entity name; bytes (or, for VXPK_PROGRESS_SAVE, entities) done and total. Returns
// nonzero to go on, 0 to cancel (the operation then fails with VXPK_ERR_CANCELED).
#define VXPK_PROGRESS_TABLE 1
#define VXPK_PROGRESS_DATA 2
#define VXPK_PROGRESS_HEADER 3
#define VXPK_PROGRESS_SAVE 4
typedef int (*vxpk_callback)(int direction, int kind, const char* name, uint32_t done, uint32_t total);

typedef struct vxpk_package vxpk_package;
typedef struct vxpk_entity vxpk_entity;

struct vxpk_entity {
    // The entity record as stored in the table.
    uint32_t data_offset;
    uint32_t stored_size;
    uint32_t unpacked_size;
    uint32_t flags;
    uint32_t mtime;
    uint32_t reserved;
    uint16_t name_length;
    uint16_t reserved2;

    uint32_t new_flags;  // flags applied at the next save
    char* name;          // owned, NUL-terminated
    char* source_path;   // owned; set while the data still comes from a file on disk
    vxpk_package* package;
    vxpk_entity* prev;
    vxpk_entity* next;
    vxpk_entity* hash_prev;
    vxpk_entity* hash_next;
};

typedef struct vxpk_bucket {
    vxpk_entity* first;
    vxpk_entity* last;
} vxpk_bucket;

struct vxpk_package {
    // The header, read and written as it is.
    char magic[4];
    uint32_t version;
    uint32_t entity_count;
    uint32_t table_offset;
    uint32_t data_offset;
    uint32_t mtime;

    int fd;
    uint32_t key[4];
    vxpk_entity* first;
    vxpk_entity* last;
    vxpk_entity* current;
    vxpk_bucket* buckets;  // VXPK_HASH_BUCKETS
    int use_hash;
    int external_fd;       // the descriptor is not closed on close
    uint32_t base_offset;  // added to every absolute position in the file
    uint64_t file_size;    // the file's size when last looked at (open, or a read past it)
};

int vxpk_package_alloc(vxpk_package** out, const uint32_t key[4]);
int vxpk_package_init(vxpk_package* package);
vxpk_package* vxpk_package_open(const char* path, const uint32_t key[4]);
int vxpk_package_close(vxpk_package* package);
// 1 when the file starts with a package header, its version stored in *version; 0 when it
// cannot be read or is no package. Neither case touches the last error.
int vxpk_file_version(const char* path, uint32_t* version);

vxpk_entity* vxpk_package_get_entity(vxpk_package* package, const char* name);
vxpk_entity* vxpk_package_get_first_entity(vxpk_package* package);
vxpk_entity* vxpk_entity_next(vxpk_entity* entity);

int64_t vxpk_entity_get_size(const vxpk_entity* entity);
int64_t vxpk_entity_get_packed_size(const vxpk_entity* entity);
int64_t vxpk_entity_get_offset(const vxpk_entity* entity);
const char* vxpk_entity_get_name(const vxpk_entity* entity);
int vxpk_entity_get_current_flag(const vxpk_entity* entity, uint32_t* flags);
int vxpk_entity_get_new_flag(const vxpk_entity* entity, uint32_t* flags);
int vxpk_entity_set_flag(vxpk_entity* entity, uint32_t flags);
int vxpk_entity_add_flag(vxpk_entity* entity, uint32_t flags);
int vxpk_entity_sub_flag(vxpk_entity* entity, uint32_t flags);

int vxpk_entity_is_ready(const vxpk_entity* entity);
// Reads and decodes the whole entity into a buffer of at least its unpacked size.
// Returns 1, or 0 with the cause in the last error.
int vxpk_entity_read(vxpk_entity* entity, void* buffer);
int vxpk_entity_read_partial(vxpk_entity* entity, void* buffer, uint32_t offset, uint32_t size);
int vxpk_entity_export(vxpk_entity* entity, const char* path, int overwrite);

int vxpk_package_add_file(vxpk_package* package, const char* source_path, const char* name,
                          vxpk_entity** out);
int vxpk_package_add_entity(vxpk_package* package, vxpk_entity* entity);
int vxpk_package_remove_entity(vxpk_package* package, vxpk_entity* entity);
int vxpk_package_detach_entity(vxpk_package* package, vxpk_entity* entity);
int vxpk_package_remove_all_entity(vxpk_package* package);
int vxpk_package_detach_all_entity(vxpk_package* package);
int vxpk_package_clear(vxpk_package* package);
int vxpk_package_save(vxpk_package* package, const char* path, int replace);

// Copies `name` into `out` (VXPK_MAX_NAME bytes) with every '\' turned into '/'.
// Returns the length, or a negative code for a null, empty or too long name.
int vxpk_prepare_entityname(const char* name, char out[VXPK_MAX_NAME]);
uint32_t vxpk_name_bucket(const char* name);

void vxpk_enable_callback(vxpk_callback callback, uint32_t chunk_size);
void vxpk_disable_callback(void);
void vxpk_enable_gluetime(uint32_t time);
void vxpk_disable_gluetime(void);
// The ceiling on the unpacked size of a compressed entity (0 restores the default).
void vxpk_set_max_unpacked_size(uint32_t size);
uint32_t vxpk_max_unpacked_size(void);

int vxpk_error(int code);  // stores the last error and returns it
int vxpk_last_error(void);
const char* vxpk_error_to_str(int code);

#ifdef __cplusplus
}
#endif
