// vxpack: command-line parsing and the commands, on top of the package library.
#include "Vxpack.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "res/PackageAccess.h"
#include "res/PackageOpenError.h"
#include "res/keys/KeyMaterial.h"
#include "res/package/vxpk.h"

namespace vxpack {
namespace {

constexpr const char* kUsage =
    "usage: vxpack COMMAND ARGUMENTS [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  create PKG                               write a new, empty package\n"
    "  add PKG FILE [--name NAME] [--zlib] [--xxtea]\n"
    "                                           add FILE as entity NAME (default: its base name)\n"
    "  pack DIR PKG [--zlib] [--xxtea]          write PKG anew from every file below DIR, each\n"
    "                                           under its base name (an existing PKG is replaced);\n"
    "                                           key files and PEM private keys are skipped\n"
    "  list PKG                                 one line per entity: name, unpacked size, stored\n"
    "                                           size, flags (hex), modification time (UTC)\n"
    "  extract PKG NAME [-o FILE]               write the entity to FILE or standard output\n"
    "  rm PKG NAME                              remove the entity\n"
    "  tab FILE.tab [--id N]                    print a game table: a line of column kinds,\n"
    "  tab PKG NAME [--id N]                    then one line per row (texts GBK -> UTF-8);\n"
    "                                           --id N prints only the row of id N\n"
    "\n"
    "options:\n"
    "  --zlib              compress entities of 256 bytes or more that shrink\n"
    "  --xxtea             encipher entities with XXTEA\n"
    "  --key K0,K1,K2,K3   the package key: four 32-bit words, decimal or 0x-hex\n"
    "  --key-index N       the package key of index N (0-511) of the key material\n"
    "  --keys FILE         the key-material file (default: $CARDCORE_KEYS)\n"
    "  --id N              with tab: the row whose id is N\n"
    "  --help              show this text\n"
    "Without --key or --key-index the key material's own package key index is used.\n"    "add, pack and rm refuse to change a read-only package; a package they rewrite keeps its\n"
    "file mode. On a terminal, work on more than 4 MB shows a progress line.\n"
    "\n"
    "exit status: 0 done, 1 the operation failed, 2 bad command line\n";

// How many operands a command takes, not counting the command word itself.
struct CommandShape {
    const char* name;
    size_t minOperands;
    size_t maxOperands;
};

// parseOptions accepts just the commands in this table. A new one also needs its own branch in
// run(), whose final else treats any remaining name as rm.
constexpr CommandShape kCommands[] = {
    {"create", 1, 1}, {"add", 2, 2}, {"pack", 2, 2}, {"list", 1, 1}, {"extract", 2, 2}, {"rm", 2, 2}, {"tab", 1, 2},
};

// Reads a whole string as one 32-bit word. A leading sign is refused because strtoull accepts "-1"
// and wraps it round to a huge value instead of failing.
bool parseWord(const std::string& text, uint32_t* value) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtoull reports overflow only through errno and does not reset it on success, so an old
    // value must be cleared first.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose the radix: "16" and "0x10" both give 16.
    unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    // Stopping before the terminator means trailing junk or no digits at all, as in "12x" or
    // "abc". The last test refuses values such as 4294967296 that fit the wider type but not the
    // word.
    if (errno != 0 || *end != 0 || v > UINT32_MAX) return false;
    *value = uint32_t(v);
    return true;
}

// Splits the text at its commas into exactly four words. On false some words of `key` may already
// be overwritten, so the result counts only when this returns true.
bool parseKey(const std::string& text, uint32_t key[4]) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',', start);
        // The first three words must be followed by a comma and the fourth must not: "1,2,3" fails
        // at i = 2 and "1,2,3,4,5" at i = 3.
        if ((i < 3) != (comma != std::string::npos)) return false;
        if (!parseWord(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), &key[i]))
            return false;
        // After the fourth word `comma` is npos and this wraps to 0, which does no harm because
        // the loop ends there.
        start = comma + 1;
    }
    return true;
}

