/*
 * Converts between message fields and JSON, with hex text for byte runs. NamedWriter appends
 * straight to the output string and keeps a stack of open objects and arrays, so enter and leave
 * must pair up and finish closes what is still open. ValueReader moves one cursor through a flat
 * array and stops taking values at its first error.
 */
#include "net/messages/ValueWalk.h"

#include <json/writer.h>

namespace cc::msg {

std::string toHex(const uint8_t* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool fromHex(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    if (text.size() % 2 != 0) return false;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // For "4f" the digits are 4 and 15, giving 4 << 4 | 15 = 79.
        out.push_back(uint8_t(high << 4 | low));
    }
    return true;
}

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

// Counts the element and writes its key, so on true the caller must append a value at once, or the
// JSON would be left with a bare key.
bool NamedWriter::room(const char* name) {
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
    // Tries suffixes until the key is free in this object: a third "value" finds "value" and
    // "value_2" taken and becomes "value_3".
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
    // Set before the check, so the error for a missing value gives the index where it was
    // expected.
    position_ = index_;
    if (!values_.isArray() || index_ >= values_.size()) {
        fail(name, "is missing: the values end before the fields");
        return nullptr;
    }
    return &values_[index_++];
}

bool ValueReader::hexOfSize(const Json::Value& v, size_t n, uint8_t* out) {
    if (!v.isString() || !fromHex(v.asString(), scratch_) || scratch_.size() != n) return false;
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (n > 0) std::memcpy(out, scratch_.data(), n);
    return true;
}

void ValueReader::fail(const char* name, const char* what) {
    // The first error is kept; later ones would be its consequences.
    if (!ok_) return;
    ok_ = false;
    char field[96];
    path_.set(name);
    path_.format(field, sizeof field);
    error_ = "value " + std::to_string(position_) + " (" + field + ") " + what;
}

bool ValueReader::finish() {
    // Unused values also fail the walk: with 5 values and 3 taken the error reports 2 left.
    if (ok_ && values_.isArray() && index_ < values_.size()) {
        ok_ = false;
        error_ = std::to_string(values_.size() - index_) + " value(s) left after the last field";
    }
    return ok_;
}

}  // namespace cc::msg
