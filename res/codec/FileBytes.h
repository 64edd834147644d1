// Whole-file reads and replace-on-success writes used by the module's file operations and
// the codec tools.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cc {

// Reads a whole regular file of at most maxLength bytes; false with *error otherwise.
bool readFileBytes(const std::string& path, std::vector<unsigned char>* out, size_t maxLength, std::string* error);

// Writes `size` bytes to a temporary file beside `path` and renames it into place, so the
// target is either the old file or the complete new one. `mode` gives the permission bits.
bool writeFileReplacing(const std::string& path, const void* data, size_t size, unsigned mode, std::string* error);

}  // namespace cc
