/*
 * Finds and reads resources as whole byte buffers and provides the writable directory. FileUtils
 * asks the installed FileSource for a full path and then for the bytes at that path; the default
 * source sends absolute paths to readDiskFile() and the rest to the application archive. Raw
 * buffers come from new[] and pass to the caller, who must delete[] them, while readFile() copies
 * into a vector and frees its own. A null buffer means failure, and an empty file is a non-null
 * buffer with size 0.
 */
#include "engine/res/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/res/ZipArchive.h"
#include "engine/ui/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::unique_ptr<FileUtils>& instance() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are initialised.
    static std::unique_ptr<FileUtils> utils;
    return utils;
}

unsigned char* copyOut(const std::vector<unsigned char>& data, std::size_t* size) {
    // One spare byte so that an empty file is still a valid (non-null) buffer.
    auto* buffer = new unsigned char[data.size() + 1];
    if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
    // The extra zero is not counted in the size: 3 bytes of data take a 4-byte buffer and report
    // 3.
    buffer[data.size()] = 0;
    if (size) *size = data.size();
    return buffer;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

std::string DefaultFileSource::fullPath(const std::string& name) {
    if (name.empty() || FileUtils::isAbsolutePath(name)) return name;
    // With root "/data", "a.png" becomes "/data/a.png" and is later read from disk. Without a root
    // the name stays relative, and getFileData() looks for "assets/a.png" in the archive.
    const std::string& root = services().resourceRoot;
    if (!root.empty()) return joinPath(root, name);
    return name;
}

unsigned char* DefaultFileSource::getFileData(const std::string& fullPath, const char* mode, std::size_t* size) {
    (void)mode;  // bytes are read as they are in both modes
    if (FileUtils::isAbsolutePath(fullPath)) return FileUtils::readDiskFile(fullPath, size);
    const std::string& archive = services().archivePath;
    if (archive.empty()) return nullptr;
    return FileUtils::shared()->getFileDataFromZip(archive, "assets/" + fullPath, size);
}

FileUtils* FileUtils::shared() {
    if (!instance()) instance() = std::make_unique<FileUtils>();
    return instance().get();
}

// Pointers obtained from shared() dangle after this; the next shared() builds a new instance.
void FileUtils::purge() { instance().reset(); }

std::string FileUtils::fullPathFromRelativePath(const std::string& name) { return source_->fullPath(name); }

unsigned char* FileUtils::getFileData(const char* name, const char* mode, std::size_t* size) {
    // Zeroed up front so that every failing path leaves a defined size.
    if (size) *size = 0;
    if (!name || !mode) {
        log("FileUtils: invalid read of %s (mode %s)", name ? name : "(null)", mode ? mode : "(null)");
        return nullptr;
    }
    std::string full = source_->fullPath(name);
    // Received in a local because the caller may pass a null size, while the source is always
    // given a valid pointer.
    std::size_t got = 0;
    unsigned char* data = source_->getFileData(full, mode, &got);
    if (data) {
        if (size) *size = got;
        return data;
    }
    log("FileUtils: cannot get data of %s (%s)", name, full.c_str());
    if (popupNotify_) messageBox("Get data from file(" + full + ") failed!", "Notification");
    return nullptr;
}

// Fails quietly, with neither the log line nor the message box of getFileData(), which suits files
// that may be absent. On failure the vector is left empty.
bool FileUtils::readFile(const std::string& name, std::vector<unsigned char>& out) {
    out.clear();
    std::size_t size = 0;
    unsigned char* data = source_->getFileData(source_->fullPath(name), "rb", &size);
    if (!data) return false;
    out.assign(data, data + size);
    delete[] data;
    return true;
}

std::string FileUtils::writablePath() {
    std::string dir = services().writableDir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset and falls through to the next choice.
        if (xdg && *xdg)
            dir = joinPath(xdg, "cardcore");
        else if (home && *home)
            dir = joinPath(home, ".local/share/cardcore");
        else
            dir = "/tmp/cardcore";
    }
    // The trailing slash lets callers append a file name directly.
    if (dir.back() != '/') dir += '/';
    std::lock_guard<std::mutex> lock(writableMutex_);
    // Remembers the last directory created, so repeated calls skip the file system. A changed
    // writableDir no longer matches and is created in turn.
    if (dir == createdWritable_) return dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failed creation is not remembered, so the next call tries again. The path is returned
    // either way, and the caller notices only when opening a file there.
    if (!ec) createdWritable_ = dir;
    return dir;
}

std::string FileUtils::archivePath() { return services().archivePath; }

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipPath, const std::string& entry, std::size_t* size) {
    if (size) *size = 0;
    // The archive is opened anew for each read and closed on return, so many small reads repeat
    // that cost.
    auto zip = ZipArchive::open(zipPath);
    if (!zip) return nullptr;
    std::vector<unsigned char> data;
    if (!zip->read(entry, data)) return nullptr;
    return copyOut(data, size);
}

// Only the pointer is stored: the source must outlive its use here. Null restores the built-in
// one.
void FileUtils::setFileSource(FileSource* source) { source_ = source ? source : &defaultSource_; }

// The file's size first, then one read into a buffer of that size plus the spare zero
// byte every returned buffer has. A file that reports no size (a pipe, a file of /proc) or that grows while
// it is read is read on in steps until its end.
unsigned char* FileUtils::readDiskFile(const std::string& path, std::size_t* size) {
    if (size) *size = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    // The reported size is just a starting capacity. Anything that is not a regular file with a
    // positive size starts at 64 KiB, and the loop below finds the true end.
    std::size_t capacity = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0
                               ? std::size_t(st.st_size)
                               : std::size_t(64 * 1024);
    auto* buffer = new unsigned char[capacity + 1];
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        // A full buffer cannot be passed to read(), because a request for 0 bytes returns 0 and
        // looks like the end. For a steady 10-byte file, the first read fills all 10 and the probe
        // returns 0. If the file has grown, capacity becomes 20 and the probed byte goes to index
        // 10.
        if (filled == capacity) {
            // Full: a one-byte probe tells the end from a file that grew.
            unsigned char probe;
            const ssize_t n = ::read(fd, &probe, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            auto* larger = new unsigned char[capacity * 2 + 1];
            std::memcpy(larger, buffer, filled);
            delete[] buffer;
            buffer = larger;
            capacity *= 2;
            buffer[filled++] = probe;
            continue;
        }
        // May return fewer bytes than asked for, so only 0 counts as the end. A read interrupted
        // by a signal is repeated.
        const ssize_t n = ::read(fd, buffer + filled, capacity - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        filled += std::size_t(n);
    }
    ::close(fd);
    // After a read error the partial content is dropped, so a caller never takes a truncated file
    // for a whole one.
    if (!ok) {
        delete[] buffer;
        return nullptr;
    }
    // In bounds even when the buffer is full, since every allocation has capacity + 1 bytes.
    buffer[filled] = 0;
    if (size) *size = filled;
    return buffer;
}

// Keeps the final separator, so a sibling's name can be appended: "ui/a/b.png" gives "ui/a/", and
// "b.png" gives an empty string.
std::string FileUtils::directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileUtils::fileExists(const std::string& path) {
    struct stat st;
    // stat() follows symbolic links, so a link to a regular file counts; a directory does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace eng
