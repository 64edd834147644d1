// The game's file source: disk, resource package and application archive.
#include "res/PackageFileSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "res/DownloadedFiles.h"
#include "res/FileName.h"
#include "res/PackageAccess.h"
#include "res/ResPathManager.h"

namespace cc {
namespace {

// Turns a resource name into a heap buffer, choosing between disk, the resource package and the
// application archive. Absolute paths go straight to disk; other names go to the archive, or in
// package mode to the package first and the archive second. The package is read from a working
// copy in the writable folder, which prepareWorkingCopy must have put in place before the slot is
// opened. That slot is then kept in packageSlot_ for later reads until forgetPackage drops it.
constexpr const char* kAssetsPrefix = "assets/";
constexpr const char* kMarkerSuffix = "flag.txt";
constexpr const char* kExtractSuffix = ".part";

// Handles short writes by advancing and interrupted ones by retrying. With size 0 the loop is
// skipped and data may be null, which is how the empty marker file is made.
bool writeWhole(const std::string& path, const unsigned char* data, std::size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < size;) {
        ssize_t put = write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        ok = put > 0;
        if (ok) done += std::size_t(put);
    }
    // The system call stands first in each condition so that it runs even after an earlier
    // failure; otherwise the descriptor would leak.
    ok = fsync(fd) == 0 && ok;
    return close(fd) == 0 && ok;
}

}  // namespace

PackageFileSource::~PackageFileSource() = default;

// The caller's own folder is dropped when the manager knows the base name. The directory is joined
// without a separator, so it must end with one.
std::string PackageFileSource::fullPath(const std::string& name) {
    const std::string base = fileBaseName(name);
    const char* directory = CCResPathManager::sharedManager()->GetResPath(base.c_str());
    return directory ? directory + base : name;
}

std::string PackageFileSource::workingCopyPath() const {
    return eng::FileUtils::shared()->writablePath() + CCResPathManager::sharedManager()->GetPackageName();
}

// The key index is part of the name: index 7 looks for "7flag.txt", so a copy marked only for
// index 6 does not count.
std::string PackageFileSource::markerPath() const {
    return eng::FileUtils::shared()->writablePath() + std::to_string(CCResPathManager::sharedManager()->GetKeyIndex()) + kMarkerSuffix;
}

unsigned char* PackageFileSource::getFileData(const std::string& fullPath, const char* mode, std::size_t* size) {
    if (size) *size = 0;
    if (!mode) {
        eng::log("package loader: no open mode for %s", fullPath.c_str());
        return nullptr;
    }
    if (eng::FileUtils::isAbsolutePath(fullPath)) {
        std::size_t length = 0;
        unsigned char* data = eng::FileUtils::readDiskFile(fullPath, &length);
        if (data && !IsDownloadedTableAccepted(fullPath, data, length)) {
            // A downloaded table that fails its digest gives way to the packaged one.
            delete[] data;
            return getFileData(fileBaseName(fullPath), mode, size);
        }
        if (size) *size = length;
        return data;
    }

    std::string path = fullPath;
    if (size_t at = path.find(kAssetsPrefix); at != std::string::npos) path.erase(at, std::strlen(kAssetsPrefix));
    const CCResPathManager* settings = CCResPathManager::sharedManager();
    if (!settings->IsPackageMode()) return fromArchive(path, mode, size);

    if (!prepareWorkingCopy()) return nullptr;
    unsigned char* data = getFileDataFromPackage(path, size, workingCopyPath(), settings->GetKeyIndex());
    if (!data) data = fromArchive(path, mode, size);
    return data;
}

unsigned char* PackageFileSource::fromArchive(const std::string& name, const char* mode, std::size_t* size) {
    return archive_.getFileData(archive_.fullPath(name), mode, size);
}

// The working copy must be the package of this build: a copy without this key index's
// marker is from another build and is replaced.
bool PackageFileSource::prepareWorkingCopy() {
    const std::string copy = workingCopyPath();
    const std::string marker = markerPath();
    const bool haveCopy = eng::FileUtils::fileExists(copy);
    if (haveCopy && eng::FileUtils::fileExists(marker)) return true;
    if (haveCopy) {
        // The slot must go before the file: packageOpen matches by path and would otherwise keep
        // serving the old package. Its contents are discarded, not saved.
        forgetPackage();
        if (unlink(copy.c_str()) != 0) {
            eng::log("package loader: cannot remove the old working copy %s", copy.c_str());
            return false;
        }
    }
    // If the process stops after this step but before the marker is written, the next call finds a
    // copy without a marker and extracts again.
    if (!extractWorkingCopy(copy)) return false;
    // The marker says the copy is complete, so it comes only after the rename.
    if (!writeWhole(marker, nullptr, 0)) {
        eng::log("package loader: cannot create the marker %s", marker.c_str());
        return false;
    }
    return true;
}

bool PackageFileSource::extractWorkingCopy(const std::string& copy) {
    const std::string& name = CCResPathManager::sharedManager()->GetPackageName();
    std::size_t size = 0;
    unsigned char* data = archive_.getFileData(archive_.fullPath(name), "rb", &size);
    if (!data) {
        eng::log("package loader: the application archive has no %s%s", kAssetsPrefix, name.c_str());
        return false;
    }
    const std::string part = copy + kExtractSuffix;
    // The rename happens only after a complete write, so an interrupted extraction leaves a
    // ".part" file and never a truncated package under the real name.
    bool ok = writeWhole(part, data, size) && rename(part.c_str(), copy.c_str()) == 0;
    delete[] data;
    if (!ok) {
        unlink(part.c_str());
        eng::log("package loader: cannot extract the package to %s", copy.c_str());
    }
    return ok;
}

void PackageFileSource::forgetPackage() {
    if (packageSlot_ >= 0) cc::packageDiscard(packageSlot_);
    packageSlot_ = -1;
}

unsigned char* PackageFileSource::getFileDataFromPackage(const std::string& name, std::size_t* size,
                                                         const std::string& packagePath, int keyIndex) {
    if (size) *size = 0;
    // Path and key index matter only while no slot is held; later calls reuse the open one. A full
    // table gives -1, which the read below rejects and the next call tries again.
    if (packageSlot_ == -1) packageSlot_ = packageOpen(fullPath(packagePath).c_str(), keyIndex);
    // The package is one flat namespace of base names.
    const std::string base = fileBaseName(name);
    uint32_t length = 0;
    // This first pass only asks for the length; the second one decodes into a buffer of that size.
    if (!packageReadFile(packageSlot_, base.c_str(), nullptr, &length)) {
        eng::log("package loader: the package does not hold %s", base.c_str());
        return nullptr;
    }
    // One spare byte so that an empty entity is still a valid buffer.
    auto* buffer = new unsigned char[std::size_t(length) + 1];
    if (!packageReadFile(packageSlot_, base.c_str(), buffer, &length)) {
        delete[] buffer;
        return nullptr;
    }
    // The terminator is not counted in the size: a 5-byte entity takes 6 bytes and reports 5. The
    // caller owns the buffer and releases it with delete[].
    buffer[length] = 0;
    if (size) *size = length;
    return buffer;
}

}  // namespace cc