std::string message(int code) { return vxpk_error_to_str(code); }

// Returns the failure status so that a caller can report and leave in one statement.
int fail(std::FILE* err, const std::string& text) {
    std::fprintf(err, "vxpack: %s\n", text.c_str());
    return kExitFailed;
}

// The package key the options ask for (never printed).
int resolveKey(const Options& o, uint32_t key[4], std::FILE* err) {
    // An explicit key wins outright: the key material is neither loaded nor consulted, even if
    // --keys was given too.
    if (o.haveKey) {
        std::memcpy(key, o.key, 4 * sizeof key[0]);
        return kExitOk;
    }
    if (!o.keysFile.empty()) {
        std::string error;
        if (!cc::loadKeyMaterial(o.keysFile, &error)) return fail(err, error);
    }
    const cc::KeyMaterial* keys = cc::keyMaterial();
    // Having no key at all counts as a usage error, not a failed operation, since the cure is
    // another option on the command line.
    if (!keys) {
        std::fprintf(err, "vxpack: no key: give --key, or --keys FILE (or $%s) with --key-index\n",
                     cc::kKeyMaterialEnvironment);
        return kExitUsage;
    }
    // A negative index means --key-index was not given; 0 is a valid choice, which is why -1 is
    // the default.
    int index = o.keyIndex >= 0 ? o.keyIndex : keys->packageKeyIndex();
    if (!getPackagekey(index, key)) return fail(err, "the key material has no package key " + std::to_string(index));
    return kExitOk;
}

// Owns an open package and closes it when the scope ends. Null is allowed, so the result of
// openPackage can be wrapped first and tested afterwards. Copying one would close the same handle
// twice.
struct PackageCloser {
    vxpk_package* package;
    ~PackageCloser() {
        if (package) vxpk_package_close(package);
    }
};

vxpk_package* openPackage(const std::string& path, const uint32_t key[4], std::FILE* err) {
    vxpk_package* package = vxpk_package_open(path.c_str(), key);
    if (!package) fail(err, "cannot open " + path + ": " + cc::describePackageOpenFailure(path, vxpk_last_error()));
    return package;
}

// Saving writes a new file over the package, which would also lift a write protection:
// a package its user cannot write (or that has no write permission at all) is refused.
int checkWritable(const std::string& path, std::FILE* err) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return kExitOk;  // a new package
    if (access(path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
        return fail(err, "cannot change " + path + ": the package is read-only (mode " + mode + ")");
    }
    return kExitOk;
}

// Packages larger than this show a progress line while they are written or read, when
// standard error is a terminal.
constexpr uint64_t kProgressThreshold = 4u << 20;

// One progress line on a terminal, rewritten in place: entities saved ("packing 3/120
// name") or bytes read ("extracting name 12.5/40.0 MB"); nothing when it is not shown.
class ProgressLine {
public:
    ProgressLine(std::FILE* err, uint64_t bytes, const char* verb) {
        if (bytes <= kProgressThreshold || !isatty(fileno(err))) return;
        stream_ = err;
        verb_ = verb;
        vxpk_enable_callback(&ProgressLine::show, kChunk);
    }
    ~ProgressLine() {
        if (!stream_) return;
        vxpk_disable_callback();
        stream_ = nullptr;
    }
    bool shown() const { return stream_ != nullptr; }
    // Replaces the progress line by a closing one.
    void finish(const std::string& text) {
        if (stream_) std::fprintf(stream_, "\r\033[K%s\n", text.c_str());
    }

private:
    static constexpr uint32_t kChunk = 1u << 20;

