/*
 * Builds a Value tree from property list XML and parses the number and base64 strings found in
 * such files. The SAX parser drives a builder that keeps a stack of open containers: a start tag
 * opens a container or begins collecting text, and an end tag closes the container or converts the
 * text and inserts it. Values land in the innermost open container, under the last key read if
 * that is a dictionary. The finished root is moved out only after the whole parse succeeds.
 */
#include "engine/res/Plist.h"

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SaxParser.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace eng {
namespace {

bool isScalarElement(const char* name) {
    for (const char* s : {"key", "string", "integer", "real", "date", "data"})
        if (std::strcmp(name, s) == 0) return true;
    return false;
}

class PlistBuilder : public SaxDelegate {
public:
    void startElement(void*, const char* name, const char**) override {
        if (std::strcmp(name, "dict") == 0) {
            open(Value::dict());
        } else if (std::strcmp(name, "array") == 0) {
            open(Value::array());
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            insert(Value::boolean(name[0] == 't'));
        } else if (isScalarElement(name)) {
            // Text is collected only inside these elements, so the whitespace that indents the
            // tags never reaches a value.
            inText_ = true;
            text_.clear();
        }
    }
    void endElement(void*, const char* name) override {
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            if (!stack_.empty()) stack_.pop_back();
            return;
        }
        if (!isScalarElement(name)) return;
        inText_ = false;
        if (std::strcmp(name, "key") == 0) {
            key_ = text_;
            haveKey_ = true;
        } else if (std::strcmp(name, "string") == 0) {
            insert(Value::string(text_));
        } else if (std::strcmp(name, "integer") == 0) {
            insert(Value::integer(std::strtoll(text_.c_str(), nullptr, 10)));
        } else if (std::strcmp(name, "real") == 0) {
            insert(Value::real(std::strtod(text_.c_str(), nullptr)));
        } else if (std::strcmp(name, "date") == 0) {
            insert(Value::date(text_));
        } else if (std::strcmp(name, "data") == 0) {
            std::vector<uint8_t> bytes;
            if (!decodeBase64(text_, bytes)) {
                log("Plist: a data value is not valid base64");
                // decodeBase64 may have stored bytes before it met the bad character. They are
                // dropped, and an empty data value still goes in, using up its key.
                bytes.clear();
            }
            insert(Value::data(std::move(bytes)));
        }
    }
    void textHandler(void*, const char* s, int len) override {
        // Appends, because a SAX parser may deliver one run of text in several pieces.
        if (inText_) text_.append(s, static_cast<std::size_t>(len));
    }

    bool hasRoot() const { return haveRoot_; }
    Value& root() { return root_; }

private:
    // Puts a value into the open container (or makes it the root); returns where it went.
    Value* insert(Value value) {
        if (stack_.empty()) {
            if (haveRoot_) return nullptr;  // a second top-level value is ignored
            root_ = std::move(value);
            haveRoot_ = true;
            return &root_;
        }
        Value* top = stack_.back();
        if (top->isArray()) {
            top->mutableArray().push_back(std::move(value));
            return &top->mutableArray().back();
        }
        if (!haveKey_) return nullptr;  // a dictionary value without its key
        // Each key serves one value. It is used up before a nested container is opened, so the
        // inner dictionary can reuse the same key_ field.
        haveKey_ = false;
        // A repeated key finds the existing slot, so the later value replaces the earlier one.
        Value& slot = top->mutableDict()[key_];
        slot = std::move(value);
        return &slot;
    }
    void open(Value container) {
        // A container that could not be placed still gets a slot, so its children go nowhere.
        Value* placed = insert(std::move(container));
        if (!placed) {
            orphans_.push_back(Value::dict());
            placed = &orphans_.back();
        }
        stack_.push_back(placed);
    }

    Value root_;
    bool haveRoot_ = false;
    // These point into the tree itself. A container gains elements only while it is on top, when
    // its children are already closed, so a growing array does not move an open child.
    std::vector<Value*> stack_;
    std::deque<Value> orphans_;  // stable addresses while they are open
    std::string key_, text_;
    bool haveKey_ = false, inText_ = false;
};

// Numbers of a geometry string, separated by braces, commas and spaces.
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    int found = 0;
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // Fails on text that is no number and on one number too many. Braces are skipped without
        // matching them, so "{{1,2},{3,4}}" simply yields 1, 2, 3, 4.
        if (end == p || found == count) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

}  // namespace

bool parsePlist(const char* data, std::size_t length, Value& out) {
    PlistBuilder builder;
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegate(&builder);
    if (!parser.parse(data, length) || !builder.hasRoot()) return false;
    out = std::move(builder.root());
    return true;
}

Value readPlist(const std::string& path) {
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData(path, "rb", &size);
    // getFileData has already logged this failure.
    if (!data) return Value();
    Value root;
    if (!parsePlist(reinterpret_cast<const char*>(data), size, root)) {
        log("Plist: %s is not a property list", path.c_str());
        root = Value();
    }
    // The tree was built from text copied into the builder, so the file buffer can go.
    delete[] data;
    return root;
}

bool parsePointString(const std::string& text, float& x, float& y) {
    // A local array takes the numbers, since parseNumbers may fill part of it before failing; x
    // and y then keep their old values.
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    x = v[0], y = v[1];
    return true;
}

bool parseRectString(const std::string& text, float& x, float& y, float& w, float& h) {
    float v[4];
    if (!parseNumbers(text, v, 4)) return false;
    x = v[0], y = v[1], w = v[2], h = v[3];
    return true;
}

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return false;
        if (padding) return false;  // data after the padding
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Takes the oldest 8 pending bits. For "QQ==" both letters are 16: 16·64 + 16 = 1040
            // holds 12 bits, and 1040 >> 4 = 65 is the single byte. The 4 bits left over are never
            // written.
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

}  // namespace eng
