// Writes a small zip archive with minizip, for fixtures that need an application archive.
#pragma once

#include <map>
#include <string>

namespace eng::testing {

// Entries are name → bytes, stored deflated. Replaces the file; false on failure.
bool writeZip(const std::string& path, const std::map<std::string, std::string>& entries);

}  // namespace eng::testing
