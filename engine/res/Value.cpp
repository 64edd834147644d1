/*
 * Holds one property-list value of a tagged type and converts it leniently on reading. The
 * factories set the tag and the one member that belongs to it, and each accessor looks at the tag
 * before it touches a member. A type that cannot be converted gives the caller's default, and a
 * failed lookup gives a shared null value. Lookups can therefore be chained, as in
 * root["metadata"]["format"], without a check at each step.
 */
#include "engine/res/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
// The accessors return references, so a miss needs an object that outlives the call. These statics
// are built on first use and shared by every miss.
const Value& nullValue() {
    static const Value null;
    return null;
}
const Value::Array& emptyArray() {
    static const Value::Array empty;
    return empty;
}
const Value::Dict& emptyDict() {
    static const Value::Dict empty;
    return empty;
}
}  // namespace

Value Value::boolean(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}
Value Value::integer(int64_t i) {
    Value v;
    v.type_ = Type::Integer;
    v.int_ = i;
    return v;
}
Value Value::real(double d) {
    Value v;
    v.type_ = Type::Real;
    v.real_ = d;
    return v;
}
Value Value::string(std::string s) {
    Value v;
    v.type_ = Type::String;
    v.text_ = std::move(s);
    return v;
}
Value Value::date(std::string iso) {
    Value v;
    v.type_ = Type::Date;
    v.text_ = std::move(iso);
    return v;
}
Value Value::data(std::vector<uint8_t> bytes) {
    Value v;
    v.type_ = Type::Data;
    v.bytes_ = std::move(bytes);
    return v;
}
Value Value::array(Array items) {
    Value v;
    v.type_ = Type::Array;
    v.array_ = std::move(items);
    return v;
}
Value Value::dict(Dict entries) {
    Value v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(entries);
    return v;
}

bool Value::asBool(bool def) const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        // Only these two spellings or a non-zero number count as true: "1" and "0.5" do, "yes"
        // does not. Other text gives false, not def.
        case Type::String: return text_ == "true" || text_ == "YES" || std::atof(text_.c_str()) != 0;
        default: return def;
    }
}

int64_t Value::asInt(int64_t def) const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return int_;
        case Type::Real:
            // The limit lies just below 2^63, about 9.22e18, because converting a double outside
            // the int64_t range is undefined. Infinity fails the same test, and what passes is cut
            // towards zero, so -2.7 gives -2.
            if (std::isnan(real_) || std::fabs(real_) > 9.2e18) return def;
            return static_cast<int64_t>(real_);
        case Type::String: {
            char* end = nullptr;
            double d = std::strtod(text_.c_str(), &end);
            // end still at the start means no number was found. Trailing text is ignored: "12.7px"
            // gives 12.
            if (end == text_.c_str() || std::isnan(d) || std::fabs(d) > 9.2e18) return def;
            return static_cast<int64_t>(d);
        }
        default: return def;
    }
}

double Value::asDouble(double def) const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::String: {
            char* end = nullptr;
            double d = std::strtod(text_.c_str(), &end);
            return end == text_.c_str() ? def : d;
        }
        default: return def;
    }
}

std::string Value::asString(const std::string& def) const {
    switch (type_) {
        case Type::String:
        case Type::Date: return text_;
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Real: {
            char text[64];
            // Seventeen digits keep the exact double, at the price of longer text: 0.1 becomes
            // "0.10000000000000001".
            std::snprintf(text, sizeof text, "%.17g", real_);
            return text;
        }
        default: return def;
    }
}

const Value::Array& Value::asArray() const { return type_ == Type::Array ? array_ : emptyArray(); }
const Value::Dict& Value::asDict() const { return type_ == Type::Dict ? dict_ : emptyDict(); }

// The result refers into this Value, or to the shared null, and is valid only as long as the entry
// exists.
const Value& Value::operator[](const std::string& key) const {
    if (type_ != Type::Dict) return nullValue();
    auto it = dict_.find(key);
    return it == dict_.end() ? nullValue() : it->second;
}

const Value& Value::operator[](std::size_t index) const {
    if (type_ != Type::Array || index >= array_.size()) return nullValue();
    return array_[index];
}

// Counts the children of an array or dictionary; other types, strings and data among them, give 0.
std::size_t Value::size() const {
    if (type_ == Type::Array) return array_.size();
    if (type_ == Type::Dict) return dict_.size();
    return 0;
}

}  // namespace eng
