/*
 * Turns the text of a key file into a KeyMaterial and holds the set that the process uses.
 * KeyMaterialParser splits each line with Fields, passes it to the method for its record kind, and
 * finally checks that the tables have no gaps and the RSA pairs fit together. A set with a bad
 * record is not returned at all. loadKeyMaterial and setKeyMaterial replace the shared set in
 * g_keys; if neither has done so, keyMaterial reads the file named by the environment on first
 * use. File text is wiped after parsing, and the destructor wipes the keys.
 */
#include "res/keys/KeyMaterial.h"

#include "engine/base/Hex.h"
#include "engine/base/Log.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace cc {
namespace {

// The key generator writes this name and version as literal text, so a change here needs the same
// change there.
constexpr std::string_view kFormatLine = "cardcore-keys";
constexpr int kFormatVersion = 1;

// Owns the set in use. Pointers obtained through keyMaterial lead into this object, so they end
// with it when another set is installed.
std::unique_ptr<KeyMaterial> g_keys;
// True once the environment was consulted or a set was installed; keyMaterial then does not look
// there again.
bool g_environmentTried = false;

// Empty text passes, so callers test the length as well.
bool isHex(std::string_view text) {
    for (char c : text) {
        if (eng::hexValue(c) < 0) return false;
    }
    return true;
}

// Decodes exactly `size` bytes of hex into out in one pass; false when the text is not
// 2*size digits (out may then be partly written: the whole parse fails with it).
bool decodeHex(std::string_view text, uint8_t* out, size_t size) {
    return text.size() == size * 2 && eng::decodeHex(text.data(), out, size);
}

// Accepts a decimal number only if it fills the whole text and lies within min and max. "12x"
// fails because the conversion stops at the x, and a number too large for long long fails through
// ec. On failure *value is left alone.
bool parseInt(std::string_view text, long long min, long long max, long long* value) {
    if (text.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (v < min || v > max) return false;
    *value = v;
    return true;
}

// Meant for text already checked as hex: only a to f change, so "0a1f" becomes "0A1F" and both
// spellings of a key are stored alike.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// The fields of one line, as views into it. Every field is counted, but only the first
// kKept are kept: no record has more, and a longer line is refused by its count alone.
class Fields {
public:
    // The longest record is rsa, with its keyword, an index and four numbers.
    static constexpr size_t kKept = 6;

    // Runs of spaces and tabs count as one separator, so "aes  0 AB" has three fields. The views
    // point into the line's own text, which must outlive this object.
    explicit Fields(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            // Blanks at the end of the line lead here with nothing after them; without this test
            // they would count as an empty field.
            if (i == start) continue;
            if (count_ < kKept) kept_[count_] = line.substr(start, i - start);
            ++count_;
        }
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // A field that is missing or was not kept reads as an empty view, but callers check size()
    // first.
    std::string_view operator[](size_t i) const { return i < kKept ? kept_[i] : std::string_view(); }

private:
    std::array<std::string_view, kKept> kept_{};
    size_t count_ = 0;
};

// Spells out the ASCII ranges so that the result does not depend on the locale. The length limit
// is checked by the caller.
bool validSecretName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Reads a key file record by record, filling a KeyMaterial and tracking which entries of
// each table have been seen so that gaps and repeats are reported.
class KeyMaterialParser {
public:
    // The seen lists have one flag per table slot. The RSA table gets its full size now, because
    // records may come in any order and are stored by index.
    explicit KeyMaterialParser(KeyMaterial* keys)
        : keys_(keys),
          packageSeen_(KeyMaterial::kPackageTables * KeyMaterial::kPackageEntries),
          aesSeen_(KeyMaterial::kAesKeys),
          desSeen_(KeyMaterial::kDesStages * KeyMaterial::kDesKeys),
          rc4Seen_(KeyMaterial::kRc4Keys),
          rsaSeen_(KeyMaterial::kRsaKeys) {
        keys_->rsaKeys_.resize(KeyMaterial::kRsaKeys);
    }

    bool parse(std::string_view text, std::string* error) {
        size_t pos = 0;
        int lineNumber = 0;
        // The test includes pos == size, so text ending in a newline yields one last empty line,
        // which is skipped. A last line without a newline sets pos to size + 1 and ends the loop.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // Removes the rest of a CRLF line end, which would otherwise stick to the last field
            // and spoil its number or hex digits.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber;
            pos = end + 1;
            const Fields fields(line);
            // front() is allowed here because Fields does not store empty fields.
            if (fields.empty() || fields[0].front() == '#') continue;
            std::string problem;
            if (!record(fields, &problem)) {
                *error = "line " + std::to_string(lineNumber) + ": " + problem;
                return false;
            }
        }
        std::string problem;
        if (!complete(&problem)) {
            *error = problem;
            return false;
        }
        return true;
    }

private:
    // Sends one record to the method for its kind. Until the format record has been read, nothing
    // else is accepted; after that the order of records is free. On false, *problem is set and the
    // whole parse ends.
    bool record(const Fields& f, std::string* problem) {
        std::string_view kind = f[0];
        if (!sawFormat_) {
            long long version = 0;
            if (kind != kFormatLine || f.size() != 2 || !parseInt(f[1], 0, 1000, &version)) {
                *problem = "the first record must be \"cardcore-keys 1\"";
                return false;
            }
            if (version != kFormatVersion) {
                *problem = "unsupported key file version " + std::to_string(version);
                return false;
            }
            sawFormat_ = true;
            return true;
        }
        if (kind == "package-key-index") return packageKeyIndex(f, problem);
        if (kind == "package-key") return packageKey(f, problem);
        if (kind == "aes") return byteKey(f, problem, "aes", KeyMaterial::kAesKeys, KeyMaterial::kAesKeySize, aesSeen_, keys_->aesKeys_.data());
        if (kind == "des") return desKey(f, problem);
        if (kind == "rc4") return byteKey(f, problem, "rc4", KeyMaterial::kRc4Keys, KeyMaterial::kRc4KeySize, rc4Seen_, keys_->rc4Keys_.data());
        if (kind == "rsa-public-exponent") return rsaExponent(f, problem);
        if (kind == "rsa") return rsaKey(f, problem);
        if (kind == "encrypt-config") return encryptConfig(f, problem);
        if (kind == "secret") return secret(f, problem);
        if (kind == kFormatLine) {
            *problem = "repeated format record";
            return false;
        }
        // Name the record only when it reads as a keyword: a stray line may be key bytes.
        bool keyword = kind.size() <= 24;
        // Digits and capitals also rule a word out, so a line that starts with upper-case hex
        // containing them is not quoted in the message.
        for (char c : kind) keyword = keyword && ((c >= 'a' && c <= 'z') || c == '-');
        *problem = keyword ? "unknown record \"" + std::string(kind) + "\"" : std::string("unknown record");
        return false;
    }

    // The count includes the keyword, while the message leaves it out: an aes record is checked
    // against 3 and reported as needing 2 fields.
    static bool fieldCount(const Fields& f, size_t count, std::string_view kind,
                           std::string* problem) {
        if (f.size() == count) return true;
        *problem = std::string(kind) + " record needs " + std::to_string(count - 1) + " fields, has " +
                   std::to_string(f.size() - 1);
        return false;
    }

    // `what` names the index in the problem, after `kind` when that is given.
    static bool index(std::string_view field, int count, std::string_view what, int* out, std::string* problem,
                      std::string_view kind = {}) {
        long long v = 0;
        // The limit is count - 1, so a value that passes can be used directly as a table position.
        if (!parseInt(field, 0, count - 1, &v)) {
            *problem = kind.empty() ? std::string(what) : std::string(kind) + " " + std::string(what);
            *problem += " must be 0-" + std::to_string(count - 1);
            return false;
        }
        *out = static_cast<int>(v);
        return true;
    }

    // Marks a table slot as seen; a repeat is refused, naming the entry as "KIND A" or
    // "KIND A B" (the text is only made then).
    static bool once(std::vector<bool>& seen, size_t slot, std::string_view kind, int first, int second,
                     std::string* problem) {
        // The second number is negative for tables with a single index and is then left out of the
        // message.
        if (seen[slot]) {
            *problem = "repeated " + std::string(kind) + " " + std::to_string(first);
            if (second >= 0) *problem += " " + std::to_string(second);
            return false;
        }
        seen[slot] = true;
        return true;
    }

    bool packageKeyIndex(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 2, "package-key-index", problem)) return false;
        if (sawKeyIndex_) {
            *problem = "repeated package-key-index";
            return false;
        }
        int value = 0;
        // Nothing is stored and the flag stays unset unless the value passes.
        if (!index(f[1], KeyMaterial::kPackageEntries, "package key index", &value, problem)) return false;
        keys_->packageKeyIndex_ = value;
        sawKeyIndex_ = true;
        return true;
    }

    // Stores the number as the text it was written in, not in binary. The parse only proves that
    // it is a 32-bit integer, so "007" is kept as "007".
    bool packageKey(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 4, "package-key", problem)) return false;
        int table = 0, entry = 0;
        if (!index(f[1], KeyMaterial::kPackageTables, "package key table", &table, problem)) return false;
        if (!index(f[2], KeyMaterial::kPackageEntries, "package key entry", &entry, problem)) return false;
        std::string_view value = f[3];
        long long number = 0;
        // At most 11 characters, so every 12-byte entry keeps a terminating NUL.
        if (value.size() >= KeyMaterial::kPackageEntrySize ||
            !parseInt(value, INT32_MIN, INT32_MAX, &number) || value.front() == '+') {
            *problem = "package key value must be a decimal 32-bit integer";
            return false;
        }
        // The slot is marked only after the value has passed, and before the entry is written, so
        // a repeat does not overwrite the first one.
        if (!once(packageSeen_, size_t(table) * KeyMaterial::kPackageEntries + entry, "package-key", table, entry,
                  problem))
            return false;
        char* slot = keys_->packageKeys_.data() +
                     (size_t(table) * KeyMaterial::kPackageEntries + entry) * KeyMaterial::kPackageEntrySize;
        // Clearing the slot first sets the bytes behind a short number to zero.
        std::memset(slot, 0, KeyMaterial::kPackageEntrySize);
        std::memcpy(slot, value.data(), value.size());
        return true;
    }

    // Serves the tables with one index, aes and rc4. The caller passes a table of count * size
    // bytes and a seen list with count flags.
    bool byteKey(const Fields& f, std::string* problem, std::string_view kind, int count, int size,
                 std::vector<bool>& seen, uint8_t* table) {
        if (!fieldCount(f, 3, kind, problem)) return false;
        int entry = 0;
        if (!index(f[1], count, "key index", &entry, problem, kind)) return false;
        // Decodes straight into the table, before the test for repeats. A repeated record can thus
        // overwrite the first, which does no harm because the parse then fails and the set is
        // dropped.
        if (!decodeHex(f[2], table + size_t(entry) * size, size_t(size))) {
            *problem = std::string(kind) + " key must be " + std::to_string(size * 2) + " hexadecimal digits";
            return false;
        }
        return once(seen, size_t(entry), kind, entry, -1, problem);
    }

    bool desKey(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 4, "des", problem)) return false;
        int stage = 0, entry = 0;
        if (!index(f[1], KeyMaterial::kDesStages, "des stage", &stage, problem)) return false;
        if (!index(f[2], KeyMaterial::kDesKeys, "des key index", &entry, problem)) return false;
        // The stages lie one after the other, as KeyMaterial::desKey expects: stage 1, entry 5 is
        // slot kDesKeys + 5. The seen list uses the same numbering.
        size_t slot = size_t(stage) * KeyMaterial::kDesKeys + entry;
        if (!decodeHex(f[3], keys_->desKeys_.data() + slot * KeyMaterial::kDesKeySize, KeyMaterial::kDesKeySize)) {
            *problem = "des key must be 16 hexadecimal digits";
            return false;
        }
        return once(desSeen_, slot, "des", stage, entry, problem);
    }

    bool rsaExponent(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 2, "rsa-public-exponent", problem)) return false;
        if (sawExponent_) {
            *problem = "repeated rsa-public-exponent";
            return false;
        }
        // The fixed even length lets toNumber decode the text later, two digits to a byte.
        if (f[1].size() != 6 || !isHex(f[1])) {
            *problem = "rsa public exponent must be 6 hexadecimal digits";
            return false;
        }
        keys_->rsaPublicExponent_ = upper(f[1]);
        sawExponent_ = true;
        return true;
    }

    bool rsaKey(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 6, "rsa", problem)) return false;
        int entry = 0;
        if (!index(f[1], KeyMaterial::kRsaKeys, "rsa key index", &entry, problem)) return false;
        // Digit counts for a 1024-bit key: 256 digits are 128 bytes, and each prime has half of
        // that. Shorter numbers need leading zeros. The order matches the fields from f[2] on.
        static constexpr struct {
            const char* name;
            size_t digits;
        } kParts[] = {{"modulus", 256}, {"private exponent", 256}, {"first prime", 128}, {"second prime", 128}};
        for (size_t i = 0; i < 4; ++i) {
            if (f[2 + i].size() != kParts[i].digits || !isHex(f[2 + i])) {
                *problem = std::string("rsa ") + kParts[i].name + " must be " + std::to_string(kParts[i].digits) +
                           " hexadecimal digits";
                return false;
            }
        }
        // All four parts are checked before the entry is marked and stored, and the pair's
        // arithmetic is checked only in rsaConsistent.
        if (!once(rsaSeen_, size_t(entry), "rsa", entry, -1, problem)) return false;
        RsaKeyText& key = keys_->rsaKeys_[size_t(entry)];
        key.modulus = upper(f[2]);
        key.privateExponent = upper(f[3]);
        key.prime1 = upper(f[4]);
        key.prime2 = upper(f[5]);
        return true;
    }

    // Checks each number's range but not whether the key parameter suits the algorithm. These
    // records are optional, since complete() does not ask for one.
    bool encryptConfig(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 5, "encrypt-config", problem)) return false;
        long long id = 0, algorithm = 0, parameter = 0, compressor = 0;
        if (!parseInt(f[1], INT32_MIN, INT32_MAX, &id)) {
            *problem = "encrypt-config id must be an integer";
            return false;
        }
        if (!parseInt(f[2], 1, 5, &algorithm)) {
            *problem = "encrypt-config algorithm must be 1-5";
            return false;
        }
        if (!parseInt(f[3], INT32_MIN, INT32_MAX, &parameter)) {
            *problem = "encrypt-config key parameter must be an integer";
            return false;
        }
        if (!parseInt(f[4], 0, 5, &compressor)) {
            *problem = "encrypt-config compressor must be 0-5";
            return false;
        }
        // The configs already stored serve as the record of what was seen, so no separate list is
        // needed.
        if (keys_->encryptConfig(static_cast<int>(id))) {
            *problem = "repeated encrypt-config " + std::to_string(id);
            return false;
        }
        keys_->encryptConfigs_.push_back(
            {static_cast<int>(id), static_cast<int>(algorithm), static_cast<int>(parameter), static_cast<int>(compressor)});
        return true;
    }

    // Stores a named value of any length. Like encrypt-config, this record is optional.
    bool secret(const Fields& f, std::string* problem) {
        if (!fieldCount(f, 3, "secret", problem)) return false;
        if (!validSecretName(f[1]) || f[1].size() > 64) {
            *problem = "secret name must be 1-64 letters, digits, '_', '.' or '-'";
            return false;
        }
        std::string value;
        // Fields cannot yield an empty field, so a lone '-' stands for an empty value.
        if (f[2] != "-") {
            if (f[2].size() % 2 != 0 || !isHex(f[2])) {
                *problem = "secret value must be an even number of hexadecimal digits, or '-'";
                return false;
            }
            value.resize(f[2].size() / 2);
            // The result can be ignored because the digits and the even length were checked above.
            decodeHex(f[2], reinterpret_cast<uint8_t*>(value.data()), value.size());
        }
        // emplace keeps the value already stored under this name, and inserted then reports the
        // repeat.
        auto [it, inserted] = keys_->secrets_.emplace(std::string(f[1]), std::move(value));
        if (!inserted) {
            *problem = "repeated secret " + std::string(f[1]);
            return false;
        }
        return true;
    }

    // Returns true when a gap was found, the opposite of the other checks. A perRow above 0 splits
    // the slot into two numbers: with 512 per row, slot 517 is reported as "1 5".
    static bool firstMissing(const std::vector<bool>& seen, int perRow, std::string_view what, std::string* problem) {
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i]) continue;
            *problem = "missing " + std::string(what) + " ";
            if (perRow > 0) *problem += std::to_string(i / size_t(perRow)) + " ";
            *problem += std::to_string(perRow > 0 ? i % size_t(perRow) : i);
            return true;
        }
        return false;
    }

    // Runs after the last line, when a missing record can first be known. The RSA check comes last
    // because it needs the exponent and every pair to be present.
    bool complete(std::string* problem) {
        if (!sawFormat_) {
            *problem = "not a key file: the \"cardcore-keys 1\" record is missing";
            return false;
        }
        if (!sawKeyIndex_) {
            *problem = "missing package-key-index";
            return false;
        }
        if (!sawExponent_) {
            *problem = "missing rsa-public-exponent";
            return false;
        }
        if (firstMissing(packageSeen_, KeyMaterial::kPackageEntries, "package-key", problem) ||
            firstMissing(aesSeen_, 0, "aes", problem) ||
            firstMissing(desSeen_, KeyMaterial::kDesKeys, "des", problem) ||
            firstMissing(rc4Seen_, 0, "rc4", problem) || firstMissing(rsaSeen_, 0, "rsa", problem)) {
            return false;
        }
        return rsaConsistent(problem);
    }

    // A number from its (checked, even-length) hex text, decoded here in one pass: the
    // texts of 256 key pairs go through it at every load.
    static bool toNumber(const std::string& digits, BIGNUM** number) {
        // Holds the longest number accepted, 256 digits; the size test below guards this limit.
        uint8_t bytes[128];
        const size_t size = digits.size() / 2;
        // BN_bin2bn allocates a number when *number is null and otherwise reuses the one given, so
        // one BIGNUM can serve all pairs.
        bool ok = size <= sizeof bytes && eng::decodeHex(digits.data(), bytes, size) &&
                  (*number = BN_bin2bn(bytes, int(size), *number)) != nullptr;
        OPENSSL_cleanse(bytes, sizeof bytes);
        return ok;
    }

    // Each pair must satisfy N = P*Q and E*D = 1 modulo P-1 and Q-1, so a damaged key is
    // refused here instead of silently producing undecipherable data.
    bool rsaConsistent(std::string* problem) {
        BN_CTX* ctx = BN_CTX_new();
        // These start as null and are created by the first toNumber call; the free calls accept
        // null if that point is not reached.
        BIGNUM *e = nullptr, *n = nullptr, *d = nullptr, *p = nullptr, *q = nullptr;
        BIGNUM* t = BN_new();
        BIGNUM* one = BN_new();
        bool ok = ctx && t && one && toNumber(keys_->rsaPublicExponent_, &e) && BN_one(one);
        for (int i = 0; ok && i < KeyMaterial::kRsaKeys; ++i) {
            const RsaKeyText& key = keys_->rsaKeys_[size_t(i)];
            // The digits were checked when the records were read, so a failure here is reported as
            // a check that could not be done, not as a bad pair.
            if (!toNumber(key.modulus, &n) || !toNumber(key.privateExponent, &d) || !toNumber(key.prime1, &p) ||
                !toNumber(key.prime2, &q)) {
                ok = false;
                break;
            }
            // This must come before the loop below, which lowers p and q in place. The bit count
            // also refuses a modulus whose top bit is zero.
            bool good = BN_mul(t, p, q, ctx) && BN_cmp(t, n) == 0 && BN_num_bits(n) == 1024;
            for (BIGNUM* prime : {p, q}) {
                if (!good) break;
                // In small numbers: P = 5, Q = 11, E = 3 and D = 27 pass, since 81 leaves 1 both
                // modulo 4 and modulo 10.
                good = BN_sub_word(prime, 1) && BN_mod_mul(t, e, d, prime, ctx) && BN_is_one(t);
            }
            if (!good) {
                *problem = "rsa " + std::to_string(i) + ": the key pair is not consistent";
                // Numbers that hold or derive from key parts are cleared as they are freed; the
                // exponent and the constant one are not secret.
                BN_clear_free(n), BN_clear_free(d), BN_clear_free(p), BN_clear_free(q);
                BN_free(e), BN_clear_free(t), BN_free(one), BN_CTX_free(ctx);
                return false;
            }
        }
        if (!ok) *problem = "cannot check the rsa key pairs";
        BN_clear_free(n), BN_clear_free(d), BN_clear_free(p), BN_clear_free(q);
        BN_free(e), BN_clear_free(t), BN_free(one), BN_CTX_free(ctx);
        return ok;
    }

    // Not owned; the KeyMaterial must outlive the parser.
    KeyMaterial* keys_;
    bool sawFormat_ = false;
    bool sawKeyIndex_ = false;
    bool sawExponent_ = false;
    std::vector<bool> packageSeen_, aesSeen_, desSeen_, rc4Seen_, rsaSeen_;
};

