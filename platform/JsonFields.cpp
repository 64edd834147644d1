/*
 * Turns JSON text into a JsonCpp object and back. parseObject builds into a local value and moves
 * it out only on success; readText and readInt then look at a member's kind before converting it,
 * and writeCompact makes the return trip.
 */
#include "platform/JsonFields.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace cc::json {

bool parseObject(const std::string& text, Json::Value* root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Without this the reader would accept an object followed by other text and ignore the rest.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    try {
        // The reader throws when its nesting limit is passed.
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return false;
    } catch (const std::exception&) {
        return false;
    }
    if (!parsed.isObject()) return false;
    *root = std::move(parsed);
    return true;
}

bool readText(const Json::Value& object, const char* key, std::string* out) {
    // find returns null for an absent key and adds nothing, but it throws on a value that is
    // neither object nor null, so pass what parseObject filled.
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    if (!member || member->isNull()) {
        out->clear();
        return true;
    }
    if (!member->isString()) return false;
    *out = member->asString();
    return true;
}

bool readInt(const Json::Value& object, const char* key, int* out) {
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    // isInt goes by value: 3.0 passes as 3, while 2147483648 and "3" fail.
    if (!member || !member->isInt()) return false;
    *out = member->asInt();
    return true;
}

std::string writeCompact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace cc::json
