/*
 * Reads whole files into memory and replaces files by way of a temporary one. Both functions work
 * on raw descriptors, retry reads and writes interrupted by a signal, close what they open, and
 * report failure as false plus a message in *error.
 */
#include "res/codec/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cc {

bool readFileBytes(const std::string& path, std::vector<unsigned char>* out, size_t maxLength, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = path + " is not a regular file";
        ::close(fd);
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory; exactly maxLength
    // bytes still pass.
    if (static_cast<unsigned long long>(st.st_size) > maxLength) {
        *error = path + " is too large (" + std::to_string(st.st_size) + " bytes; at most " +
                 std::to_string(maxLength) + ")";
        ::close(fd);
        return false;
    }
    out->resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out->size()) {
        ssize_t n = ::read(fd, out->data() + done, out->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;  // the file shrank while we read it
        done += size_t(n);
    }
    out->resize(done);
    ::close(fd);
    return true;
}

bool writeFileReplacing(const std::string& path, const void* data, size_t size, unsigned mode, std::string* error) {
    // Placed in the target's directory, because rename cannot cross file systems.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        *error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp opens the file to its owner alone; fchmod then sets mode exactly, without applying
    // the umask.
    bool ok = ::fchmod(fd, mode) == 0;
    int failure = ok ? 0 : errno;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (ok && done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            failure = n < 0 ? errno : ENOSPC;
        } else {
            done += size_t(n);
        }
    }
    // Closing can report a delayed write error, so it must succeed before the rename.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        *error = "cannot write " + path + ": " + std::strerror(failure);
    }
    return ok;
}

}  // namespace cc