    static int show(int, int kind, const char* name, uint32_t done, uint32_t total) {
        if (kind == VXPK_PROGRESS_SAVE) {
            std::fprintf(stream_, "\r\033[K%s %u/%u %s", verb_, done + 1, total, name ? name : "");
        } else if (kind == VXPK_PROGRESS_DATA && std::strcmp(verb_, "extracting") == 0 && total > 0) {
            std::fprintf(stream_, "\r\033[K%s %s %.1f/%.1f MB", verb_, name ? name : "", done / 1048576.0,
                         total / 1048576.0);
        }
        std::fflush(stream_);
        return 1;
    }

    static std::FILE* stream_;
    static const char* verb_;
};

std::FILE* ProgressLine::stream_ = nullptr;
const char* ProgressLine::verb_ = "";

uint64_t fileSize(const std::string& path) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The last step of add, pack and rm. They change the open package first and come here only if that
// worked.
int save(vxpk_package* package, const std::string& path, std::FILE* err) {
    int rc = vxpk_package_save(package, path.c_str(), 1);
    if (rc != VXPK_SUCCESS) return fail(err, "cannot save " + path + ": " + message(rc));
    return kExitOk;
}

int addOne(vxpk_package* package, const std::string& file, const char* name, uint32_t flags, std::FILE* err) {
    vxpk_entity* entity = nullptr;
    int rc = vxpk_package_add_file(package, file.c_str(), name, &entity);
    if (rc == VXPK_ERR_SAME_NAME) {
        // The entity's name, as the package library makes it from the file when none is given.
        std::string wanted = name ? name : std::filesystem::path(file).filename().string();
        vxpk_entity* held = vxpk_package_get_entity(package, wanted.c_str());
        std::string text = "the package already holds an entity named " + wanted;
        if (held && wanted != held->name) text += std::string(" (as ") + held->name + "; names are compared without case)";
        return fail(err, text + "; give another name with --name");
    }
    if (rc != VXPK_SUCCESS) return fail(err, "cannot add " + file + ": " + message(rc));
    vxpk_entity_set_flag(entity, flags);
    return kExitOk;
}

// Saves a package with no entities. It calls the library directly with a last argument of 0 where
// save() passes 1, so the two calls are not interchangeable.
int cmdCreate(const Options& o, const uint32_t key[4], std::FILE* err) {
    const std::string& path = o.operands[0];
    vxpk_package* package = nullptr;
    if (vxpk_package_alloc(&package, key) != VXPK_SUCCESS) return fail(err, message(vxpk_last_error()));
    PackageCloser closer{package};
    int rc = vxpk_package_save(package, path.c_str(), 0);
    if (rc != VXPK_SUCCESS) return fail(err, "cannot create " + path + ": " + message(rc));
    return kExitOk;
}

int cmdAdd(const Options& o, const uint32_t key[4], std::FILE* err) {
    const std::string& path = o.operands[0];
    if (checkWritable(path, err) != kExitOk) return kExitFailed;
    PackageCloser closer{openPackage(path, key, err)};
    if (!closer.package) return kExitFailed;
    int rc = addOne(closer.package, o.operands[1], o.name.empty() ? nullptr : o.name.c_str(),
                    cc::packageFlags(o.zlib, o.xxtea), err);
    if (rc != kExitOk) return rc;
    ProgressLine progress(err, fileSize(path) + fileSize(o.operands[1]), "saving");
    rc = save(closer.package, path, err);
    if (rc == kExitOk) progress.finish("saved " + path);
    return rc;
}

// Key files of this game and PEM private keys are recognised by their first bytes.
bool holdsKeyMaterial(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    if (cc::looksLikeKeyFile(head)) return true;
    size_t begin = head.find("-----BEGIN ");
    return begin != std::string::npos && head.find("PRIVATE KEY-----", begin) != std::string::npos;
}

