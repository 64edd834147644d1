// The file-source hook: where the bytes of a named resource come from. The core installs
// its package-aware source; the default reads absolute paths from disk and everything else
// from the resource folder or the application archive.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class FileSource {
public:
    virtual ~FileSource() = default;
    // The full path of a resource name (what getFileData is then asked for).
    virtual std::string fullPath(const std::string& name) = 0;
    // A new[] buffer the caller delete[]s and its size, or null. An empty file gives a
    // non-null buffer and size 0.
    virtual unsigned char* getFileData(const std::string& fullPath, const char* mode, std::size_t* size) = 0;
};

// Absolute paths come from disk. Other names come from Services::resourceRoot when it is
// set (the folder stands in for the archive), else from the entry "assets/" + name of the
// application archive (Services::archivePath).
class DefaultFileSource : public FileSource {
public:
    std::string fullPath(const std::string& name) override;
    unsigned char* getFileData(const std::string& fullPath, const char* mode, std::size_t* size) override;
};

}  // namespace eng
