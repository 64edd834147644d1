// The file-name part of a path: what follows the last "/" or "\" (the whole text when it has
// neither). Resource lookups key files by it.
#pragma once

#include <string>

namespace cc {

inline std::string fileBaseName(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace cc
