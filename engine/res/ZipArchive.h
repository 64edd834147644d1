// Reading whole entries of a zip archive (the application archive) through minizip. Entry
// names are compared case-sensitively.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class ZipArchive {
public:
    // Null when the file is missing or not a zip archive.
    static std::unique_ptr<ZipArchive> open(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool hasEntry(const std::string& name);
    // Reads the whole entry; false when it is absent, damaged or not the size it claims.
    bool read(const std::string& name, std::vector<unsigned char>& out);
    std::vector<std::string> entryNames();
    const std::string& path() const { return path_; }

private:
    ZipArchive(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};

}  // namespace eng