// Folds byte by byte. The cast matters because tolower is undefined for negative values, which a
// plain char above 0x7F can have.
std::string folded(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

int cmdPack(const Options& o, const uint32_t key[4], std::FILE* err) {
    namespace fs = std::filesystem;
    const std::string& dir = o.operands[0];
    const std::string& path = o.operands[1];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return fail(err, dir + " is not a folder");
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (holdsKeyMaterial(it->path())) {
            std::fprintf(err, "vxpack: skipped %s: it holds key material, which never goes into a package\n",
                         it->path().c_str());
            continue;
        }
        files.push_back(it->path());
    }
    if (ec) return fail(err, "cannot read " + dir + ": " + ec.message());
    std::sort(files.begin(), files.end());
    if (files.empty()) std::fprintf(err, "vxpack: warning: %s holds no files to pack; %s will be empty\n", dir.c_str(), path.c_str());
    if (checkWritable(path, err) != kExitOk) return kExitFailed;

    // Lookups fold case, so names equal but for case collide as well.
    std::map<std::string, fs::path> byName;
    for (const fs::path& f : files) {
        auto [at, inserted] = byName.emplace(folded(f.filename().string()), f);
        if (!inserted)
            return fail(err, "two files have the base name " + f.filename().string() + ": " + at->second.string() +
                                 " and " + f.string());
    }

    vxpk_package* package = nullptr;
    if (vxpk_package_alloc(&package, key) != VXPK_SUCCESS) return fail(err, message(vxpk_last_error()));
    PackageCloser closer{package};
    const uint32_t flags = cc::packageFlags(o.zlib, o.xxtea);
    for (const fs::path& f : files) {
        std::string name = f.filename().string();
        int rc = addOne(package, f.string(), name.c_str(), flags, err);
        if (rc != kExitOk) return rc;
    }
    uint64_t bytes = 0;
    for (const fs::path& f : files) bytes += fileSize(f.string());
    ProgressLine progress(err, bytes, "packing");
    int rc = save(package, path, err);
    if (rc == kExitOk) progress.finish("packed " + std::to_string(files.size()) + " files into " + path);
    return rc;
}

// Formats seconds since 1970 in UTC, so the text does not depend on the local time zone: 0 gives
// "1970-01-01 00:00:00". That is 19 characters, well within the buffer.
std::string utcTime(uint32_t seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

int cmdList(const Options& o, const uint32_t key[4], std::FILE* out, std::FILE* err) {
    PackageCloser closer{openPackage(o.operands[0], key, err)};
    if (!closer.package) return kExitFailed;
    // The entities are reached through the open package, so `closer` has to outlive this walk.
    for (vxpk_entity* e = vxpk_package_get_first_entity(closer.package); e; e = vxpk_entity_next(e)) {
        // Fields are separated by tabs, and the flags are padded to at least six hex digits: a
        // value of 1 prints as 0x000001.
        std::fprintf(out, "%s\t%u\t%u\t0x%06x\t%s\n", e->name, e->unpacked_size, e->stored_size, e->flags,
                     utcTime(e->mtime).c_str());
    }
    return kExitOk;
}

int cmdExtract(const Options& o, const uint32_t key[4], std::FILE* out, std::FILE* err) {
    PackageCloser closer{openPackage(o.operands[0], key, err)};
    if (!closer.package) return kExitFailed;
    const std::string& name = o.operands[1];
    vxpk_entity* e = vxpk_package_get_entity(closer.package, name.c_str());
    if (!e) return fail(err, o.operands[0] + " holds no entity named " + name);
    ProgressLine progress(err, e->unpacked_size, "extracting");
    if (!o.output.empty()) {
        int rc = vxpk_entity_export(e, o.output.c_str(), 1);
        if (rc != VXPK_SUCCESS) return fail(err, "cannot extract " + name + " to " + o.output + ": " + message(rc));
        progress.finish("extracted " + name + " to " + o.output);
        return kExitOk;
    }
    if (!vxpk_entity_is_ready(e)) return fail(err, "cannot read " + name + ": " + message(VXPK_ERR_ENTITY_NOT_READY));
    std::vector<uint8_t> data(std::max<size_t>(e->unpacked_size, 1));
    if (!vxpk_entity_read(e, data.data())) return fail(err, "cannot read " + name + ": " + message(vxpk_last_error()));
    if (std::fwrite(data.data(), 1, e->unpacked_size, out) != e->unpacked_size || std::fflush(out) != 0)
        return fail(err, "cannot write to standard output");
    progress.finish("extracted " + name);
    return kExitOk;
}

int cmdRemove(const Options& o, const uint32_t key[4], std::FILE* err) {
    const std::string& path = o.operands[0];
    if (checkWritable(path, err) != kExitOk) return kExitFailed;
    PackageCloser closer{openPackage(path, key, err)};
    if (!closer.package) return kExitFailed;
    const std::string& name = o.operands[1];
    vxpk_entity* e = vxpk_package_get_entity(closer.package, name.c_str());
    if (!e) return fail(err, path + " holds no entity named " + name);
    vxpk_package_remove_entity(closer.package, e);
    return save(closer.package, path, err);
}

}  // namespace

