// One JSON text built in the order its members are written (the inspector's output keeps
// a fixed member order). Texts are written as UTF-8, only quotes, backslashes and control
// characters escaped; reals in their shortest form that reads back as the same float.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace sdp {

class JsonText {
public:
    JsonText& beginObject() { return open('{'); }
    JsonText& endObject() { return close('}'); }
    JsonText& beginArray() { return open('['); }
    JsonText& endArray() { return close(']'); }

    JsonText& key(const std::string& name) {
        separate();
        quote(name);
        text_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonText& string(const std::string& value) {
        separate();
        quote(value);
        return *this;
    }
    JsonText& integer(long long value) {
        separate();
        text_ += std::to_string(value);
        return *this;
    }
    JsonText& real(float value) {
        separate();
        if (!std::isfinite(value)) {
            text_ += "null";
            return *this;
        }
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        text_.append(buffer, result.ptr);
        return *this;
    }
    JsonText& boolean(bool value) {
        separate();
        text_ += value ? "true" : "false";
        return *this;
    }
    JsonText& null() {
        separate();
        text_ += "null";
        return *this;
    }

    const std::string& text() const { return text_; }

private:
    JsonText& open(char bracket) {
        separate();
        text_ += bracket;
        first_.push_back(true);
        return *this;
    }
    JsonText& close(char bracket) {
        text_ += bracket;
        if (!first_.empty()) first_.pop_back();
        return *this;
    }
    // A comma before every value of an array or member of an object but the first; none
    // between a key and its value.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) text_ += ',';
        first_.back() = false;
    }
    void quote(const std::string& value) {
        text_ += '"';
        for (unsigned char c : value) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += static_cast<char>(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                text_ += escaped;
            } else {
                text_ += static_cast<char>(c);
            }
        }
        text_ += '"';
    }

    std::string text_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace sdp
