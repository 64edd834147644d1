/*
 * Supports two walks: one writes a message as JSON text, the other fills a message from a list of
 * values. The writer keeps a stack of open objects and arrays, which decides separators, keys and
 * closing brackets. The reader takes values in order and keeps its first failure. Both need finish
 * as the last call, to close the brackets or to refuse leftover values.
 */
#include "net/messages/ValueWalk.h"

#include <json/writer.h>

namespace cc::msg {

std::string jsonText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// ---------------------------------------------------------------------------
NamedWriter::NamedWriter(std::string& out, size_t limit) : out_(out), limit_(limit) {
    out_ += '{';
    levels_.push_back(Level{});
}

void NamedWriter::finish() {
    while (!levels_.empty()) leave();
}

bool NamedWriter::room(const char* name) {
    // The limit is tested before the key is written, so a cut walk leaves no key without a value.
    if (emitted_ >= limit_) return false;
    ++emitted_;
    key(name);
    return true;
}

void NamedWriter::key(const char* name) {
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    if (level.isArray) return;
    std::string unique = name ? name : "value";
    const std::string base = unique;
    // Three fields named id in one object become id, id_2 and id_3; the suffix grows until the
    // name is unused at this level.
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const std::string& k : level.keys) taken = taken || k == unique;
        if (!taken) break;
        unique = base + "_" + std::to_string(n);
    }
    level.keys.push_back(unique);
    out_ += jsonText(Json::Value(unique));
    out_ += ':';
}

void NamedWriter::enter(const char* name, bool isArray) {
    key(name);
    out_ += isArray ? '[' : '{';
    Level level;
    level.isArray = isArray;
    levels_.push_back(std::move(level));
}

void NamedWriter::leave() {
    out_ += levels_.back().isArray ? ']' : '}';
    levels_.pop_back();
}

// ---------------------------------------------------------------------------
const Json::Value* ValueReader::next(const char* name) {
    if (!ok_) return nullptr;
    // Stays on the value being taken while index_ moves on, so an error gives that value's
    // zero-based place.
    position_ = index_;
    if (!values_.isArray() || index_ >= values_.size()) {
        fail(name, "is missing: the values end before the fields");
        return nullptr;
    }
    return &values_[index_++];
}

bool ValueReader::hexOfSize(const Json::Value& v, size_t n, uint8_t* out) {
    if (!v.isString() || !eng::fromHex(v.asString(), scratch_) || scratch_.size() != n) return false;
    // With n at 0 data() may be null, which memcpy must not get.
    if (n > 0) std::memcpy(out, scratch_.data(), n);
    return true;
}

void ValueReader::fail(const char* name, const char* what) {
    if (!ok_) return;
    ok_ = false;
    char field[96];
    path_.set(name);
    path_.format(field, sizeof field);
    error_ = "value " + std::to_string(position_) + " (" + field + ") " + what;
}

bool ValueReader::finish() {
    // With 5 values and 3 taken, the text reports 2 left; an earlier error is kept.
    if (ok_ && values_.isArray() && index_ < values_.size()) {
        ok_ = false;
        error_ = std::to_string(values_.size() - index_) + " value(s) left after the last field";
    }
    return ok_;
}

}  // namespace cc::msg
