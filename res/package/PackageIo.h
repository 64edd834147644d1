// Internal helpers of the package library: the process-wide progress and fixed-time
// settings, whole-range reads and writes with progress chunks, and errno mapping.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include "res/package/vxpk.h"

namespace cc::vxpk {

enum Direction { kRead = 0, kWrite = 1 };

// Reads `size` bytes at `position`; 1 or a negative code (also stored as the last error).
int readAt(int fd, off_t position, void* buffer, size_t size, int kind, const char* name);
int writeAt(int fd, off_t position, const void* buffer, size_t size, int kind, const char* name);
// One progress call outside a read or write (the per-entity save step); 1 or -200.
int progress(int direction, int kind, const char* name, uint32_t done, uint32_t total);

int openErrorCode(int err);
int createErrorCode(int err);
int readErrorCode(int err);
int writeErrorCode(int err);

// The fixed modification time, when enabled.
bool glueTime(uint32_t* time);

// Size of the file behind the descriptor, or -1.
int64_t fileSize(int fd);

// The stored bytes at `offset` (from the package's base) must lie inside the package file;
// 1, or -4 (also stored as the last error).
int checkStoredRange(vxpk_package* package, uint64_t offset, uint64_t size);

// The sizes of a loaded record must describe bytes that can exist: a stored (not
// inflated) entity unpacks to exactly its stored bytes, a compressed one to no more than
// the ceiling and than its stored bytes can inflate to. 1, or -18 (also the last error).
int checkRecordSizes(const vxpk_entity* entity);

// Entity internals shared by the package and save code.
vxpk_entity* newEntity(const char* name, size_t length);
void freeEntity(vxpk_entity* entity);

// An entity's bytes re-encoded for a save, and the record fields that describe them.
struct EncodedEntity {
    uint8_t* data = nullptr;  // malloc'd, `stored` bytes
    uint32_t stored = 0;
    uint32_t unpacked = 0;
    uint32_t flags = 0;
    uint32_t mtime = 0;
};

// Encodes the entity's unpacked bytes (from its source file, else decoded from the
// package) with its new flags. On failure out->data is null.
int encodeEntity(vxpk_entity* entity, EncodedEntity* out);

}  // namespace cc::vxpk