bool readPackageEntity(const std::string& path, const std::string& name, const uint32_t key[4],
                       std::vector<uint8_t>* bytes, std::FILE* err) {
    PackageCloser closer{openPackage(path, key, err)};
    if (!closer.package) return false;
    vxpk_entity* e = vxpk_package_get_entity(closer.package, name.c_str());
    if (!e) {
        fail(err, path + " holds no entity named " + name);
        return false;
    }
    if (!vxpk_entity_is_ready(e)) {
        fail(err, "cannot read " + name + ": " + message(VXPK_ERR_ENTITY_NOT_READY));
        return false;
    }
    bytes->assign(std::max<size_t>(e->unpacked_size, 1), 0);
    if (!vxpk_entity_read(e, bytes->data())) {
        fail(err, "cannot read " + name + ": " + message(vxpk_last_error()));
        return false;
    }
    bytes->resize(e->unpacked_size);
    return true;
}

// First takes the options, which may stand anywhere, and gathers the other words; then checks them
// as a whole. The first of those words is the command and the rest are its operands. On false, *o
// may be partly filled and must not be run.
bool parseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
    // Takes the word after the flag. `i` is a reference, so the loop below steps over that word
    // too. It may start with a dash, so "--id -5" works.
    auto value = [&](size_t& i, const std::string& flag, std::string* into) {
        if (i + 1 >= args.size()) {
            *error = flag + " needs a value";
            return false;
        }
        *into = args[++i];
        return true;
    };
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string text;
        if (a == "--help" || a == "-h") {
            o->help = true;
        } else if (a == "--zlib") {
            o->zlib = true;
        } else if (a == "--xxtea") {
            o->xxtea = true;
        } else if (a == "--name") {
            if (!value(i, a, &o->name)) return false;
        } else if (a == "-o") {
            if (!value(i, a, &o->output)) return false;
        } else if (a == "--keys") {
            if (!value(i, a, &o->keysFile)) return false;
        } else if (a == "--key") {
            if (!value(i, a, &text)) return false;
            if (!parseKey(text, o->key)) {
                *error = "--key needs four 32-bit words K0,K1,K2,K3 (decimal or 0x-hex)";
                return false;
            }
            o->haveKey = true;
        } else if (a == "--key-index") {
            // `index` is unsigned because parseWord refuses signs; after the range check it fits
            // the int that uses -1 for "not given".
            if (!value(i, a, &text)) return false;
            uint32_t index = 0;
            if (!parseWord(text, &index) || index > 511) {
                *error = "--key-index needs a number from 0 to 511";
                return false;
            }
            o->keyIndex = int(index);
        } else if (a == "--id") {
            if (!value(i, a, &text)) return false;
            // Ids may be negative, so this cannot use parseWord. errno is cleared first for the
            // same reason as there, and the range test is needed where long is wider than 32 bits.
            errno = 0;
            char* end = nullptr;
            long id = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || errno != 0 || *end != 0 || id < INT32_MIN || id > INT32_MAX) {
                *error = "--id needs a whole number";
                return false;
            }
            o->id = int32_t(id);
            o->haveId = true;
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            // A lone "-" ends up here as an ordinary word; longer words with a leading dash that
            // match no option were refused above.
            positional.push_back(a);
        }
    }
    // Help needs no command, so it is accepted before the checks below. An unknown option or a
    // missing value has already failed by then.
    if (o->help) return true;
    if (o->haveKey && o->keyIndex >= 0) {
        *error = "give either --key or --key-index, not both";
        return false;
    }
    if (positional.empty()) {
        *error = "no command given";
        return false;
    }
    o->command = positional[0];
    o->operands.assign(positional.begin() + 1, positional.end());
    const CommandShape* shape = nullptr;
    for (const CommandShape& c : kCommands)
        if (o->command == c.name) shape = &c;
    if (!shape) {
        *error = "unknown command " + o->command;
        return false;
    }
    // The bounds are inclusive. With tab and three operands the message reads "tab takes 1 or 2
    // arguments".
    if (o->operands.size() < shape->minOperands || o->operands.size() > shape->maxOperands) {
        *error = o->command + " takes " + std::to_string(shape->minOperands);
        if (shape->maxOperands != shape->minOperands) *error += " or " + std::to_string(shape->maxOperands);
        *error += std::string(" argument") + (shape->maxOperands == 1 ? "" : "s");
        return false;
    }
    // From here on, an option that the command would not use is an error instead of being silently
    // ignored.
    bool flagsAllowed = o->command == "add" || o->command == "pack";
    if ((o->zlib || o->xxtea) && !flagsAllowed) {
        *error = "--zlib and --xxtea go with add and pack";
        return false;
    }
    if (!o->name.empty() && o->command != "add") {
        *error = "--name goes with add";
        return false;
    }
    if (!o->output.empty() && o->command != "extract") {
        *error = "-o goes with extract";
        return false;
    }
    if (o->haveId && o->command != "tab") {
        *error = "--id goes with tab";
        return false;
    }
    return true;
}

