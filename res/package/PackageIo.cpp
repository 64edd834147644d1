// Progress-chunked file I/O, errno mapping and the process-wide settings of the package
// library.
#include "res/package/PackageIo.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cc::vxpk {
namespace {

vxpk_callback progressCallback = nullptr;
uint32_t progressChunk = 0;
bool glueEnabled = false;
uint32_t glueValue = 0;
uint32_t maxUnpacked = VXPK_DEFAULT_MAX_UNPACKED;

// With size 10 and chunk 4 the steps are 4, 4 and 2 bytes, reported at 0, 4 and 8, then once more
// at 10. A cancel stops before the next step, so chunks already written stay in the file.
template <typename Transfer>
int chunked(int direction, size_t size, int kind, const char* name, Transfer transfer) {
    if (!progressCallback) return transfer(0, size);
    size_t chunk = progressChunk ? progressChunk : size;
    size_t done = 0;
    // The body runs at least once, so an empty range still reports its start and end.
    do {
        int rc = progress(direction, kind, name, uint32_t(done), uint32_t(size));
        if (rc != VXPK_SUCCESS) return rc;
        size_t step = size - done < chunk ? size - done : chunk;
        rc = transfer(done, step);
        if (rc != VXPK_SUCCESS) return rc;
        done += step;
    } while (done < size);
    // A cancel here fails the call although all bytes were transferred.
    return progress(direction, kind, name, uint32_t(size), uint32_t(size));
}

}  // namespace

// The errno mappers only return a code; storing it as the last error is left to the caller, as
// readAt does through vxpk_error.
int openErrorCode(int err) {
    if (err == ENOENT) return VXPK_ERR_FILE_NOT_FOUND;
    if (err == EEXIST) return VXPK_ERR_FILE_EXISTS;
    return VXPK_ERR_FILE_OPEN;
}

int createErrorCode(int err) {
    if (err == EACCES || err == EPERM || err == EROFS) return VXPK_ERR_READ_ONLY;
    if (err == EEXIST) return VXPK_ERR_FILE_EXISTS;
    if (err == ENOENT) return VXPK_ERR_FILE_NOT_FOUND;
    return VXPK_ERR_CREATE_FILE;
}

int readErrorCode(int err) {
    return (err == EACCES || err == EPERM) ? VXPK_ERR_PERMISSION : VXPK_ERR_FILE_READ;
}

int writeErrorCode(int err) {
    if (err == EACCES || err == EPERM) return VXPK_ERR_PERMISSION;
    if (err == ENOSPC || err == EDQUOT) return VXPK_ERR_DISK_FULL;
    return VXPK_ERR_FILE_SAVE;
}

int readAt(int fd, off_t position, void* buffer, size_t size, int kind, const char* name) {
    auto transfer = [&](size_t from, size_t count) -> int {
        uint8_t* dst = static_cast<uint8_t*>(buffer) + from;
        while (count > 0) {
            ssize_t got = pread(fd, dst, count, position + off_t(from));
            if (got < 0 && errno == EINTR) continue;
            // End of file before the range is filled counts as a read error, and the buffer may
            // then be partly overwritten.
            if (got <= 0) return vxpk_error(got < 0 ? readErrorCode(errno) : VXPK_ERR_FILE_READ);
            dst += got;
            from += size_t(got);
            count -= size_t(got);
        }
        return VXPK_SUCCESS;
    };
    return chunked(kRead, size, kind, name, transfer);
}

int writeAt(int fd, off_t position, const void* buffer, size_t size, int kind, const char* name) {
    auto transfer = [&](size_t from, size_t count) -> int {
        const uint8_t* src = static_cast<const uint8_t*>(buffer) + from;
        while (count > 0) {
            ssize_t put = pwrite(fd, src, count, position + off_t(from));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return vxpk_error(put < 0 ? writeErrorCode(errno) : VXPK_ERR_DISK_FULL);
            src += put;
            from += size_t(put);
            count -= size_t(put);
        }
        return VXPK_SUCCESS;
    };
    return chunked(kWrite, size, kind, name, transfer);
}

int progress(int direction, int kind, const char* name, uint32_t done, uint32_t total) {
    if (progressCallback && !progressCallback(direction, kind, name, done, total))
        return vxpk_error(VXPK_ERR_CANCELED);
    return VXPK_SUCCESS;
}

// Leaves *time untouched when disabled, so test the result first. The separate flag lets 0 be a
// fixed time.
bool glueTime(uint32_t* time) {
    if (glueEnabled) *time = glueValue;
    return glueEnabled;
}

int checkRecordSizes(const vxpk_entity* e) {
    const uint32_t f = e->flags;
    if (uint64_t(e->data_offset) + e->stored_size > UINT32_MAX) return vxpk_error(VXPK_ERR_BAD_ENTITY);
    const bool inflated = (f & VXPK_FLAG_ZLIB) && e->unpacked_size >= VXPK_MIN_COMPRESS;
    const bool reserved = (f & VXPK_FLAG_COMPRESS_RESERVED) && !(f & VXPK_FLAG_ZLIB);
    if (!inflated && !reserved) {
        return e->unpacked_size == e->stored_size ? VXPK_SUCCESS : vxpk_error(VXPK_ERR_BAD_ENTITY);
    }
    if (e->unpacked_size > maxUnpacked) return vxpk_error(VXPK_ERR_BAD_ENTITY);
    if (inflated && uint64_t(e->unpacked_size) > uint64_t(e->stored_size) * VXPK_ZLIB_MAX_RATIO)
        return vxpk_error(VXPK_ERR_BAD_ENTITY);
    return VXPK_SUCCESS;
}

int64_t fileSize(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return -1;
    return int64_t(st.st_size);
}

}  // namespace cc::vxpk

using namespace cc::vxpk;

extern "C" {

void vxpk_enable_callback(vxpk_callback callback, uint32_t chunk_size) {
    progressCallback = callback;
    progressChunk = chunk_size;
}

void vxpk_disable_callback(void) {
    progressCallback = nullptr;
    progressChunk = 0;
}

void vxpk_enable_gluetime(uint32_t time) {
    glueEnabled = true;
    glueValue = time;
}

void vxpk_disable_gluetime(void) { glueEnabled = false; }

void vxpk_set_max_unpacked_size(uint32_t size) { maxUnpacked = size ? size : VXPK_DEFAULT_MAX_UNPACKED; }

uint32_t vxpk_max_unpacked_size(void) { return maxUnpacked; }

}  // extern "C"
