// vxcrypt: enciphers, deciphers, digests and compresses files with the compression and
// cipher module, and generates new key sets. Exit status 0 success, 1 failure, 2 usage.
#include "tools/vxcrypt/Args.h"
#include "tools/vxcrypt/Commands.h"

#include "res/keys/KeyMaterial.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: vxcrypt [--keys FILE] COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  encrypt --algo ID [--compressor ID] --key-param P IN OUT\n"
    "  decrypt --algo ID [--compressor ID] --key-param P IN OUT\n"
    "  md5 FILE\n"
    "  compress --compressor ID IN OUT\n"
    "  decompress --compressor ID IN OUT [--size N]\n"
    "  generatePackageKey OUT [--key-index N] [--development] [--force]\n"
    "\n"
    "Run 'vxcrypt COMMAND --help' for a command's options. The key set comes from --keys FILE,\n"
    "else from the file named by CARDCORE_KEYS.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --keys may stand before the command or among its arguments.
    std::string keysFile;
    // Args would refuse --keys as unknown, since no command lists it, so it is taken out here,
    // name and value together, before the command name is read from the front.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--keys") continue;
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "vxcrypt: option --keys needs a value\n");
            return vxcrypt::kExitUsage;
        }
        if (!keysFile.empty()) {
            std::fprintf(stderr, "vxcrypt: option --keys given twice\n");
            return vxcrypt::kExitUsage;
        }
        keysFile = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        // After the erase the next argument has moved to position i, so the loop must look at i
        // again. At i = 0 the unsigned index wraps to its maximum and the ++i brings it back to 0.
        --i;
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return vxcrypt::kExitUsage;
    }
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return vxcrypt::kExitOk;
    }
    const vxcrypt::Command* found = vxcrypt::findCommand(command);
    if (!found) {
        std::fprintf(stderr, "vxcrypt: unknown command '%s'\n\n%s", command.c_str(), kUsage);
        return vxcrypt::kExitUsage;
    }
    vxcrypt::Args parsed(args, found->valued, found->flags);
    // Help comes before the error check, so `md5 --bogus --help` prints the help and exits 0
    // instead of complaining about --bogus.
    if (parsed.help()) {
        std::fputs(found->help, stdout);
        return vxcrypt::kExitOk;
    }
    if (!parsed.error().empty()) {
        std::fprintf(stderr, "vxcrypt %s: %s\n\n%s", command.c_str(), parsed.error().c_str(), found->help);
        return vxcrypt::kExitUsage;
    }
    // Commands that need no keys ignore --keys, even when its file does not exist. Without the
    // option nothing is loaded here, and runCipher() reports a missing key set itself. Loading has
    // to come before run(), because runCipher() looks for the keys before it reads IN.
    if (found->needsKeys && !keysFile.empty()) {
        std::string error;
        if (!cc::loadKeyMaterial(keysFile, &error)) {
            std::fprintf(stderr, "vxcrypt: %s\n", error.c_str());
            return vxcrypt::kExitFailure;
        }
    }
    return found->run(parsed);
}
