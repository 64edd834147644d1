// The game's file source for the engine's file loader: absolute paths from disk, other
// names from the resource package (a working copy extracted from the application archive
// into the writable directory) in package mode, and from the archive otherwise or when the
// package does not hold the file.
#pragma once

#include <cstddef>
#include <string>

#include "engine/res/FileSource.h"

namespace cc {

class PackageFileSource : public eng::FileSource {
public:
    ~PackageFileSource() override;

    // The directory the resource path manager registers for the name's base name, followed
    // by that base name; otherwise the name unchanged. The mode, package name and key index
    // come from the resource path manager as well.
    std::string fullPath(const std::string& name) override;
    unsigned char* getFileData(const std::string& fullPath, const char* mode, std::size_t* size) override;

    // The entity named by the base name of `name` from the package at `packagePath`, as a
    // new[] buffer, or null. Opens the package on first use and keeps its slot.
    unsigned char* getFileDataFromPackage(const std::string& name, std::size_t* size, const std::string& packagePath,
                                          int keyIndex);

    // The working copy of the package and its marker for the current settings.
    std::string workingCopyPath() const;
    std::string markerPath() const;

    // The slot of the resource package, -1 until it is first opened.
    int packageSlot() const { return packageSlot_; }

private:
    unsigned char* fromArchive(const std::string& name, const char* mode, std::size_t* size);
    bool prepareWorkingCopy();
    bool extractWorkingCopy(const std::string& copy);
    void forgetPackage();

    eng::DefaultFileSource archive_;
    int packageSlot_ = -1;
};

}  // namespace cc