KeyMaterial::KeyMaterial() = default;

// Wipes the key bytes before the members release their memory. OPENSSL_cleanse is used because a
// compiler may drop a plain memset on memory that is about to be freed.
KeyMaterial::~KeyMaterial() {
    OPENSSL_cleanse(packageKeys_.data(), packageKeys_.size());
    OPENSSL_cleanse(aesKeys_.data(), aesKeys_.size());
    OPENSSL_cleanse(desKeys_.data(), desKeys_.size());
    OPENSSL_cleanse(rc4Keys_.data(), rc4Keys_.size());
    for (RsaKeyText& key : rsaKeys_) {
        for (std::string* text : {&key.modulus, &key.privateExponent, &key.prime1, &key.prime2}) {
            OPENSSL_cleanse(text->data(), text->size());
        }
    }
    // The names are not wiped, only the values.
    for (auto& [name, value] : secrets_) OPENSSL_cleanse(value.data(), value.size());
}

// Returns null on failure and sets *error if error is given. The partly filled set is destroyed on
// the way out, which also wipes the keys read so far.
std::unique_ptr<KeyMaterial> KeyMaterial::parse(std::string_view text, std::string* error) {
    auto keys = std::make_unique<KeyMaterial>();
    KeyMaterialParser parser(keys.get());
    std::string problem;
    if (!parser.parse(text, &problem)) {
        if (error) *error = problem;
        return nullptr;
    }
    return keys;
}

