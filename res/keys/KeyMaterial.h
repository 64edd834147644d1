// Key material: the package key tables, the cipher key tables, the RSA key pairs, the
// package key index, the resource encryption configurations and named secrets, loaded
// once per process from a key file (never compiled in). See KeyMaterialFormat.md.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// One built-in resource encryption configuration of the resource path manager.
struct ResourceEncryptConfig {
    int id = 0;
    int algorithm = 0;     // VXCryptModule algorithm id, 1-5
    int keyParameter = 0;  // key parameter handed to setCrypt
    int compressor = 0;    // VXCrypt compressor id, 0-5
};

// Texts of one RSA-1024 key pair, upper-case hexadecimal.
struct RsaKeyText {
    std::string modulus;          // 256 digits
    std::string privateExponent;  // 256 digits
    std::string prime1;           // 128 digits
    std::string prime2;           // 128 digits
};

class KeyMaterial {
public:
    static constexpr int kPackageTables = 4;
    static constexpr int kPackageEntries = 512;
    static constexpr int kPackageEntrySize = 12;
    static constexpr int kAesKeys = 512;
    static constexpr int kAesKeySize = 16;
    static constexpr int kDesStages = 3;
    static constexpr int kDesKeys = 512;
    static constexpr int kDesKeySize = 8;
    static constexpr int kRc4Keys = 512;
    static constexpr int kRc4KeySize = 8;
    static constexpr int kRsaKeys = 256;

    KeyMaterial();
    ~KeyMaterial();  // wipes every key byte
    KeyMaterial(const KeyMaterial&) = delete;
    KeyMaterial& operator=(const KeyMaterial&) = delete;

    // Parses the text of a key file. On failure returns null and sets *error to a message
    // naming the line and the field (never the field's content).
    static std::unique_ptr<KeyMaterial> parse(std::string_view text, std::string* error);

    // Entry `index` (0-511) of package key table `table` (0-3): 12 bytes of decimal text,
    // NUL-padded (at least one NUL, so it is also a C string). Null when out of range.
    const char* packageKeyEntry(int table, int index) const;
    // The package key index this key set was made for (0-511).
    int packageKeyIndex() const { return packageKeyIndex_; }

    // 16-byte AES key `index` (0-511); null when out of range.
    const uint8_t* aesKey(int index) const;
    // 8-byte DES key `index` (0-511) of stage `stage` (0-2); null when out of range.
    const uint8_t* desKey(int stage, int index) const;
    // 8-byte RC4 key `index` (0-511); null when out of range.
    const uint8_t* rc4Key(int index) const;
    // RSA key pair `index` (0-255); null when out of range.
    const RsaKeyText* rsaKey(int index) const;
    // The public exponent shared by every RSA key pair: 6 hexadecimal digits.
    const std::string& rsaPublicExponent() const { return rsaPublicExponent_; }

    // The resource encryption configuration with this id, or null.
    const ResourceEncryptConfig* encryptConfig(int id) const;
    const std::vector<ResourceEncryptConfig>& encryptConfigs() const { return encryptConfigs_; }

    // A named secret (placeholder passwords, account codes, salts), or null when absent.
    const std::string* secret(std::string_view name) const;

private:
    friend class KeyMaterialParser;

    std::array<char, kPackageTables * kPackageEntries * kPackageEntrySize> packageKeys_{};
    int packageKeyIndex_ = 0;
    std::array<uint8_t, kAesKeys * kAesKeySize> aesKeys_{};
    std::array<uint8_t, kDesStages * kDesKeys * kDesKeySize> desKeys_{};
    std::array<uint8_t, kRc4Keys * kRc4KeySize> rc4Keys_{};
    std::vector<RsaKeyText> rsaKeys_;
    std::string rsaPublicExponent_;
    std::vector<ResourceEncryptConfig> encryptConfigs_;
    std::map<std::string, std::string, std::less<>> secrets_;
};

// Loads the key file at `path` as the process-wide key set, replacing any earlier one
// (pointers into the earlier set, such as package key entries, are then invalid).
// Returns false and sets *error (which names the file and the line) when the file cannot
// be read or is malformed; the earlier key set then stays in place.
bool loadKeyMaterial(const std::string& path, std::string* error);

// The process-wide key set, or null when none is loaded. When nothing was loaded
// explicitly, the first call loads the file named by the environment variable
// CARDCORE_KEYS (a failure is logged once, without key bytes).
const KeyMaterial* keyMaterial();

// The package key index of the loaded key set (0 when none is loaded).
int packageKeyIndex();

// Installs an already parsed key set (tests, tools); null unloads.
void setKeyMaterial(std::unique_ptr<KeyMaterial> keys);

// True when the text begins as a key file does: its first record, after blank and comment
// lines, is the format line. Tools use it to keep key files out of what they pack.
bool looksLikeKeyFile(std::string_view text);

// The environment variable consulted by keyMaterial().
constexpr const char* kKeyMaterialEnvironment = "CARDCORE_KEYS";

}  // namespace cc
