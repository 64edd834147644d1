// The resource settings the file loader works from: directory or package mode, the
// package name and its key index, and the lookup that maps a base name to the directory
// holding it. The resource path manager owns these once it exists; until then start-up
// and tests set them here, and the manager will forward to this struct.
#pragma once

#include <functional>
#include <string>

#include "app/BuildConstants.h"

namespace cc {

enum class ResourceMode { Directory, Package };

struct ResourceSettings {
    ResourceMode mode = ResourceMode::Directory;
    std::string packageName = kPackageName;
    int keyIndex = kPackageKeyIndex;
    // The directory (with its trailing "/") that holds a file of this base name, or false
    // when none is known. Empty: names are used as they are.
    std::function<bool(const std::string& baseName, std::string* directory)> directoryOf;
};

// The process-wide settings.
ResourceSettings& resourceSettings();

}  // namespace cc
