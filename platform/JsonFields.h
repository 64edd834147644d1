// Reading the JSON objects that the shell and the account service send: the whole text must
// be one object, and every member is checked for its kind before it is read, so a value of
// the wrong kind is a parse failure instead of an exception from JsonCpp.
#pragma once

#include <json/value.h>

#include <string>

namespace cc::json {

// One JSON object and nothing after it; false (root untouched) for anything else,
// including text nested too deeply for the reader.
bool parseObject(const std::string& text, Json::Value* root);

// A text member: an absent or null member reads as empty; false for any other kind.
bool readText(const Json::Value& object, const char* key, std::string* out);
// A required integer member that fits 32 bits; false when absent or of another kind.
bool readInt(const Json::Value& object, const char* key, int* out);

// The object as compact JSON text, UTF-8 left as it is.
std::string writeCompact(const Json::Value& value);

}  // namespace cc::json