// Expects Options that parseOptions accepted, since the commands read their operands without
// checking the count.
int run(const Options& o, std::FILE* out, std::FILE* err) {
    if (o.help) {
        std::fputs(kUsage, out);
        return kExitOk;
    }
    // Stays all zero for a table read from its own file, where cmdTab never looks at it.
    uint32_t key[4] = {0, 0, 0, 0};
    // A table file on its own needs no key.
    const bool needsKey = !(o.command == "tab" && o.operands.size() == 1);
    int rc = needsKey ? resolveKey(o, key, err) : kExitOk;
    if (rc != kExitOk) return rc;
    // The last branch is rm by elimination, which holds only because parseOptions has refused
    // unknown commands.
    if (o.command == "create") rc = cmdCreate(o, key, err);
    else if (o.command == "add") rc = cmdAdd(o, key, err);
    else if (o.command == "pack") rc = cmdPack(o, key, err);
    else if (o.command == "list") rc = cmdList(o, key, out, err);
    else if (o.command == "extract") rc = cmdExtract(o, key, out, err);
    else if (o.command == "tab") rc = cmdTab(o, key, out, err);
    else rc = cmdRemove(o, key, err);
    std::memset(key, 0, sizeof key);
    return rc;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    // A bad command line goes to stderr with status 2, so scripts can tell it from an operation
    // that failed with 1.
    if (!parseOptions(args, &options, &error)) {
        std::fprintf(stderr, "vxpack: %s\n(vxpack --help lists the commands)\n", error.c_str());
        return kExitUsage;
    }
    return run(options, stdout, stderr);
}

}  // namespace vxpack
