#include "tools/vxcrypt/Commands.h"

#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace vxcrypt {
namespace {

const char kGenerateHelp[] =
    "usage: vxcrypt generatePackageKey OUT [--key-index N] [--development] [--force]\n"
    "\n"
    "Writes a complete new key set to OUT: the four package key tables, the AES, triple-DES\n"
    "and RC4 key tables, 256 RSA-1024 key pairs and one resource encryption configuration.\n"
    "  --key-index N   package key index recorded in the set (0-511; default: drawn at random)\n"
    "  --development   mark the set as development keys, not for release\n"
    "  --force         replace OUT if it exists\n"
    "The file is created with mode 0600. Key bytes are never printed.\n";

const Command kCommands[] = {
    {"generatePackageKey", {"--key-index"}, {"--development", "--force"}, false, kGenerateHelp, runGeneratePackageKey},
};

}  // namespace

const Command* findCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

bool writeWholeFile(const std::string& path, const void* data, size_t size, unsigned mode, std::string* error) {
    std::string temporary = path + ".tmp-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        *error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = fchmod(fd, mode) == 0;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (ok && done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += size_t(n);
    }
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        *error = "cannot write " + path + ": " + std::strerror(savedErrno);
    }
    return ok;
}

bool readWholeFile(const std::string& path, std::string* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        *error = "cannot read " + path;
        return false;
    }
    *out = buffer.str();
    return true;
}

int runGeneratePackageKey(const Args& args) {
    if (args.positional().size() != 1) {
        std::fprintf(stderr, "vxcrypt generatePackageKey: expected one output file\n\n%s", kGenerateHelp);
        return kExitUsage;
    }
    const std::string& out = args.positional()[0];
    bool bad = false;
    cc::KeyGeneratorOptions options;
    if (auto index = args.integer("--key-index", 0, 511, &bad)) options.packageKeyIndex = static_cast<int>(*index);
    if (bad) {
        std::fprintf(stderr, "vxcrypt generatePackageKey: --key-index must be 0-511\n");
        return kExitUsage;
    }
    options.development = args.has("--development");
    struct stat st;
    if (!args.has("--force") && ::stat(out.c_str(), &st) == 0) {
        std::fprintf(stderr, "vxcrypt generatePackageKey: %s exists (use --force to replace it)\n", out.c_str());
        return kExitFailure;
    }
    bool terminal = isatty(STDERR_FILENO);
    if (terminal) {
        options.progress = [](int done, int total) {
            std::fprintf(stderr, "\rgenerating RSA key pairs: %d/%d", done, total);
            if (done == total) std::fputc('\n', stderr);
        };
    }
    std::string text, error;
    if (!cc::generateKeyMaterialText(options, &text, &error)) {
        std::fprintf(stderr, "vxcrypt generatePackageKey: %s\n", error.c_str());
        return kExitFailure;
    }
    // Check the result the way every reader will before it reaches the disk.
    if (!cc::KeyMaterial::parse(text, &error)) {
        std::fprintf(stderr, "vxcrypt generatePackageKey: generated key set is invalid: %s\n", error.c_str());
        return kExitFailure;
    }
    if (!writeWholeFile(out, text.data(), text.size(), 0600, &error)) {
        std::fprintf(stderr, "vxcrypt generatePackageKey: %s\n", error.c_str());
        return kExitFailure;
    }
    std::printf("wrote a new key set to %s\n", out.c_str());
    return kExitOk;
}

}  // namespace vxcrypt
