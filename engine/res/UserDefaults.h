// The user-defaults store: typed values by key, kept as text in one XML file,
// "UserDefault.xml" in the writable directory. flush() writes a temporary file and renames
// it over the old one, so a crash leaves either the old or the new file, never a torn one.
#pragma once

#include <map>
#include <string>

namespace eng {

class UserDefaults {
public:
    static constexpr const char* kFileName = "UserDefault.xml";

    static UserDefaults* shared();
    // Writes pending changes, then forgets the store (the next shared() reads the file).
    static void purge();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void removeKey(const std::string& key);
    // Writes the file when something changed; false when it could not be written.
    bool flush();

    std::string filePath() const { return path_; }

private:
    UserDefaults();
    friend struct UserDefaultsDeleter;
    void load();
    void set(const std::string& key, const std::string& text);

    std::string path_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

}  // namespace eng
