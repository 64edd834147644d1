// Value: the tree a property list reads into. Dictionaries, arrays, strings, integers,
// reals, booleans, dates (kept as their text) and data (bytes); dictionary key order is
// not kept. The as* readers convert between the scalar kinds the way plist files need
// (numbers are often written as strings).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dict };
    using Array = std::vector<Value>;
    using Dict = std::map<std::string, Value>;

    Value() = default;
    static Value boolean(bool b);
    static Value integer(int64_t i);
    static Value real(double d);
    static Value string(std::string s);
    static Value date(std::string iso);
    static Value data(std::vector<uint8_t> bytes);
    static Value array(Array items = {});
    static Value dict(Dict entries = {});

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Scalars: booleans, numbers and numeric strings convert; anything else gives the default.
    bool asBool(bool def = false) const;
    int64_t asInt(int64_t def = 0) const;
    double asDouble(double def = 0) const;
    float asFloat(float def = 0) const { return static_cast<float>(asDouble(def)); }
    // Strings and dates as they are, numbers and booleans formatted; else the default.
    std::string asString(const std::string& def = {}) const;
    const std::vector<uint8_t>& asData() const { return bytes_; }

    const Array& asArray() const;
    const Dict& asDict() const;
    Array& mutableArray() { return array_; }
    Dict& mutableDict() { return dict_; }

    // The entry of a dictionary, or a shared null value.
    const Value& operator[](const std::string& key) const;
    // The element of an array, or a shared null value.
    const Value& operator[](std::size_t index) const;
    bool has(const std::string& key) const { return type_ == Type::Dict && dict_.count(key) != 0; }
    std::size_t size() const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<uint8_t> bytes_;
    Array array_;
    Dict dict_;
};

}  // namespace eng
