// The words for a package that did not open, shared by the tools: the library's text for
// the result code, the version when the reader does not know it, and "(wrong key?)" only
// where the key could be the cause.
#pragma once

#include <string>

namespace cc {

// For example "version 20 is not supported; 21-27 are" or "ERROR: Invalid tea key. (wrong key?)".
std::string describePackageOpenFailure(const std::string& path, int code);

}  // namespace cc