// Returns NUL-terminated decimal text inside the table, or null for a position out of range. With
// 512 entries of 12 bytes, table 1, index 2 starts at byte (512 + 2) * 12 = 6168.
const char* KeyMaterial::packageKeyEntry(int table, int index) const {
    if (table < 0 || table >= kPackageTables || index < 0 || index >= kPackageEntries) return nullptr;
    return packageKeys_.data() + (size_t(table) * kPackageEntries + size_t(index)) * kPackageEntrySize;
}

// Returns kAesKeySize raw bytes without a terminator, owned by this object, or null for an index
// out of range.
const uint8_t* KeyMaterial::aesKey(int index) const {
    if (index < 0 || index >= kAesKeys) return nullptr;
    return aesKeys_.data() + size_t(index) * kAesKeySize;
}

// Must use the same layout as the parser's desKey: the stage selects a block of kDesKeys keys, the
// index a key within it.
const uint8_t* KeyMaterial::desKey(int stage, int index) const {
    if (stage < 0 || stage >= kDesStages || index < 0 || index >= kDesKeys) return nullptr;
    return desKeys_.data() + (size_t(stage) * kDesKeys + size_t(index)) * kDesKeySize;
}

const uint8_t* KeyMaterial::rc4Key(int index) const {
    if (index < 0 || index >= kRc4Keys) return nullptr;
    return rc4Keys_.data() + size_t(index) * kRc4KeySize;
}

