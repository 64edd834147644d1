// File utilities: every engine-internal read goes through the installed FileSource, so
// package resources work everywhere. Also the writable directory and zip entry reads.
#pragma once

#include "engine/res/FileSource.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* shared();
    static void purge();

    std::string fullPathFromRelativePath(const std::string& name);

    // A new[] buffer owned by the caller (delete[]) and its size, or null. A failure writes
    // a log line and, while pop-up notification is on, shows the "Notification" box
    // "Get data from file(<full path>) failed!". Sources therefore do not show it.
    unsigned char* getFileData(const char* name, const char* mode, std::size_t* size);
    unsigned char* getFileData(const std::string& name, const char* mode, std::size_t* size) {
        return getFileData(name.c_str(), mode, size);
    }
    // The same read into a vector; false on failure (no box, no log line).
    bool readFile(const std::string& name, std::vector<unsigned char>& out);

    // The writable directory with a trailing "/", created when missing (once for each
    // directory the settings name: reads ask for it many times at start).
    std::string writablePath();
    // The application archive's path (may be empty).
    std::string archivePath();

    // A whole zip entry (case-sensitive name) as a new[] buffer, or null.
    unsigned char* getFileDataFromZip(const std::string& zipPath, const std::string& entry, std::size_t* size);

    // Null restores the default source. The source stays owned by the caller.
    void setFileSource(FileSource* source);
    FileSource* fileSource() { return source_; }

    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

    // Disk helpers for absolute paths.
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // The folder part of a path with its trailing separator ('/' or '\\'); empty for a bare
    // name. Files named inside a resource (atlas pictures, font pages) sit beside it.
    static std::string directoryOf(const std::string& path);
    static unsigned char* readDiskFile(const std::string& path, std::size_t* size);
    static bool fileExists(const std::string& path);

private:
    DefaultFileSource defaultSource_;
    FileSource* source_ = &defaultSource_;
    bool popupNotify_ = true;
    std::mutex writableMutex_;
    std::string createdWritable_;  // the last writable directory made or found present
};

}  // namespace eng
