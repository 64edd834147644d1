/*
 * Keeps settings as text in a map, loads them from an XML file on first use and writes them back
 * when asked. The typed setters format their value and go through set, which marks the store dirty
 * only on a real change; the getters parse the text again at each call. flush writes just when
 * dirty, so changes stay in memory until flush or purge runs. Writer and reader must agree on the
 * entry format: whatever escape and the hex form produce, SaxParser and EntryReader have to turn
 * back into the same bytes.
 */
#include "engine/res/UserDefaults.h"

#include "engine/base/Hex.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SaxParser.h"
#include "engine/text/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace eng {

struct UserDefaultsDeleter {
    void operator()(UserDefaults* u) const { delete u; }
};

namespace {

std::unique_ptr<UserDefaults, UserDefaultsDeleter>& instance() {
    static std::unique_ptr<UserDefaults, UserDefaultsDeleter> store;
    return store;
}

// Text that XML 1.0 can carry as it is: valid UTF-8 without control characters.
bool plainXmlText(const std::string& s) {
    // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters. Tab, newline and carriage return pass because escape writes
    // them as character references.
    for (unsigned char c : s)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return isValidUtf8(s);
}

// The quote is escaped because keys stand inside a double-quoted attribute. Line breaks and tabs
// need references because an XML parser turns a raw "\r" into "\n" and, in an attribute, raw
// breaks and tabs into spaces; a key "a\tb" would come back as "a b".
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "&#13;"; break;
            case '\n': out += "&#10;"; break;
            case '\t': out += "&#9;"; break;
            default: out += c;
        }
    }
    return out;
}


// Reads <entry key="..."|keyhex="..." [encoding="hex"]>text</entry> elements.
class EntryReader : public SaxDelegate {
public:
    explicit EntryReader(std::map<std::string, std::string>& values) : values_(values) {}
    void startElement(void*, const char* name, const char** atts) override {
        if (std::strcmp(name, "entry") != 0) return;
        inEntry_ = true;
        hex_ = false;
        key_.clear();
        text_.clear();
        for (const char** a = atts; a && a[0]; a += 2) {
            if (std::strcmp(a[0], "key") == 0) key_ = a[1] ? a[1] : "";
            if (std::strcmp(a[0], "keyhex") == 0 && !(a[1] && fromHex(a[1], key_))) key_.clear();
            if (std::strcmp(a[0], "encoding") == 0) hex_ = a[1] && std::strcmp(a[1], "hex") == 0;
        }
    }
    void endElement(void*, const char* name) override {
        if (!inEntry_ || std::strcmp(name, "entry") != 0) return;
        inEntry_ = false;
        std::string value;
        // The comma expression copies plain text and yields true, so only hex that fails to decode
        // drops the entry. When a key occurs twice, the later entry wins.
        if (hex_ ? fromHex(text_, value) : (value = text_, true)) values_[key_] = value;
    }
    void textHandler(void*, const char* s, int len) override {
        // Appending is required since one value may come in pieces: "a&amp;b" arrives as "a", "&"
        // and "b". Whitespace between entries falls outside inEntry_ and is ignored.
        if (inEntry_) text_.append(s, static_cast<std::size_t>(len));
    }

private:
    std::map<std::string, std::string>& values_;
    bool inEntry_ = false, hex_ = false;
    std::string key_, text_;
};

}  // namespace

UserDefaults* UserDefaults::shared() {
    if (!instance()) {
        instance().reset(new UserDefaults());
        instance()->load();
    }
    return instance().get();
}

void UserDefaults::purge() {
    // Must come before the reset, which discards the values in memory. Without a store nothing is
    // created or written.
    if (instance()) instance()->flush();
    instance().reset();
}

// The path is fixed here for the life of the store; a different writable directory takes effect
// only after purge and a new shared().
UserDefaults::UserDefaults() : path_(FileUtils::shared()->writablePath() + kFileName) {}

void UserDefaults::load() {
    std::size_t size = 0;
    unsigned char* data = FileUtils::readDiskFile(path_, &size);
    if (!data) return;  // no file yet: every key has its default
    // Entries go into a separate map and are swapped in only after a complete parse, so a file
    // damaged halfway does not leave half its settings behind. The damaged file itself stays on
    // disk until a later change is flushed over it.
    std::map<std::string, std::string> loaded;
    EntryReader reader(loaded);
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegate(&reader);
    if (parser.parse(reinterpret_cast<const char*>(data), size))
        values_.swap(loaded);
    else
        log("UserDefaults: %s is damaged (%s); starting empty", path_.c_str(), parser.error().c_str());
    delete[] data;
}

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The default serves only a missing key. A stored text other than "true" or "1" reads as false
    // even when the default is true; an integer stored as 1 reads as true.
    return it->second == "true" || it->second == "1";
}

int UserDefaults::getIntegerForKey(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    // A present value that is no number gives 0, not the default, and parsing stops at the first
    // character that does not fit: "12px" reads as 12 and "3.7" as 3.
    return it == values_.end() ? defaultValue : std::atoi(it->second.c_str());
}

float UserDefaults::getFloatForKey(const std::string& key, float defaultValue) {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : std::strtof(it->second.c_str(), nullptr);
}

double UserDefaults::getDoubleForKey(const std::string& key, double defaultValue) {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : std::strtod(it->second.c_str(), nullptr);
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefaults::set(const std::string& key, const std::string& text) {
    auto it = values_.find(key);
    // Storing the same text again leaves dirty_ alone and so costs no file write. A new key counts
    // as a change even when its text is empty.
    if (it != values_.end() && it->second == text) return;
    values_[key] = text;
    dirty_ = true;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefaults::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void UserDefaults::setFloatForKey(const std::string& key, float value) {
    char text[64];
    // Nine significant digits are enough for any finite float to read back exactly: 0.1f is stored
    // as "0.100000001".
    std::snprintf(text, sizeof text, "%.9g", value);
    set(key, text);
}

void UserDefaults::setDoubleForKey(const std::string& key, double value) {
    char text[64];
    // A double needs seventeen digits for the same round trip: 0.1 becomes "0.10000000000000001".
    std::snprintf(text, sizeof text, "%.17g", value);
    set(key, text);
}

void UserDefaults::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefaults::removeKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

bool UserDefaults::flush() {
    if (!dirty_) return true;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaults>\n";
    for (const auto& [key, value] : values_) {
        // Keys and values that XML cannot carry as text (GBK bytes, control characters)
        // are written as hex.
        std::string keyAttr = plainXmlText(key) ? "key=\"" + escape(key) + "\""
                                                : "keyhex=\"" + toHex(key, HexCase::Upper) + "\"";
        // Key and value choose their form separately, so a plain key can carry a hex value: a
        // single byte 0x1F is written as 1F with encoding="hex".
        if (plainXmlText(value))
            xml += "  <entry " + keyAttr + ">" + escape(value) + "</entry>\n";
        else
            xml += "  <entry " + keyAttr + " encoding=\"hex\">" + toHex(value, HexCase::Upper) + "</entry>\n";
    }
    xml += "</userDefaults>\n";

    // The temporary file sits in the same directory, and so normally on the same file system,
    // which rename needs to replace the old file in one step.
    std::string temp = path_ + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
        // Buffered output may fail only here or in fclose, so both results count. The call stands
        // left of && so that the file is flushed and closed even after a short write.
        ok = (std::fflush(f) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
    }
    if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
    // dirty_ stays true on this path, so the next flush tries again, and the previous settings
    // file has not been touched.
    if (!ok) {
        std::remove(temp.c_str());
        log("UserDefaults: cannot write %s", path_.c_str());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