// The extra size test covers an object whose RSA table the parser has not filled.
const RsaKeyText* KeyMaterial::rsaKey(int index) const {
    if (index < 0 || index >= kRsaKeys || size_t(index) >= rsaKeys_.size()) return nullptr;
    return &rsaKeys_[size_t(index)];
}

// A linear search by id; the parser refuses repeated ids, so there is at most one match.
const ResourceEncryptConfig* KeyMaterial::encryptConfig(int id) const {
    for (const ResourceEncryptConfig& config : encryptConfigs_) {
        if (config.id == id) return &config;
    }
    return nullptr;
}

// Null means that no such name exists, while a secret written as '-' gives a pointer to an empty
// string.
const std::string* KeyMaterial::secret(std::string_view name) const {
    auto it = secrets_.find(name);
    return it == secrets_.end() ? nullptr : &it->second;
}

namespace {

// Reads the whole file into `contents` in one buffer of the file's size, one byte more so
// that the read that meets the end needs no growth (it grows only for a file longer than it
// said, such as a pipe). False on a read error.
bool readWhole(int fd, std::string& contents) {
    struct stat info {};
    size_t size = 0;
    // If fstat fails or the size is zero, as for a pipe, the buffer starts at 4096 bytes and
    // doubles as needed.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) size = size_t(info.st_size);
    contents.resize(size > 0 ? size + 1 : 4096);
    size_t done = 0;
    for (;;) {
        if (done == contents.size()) {
            // Key bytes never stay behind in a freed buffer.
            std::string larger(contents.size() * 2, '\0');
            std::memcpy(larger.data(), contents.data(), done);
            OPENSSL_cleanse(contents.data(), contents.size());
            contents.swap(larger);
        }
        ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += size_t(got);
    }
    // Cuts off the unused end, so that the parser does not see the zero bytes behind the text.
    contents.resize(done);
    return true;
}

// The error pointer must not be null here, unlike in loadKeyMaterial. Each message starts with the
// path.
std::unique_ptr<KeyMaterial> readKeyFile(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = path + ": cannot open the key file: " + std::strerror(errno);
        return nullptr;
    }
    std::string contents;
    bool read = readWhole(fd, contents);
    ::close(fd);
    if (!read) {
        // A failed read can leave part of the file in the buffer, so it is wiped on this way out
        // too.
        OPENSSL_cleanse(contents.data(), contents.size());
        *error = path + ": cannot read the key file";
        return nullptr;
    }
    std::string problem;
    std::unique_ptr<KeyMaterial> keys = KeyMaterial::parse(contents, &problem);
    // The set holds its own copies by now, so the file text can go whether or not parsing
    // succeeded.
    OPENSSL_cleanse(contents.data(), contents.size());
    if (!keys) *error = path + ": " + problem;
    return keys;
}

}  // namespace

