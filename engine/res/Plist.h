// XML property lists into a Value tree: dict, array, string, integer, real, true, false,
// date and data (base64). Reads go through FileUtils like every other resource.
#pragma once

#include "engine/res/Value.h"

#include <cstddef>
#include <string>

namespace eng {

// False (and out untouched) for malformed XML or a document that is not a property list.
bool parsePlist(const char* data, std::size_t length, Value& out);
// The root value of the file, or null when it cannot be read or parsed (with a log line).
Value readPlist(const std::string& path);

// Plist geometry strings: "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; false when malformed.
bool parsePointString(const std::string& text, float& x, float& y);
bool parseRectString(const std::string& text, float& x, float& y, float& w, float& h);

// Standard base64 with whitespace ignored; false on any other stray character.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);

}  // namespace eng