bool loadKeyMaterial(const std::string& path, std::string* error) {
    std::string problem;
    std::unique_ptr<KeyMaterial> keys = readKeyFile(path, &problem);
    // On failure the set in use, if there is one, stays in place.
    if (!keys) {
        if (error) *error = problem;
        return false;
    }
    g_keys = std::move(keys);
    g_environmentTried = true;
    return true;
}

// Returns the shared set, or null when there is none. The pointer belongs to g_keys, so callers
// must not delete it or keep it across a change of the set.
const KeyMaterial* keyMaterial() {
    if (!g_keys && !g_environmentTried) {
        // Set before the attempt, so a missing or bad file is read and logged once and not again
        // on every call.
        g_environmentTried = true;
        const char* path = std::getenv(kKeyMaterialEnvironment);
        // An empty variable counts as unset and is not logged.
        if (path && *path) {
            std::string problem;
            g_keys = readKeyFile(path, &problem);
            if (!g_keys) eng::log("keys: %s", problem.c_str());
        }
    }
    return g_keys.get();
}

// A cheap test on the first line that is neither blank nor a comment. Only its first word is
// compared, so "cardcore-keys 9" passes here and is refused by the parser for its version.
bool looksLikeKeyFile(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const Fields fields(text.substr(pos, end - pos));
        pos = end + 1;
        if (fields.empty() || fields[0].front() == '#') continue;
        return fields[0] == kFormatLine;
    }
    return false;
}

// Falls back to 0 without a key set, so a result of 0 does not show that keys are loaded.
int packageKeyIndex() {
    const KeyMaterial* keys = keyMaterial();
    return keys ? keys->packageKeyIndex() : 0;
}

// Takes ownership and destroys the former set. Passing null removes the keys, and since the flag
// is set, keyMaterial then returns null instead of turning to the environment.
void setKeyMaterial(std::unique_ptr<KeyMaterial> keys) {
    g_keys = std::move(keys);
    g_environmentTried = true;
}

}  // namespace cc
