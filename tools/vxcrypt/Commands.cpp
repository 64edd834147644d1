/*
 * Carries out the vxcrypt commands: enciphering and deciphering, MD5 digests, bare compression and
 * the making of new key sets. A static table ties each command name to its options, help text and
 * function, and `findCommand` looks a name up there. The functions share one pattern: check the
 * arguments, read the input whole, work in memory, and write the output file only after everything
 * before it has succeeded. Wrong arguments return the usage status with the help text, while
 * failures of files or data return the failure status with one line. The cipher commands also set
 * up the module's global state and must tear it down again.
 */
#include "tools/vxcrypt/Commands.h"

#include "common/Method.h"
#include "res/codec/FileBytes.h"
#include "res/codec/VXCryptModule.h"
#include "res/keys/KeyGenerator.h"
#include "res/keys/KeyMaterial.h"

#include <openssl/crypto.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace vxcrypt {
namespace {

const char kCipherHelp[] =
    "usage: vxcrypt encrypt|decrypt --algo ID [--compressor ID] --key-param P IN OUT\n"
    "\n"
    "Enciphers IN into OUT (or deciphers it) with the compression and cipher module.\n"
    "  --algo ID         1 triple DES, 2 AES-128, 3 RC4, 4 RSA-1024, 5 MD5 (encrypt only: the digest)\n"
    "  --compressor ID   0 none (default), 1 QuickLZ, 2 LZMA, 3 LZO, 4 zlib\n"
    "  --key-param P     key parameter; the key index is (P - 16) / 3 (not needed for MD5)\n"
    "  --keys FILE       key set to use (default: the file named by CARDCORE_KEYS)\n"
    "OUT is replaced only when the whole operation succeeds.\n";

const char kMd5Help[] =
    "usage: vxcrypt md5 FILE\n"
    "\n"
    "Prints the MD5 digest of FILE as 32 upper-case hexadecimal digits.\n";

const char kCompressHelp[] =
    "usage: vxcrypt compress --compressor ID IN OUT\n"
    "       vxcrypt decompress --compressor ID IN OUT [--size N]\n"
    "\n"
    "Runs one compressor of the module on its own, on its bare stream.\n"
    "  --compressor ID   1 QuickLZ, 2 LZMA, 3 LZO, 4 zlib\n"
    "  --size N          decompressed size; needed for LZMA and zlib, whose streams do not\n"
    "                    record it (checked against the stream for QuickLZ and LZO)\n";

const char kGenerateHelp[] =
    "usage: vxcrypt generatePackageKey OUT [--key-index N] [--development] [--force]\n"
    "\n"
    "Writes a complete new key set to OUT: the four package key tables, the AES, triple-DES\n"
    "and RC4 key tables, 256 RSA-1024 key pairs and one resource encryption configuration.\n"
    "  --key-index N   package key index recorded in the set (0-511; default: drawn at random)\n"
    "  --development   mark the set as development keys, not for release\n"
    "  --force         replace OUT if it exists\n"
    "The file is created with mode 0600. Key bytes are never printed.\n";

// Each row gives the name, the options that take a value, the flags, a key-set marker, the help
// text and the function. The marker is true for the two commands whose help offers --keys. An
// option has to be listed here to be accepted, so a new one needs its row changed as well as its
// function.
const Command kCommands[] = {
    {"encrypt", {"--algo", "--compressor", "--key-param"}, {}, true, kCipherHelp, runEncrypt},
    {"decrypt", {"--algo", "--compressor", "--key-param"}, {}, true, kCipherHelp, runDecrypt},
    {"md5", {}, {}, false, kMd5Help, runMd5},
    {"compress", {"--compressor"}, {}, false, kCompressHelp, runCompress},
    {"decompress", {"--compressor", "--size"}, {}, false, kCompressHelp, runDecompress},
    {"generatePackageKey", {"--key-index"}, {"--development", "--force"}, false, kGenerateHelp, runGeneratePackageKey},
};

// Indexed by compressor id, so the order must follow the ids: entry 2 is LZMA, as in the help
// text.
const char* const kCompressorNames[] = {"none", "QuickLZ", "LZMA", "LZO", "zlib", "bzip2"};

// For mistakes in the arguments: prints the command's help after the message and returns the
// status to pass on. `failure` is for everything that goes wrong after the arguments were
// accepted.
int usage(const char* command, const std::string& message, const char* help) {
    std::fprintf(stderr, "vxcrypt %s: %s\n\n%s", command, message.c_str(), help);
    return kExitUsage;
}

int failure(const char* command, const std::string& message) {
    std::fprintf(stderr, "vxcrypt %s: %s\n", command, message.c_str());
    return kExitFailure;
}

// Reads IN, runs one direction of a slot on it and writes OUT.
int runCipher(const Args& args, bool encrypt) {
    const char* name = encrypt ? "encrypt" : "decrypt";
    if (args.positional().size() != 2) return usage(name, "expected IN and OUT", kCipherHelp);
    // Tested after every lookup, so that the message names the option that was wrong. An absent
    // option leaves it false and returns nothing, which is an error for --algo but means "none"
    // for --compressor.
    bool bad = false;
    auto algorithm = args.integer("--algo", 1, 5, &bad);
    if (bad || !algorithm) return usage(name, "--algo must be 1-5", kCipherHelp);
    auto compressor = args.integer("--compressor", 0, 4, &bad);
    if (bad) return usage(name, "--compressor must be 0-4", kCipherHelp);
    auto parameter = args.integer("--key-param", INT32_MIN, INT32_MAX, &bad);
    if (bad) return usage(name, "--key-param must be an integer", kCipherHelp);
    // MD5 uses no key and cannot be reversed. It is therefore excused from the key parameter and
    // the key set, and refused for decrypt.
    const bool digest = *algorithm == VXCryptModule::CRYPT_MD5;
    if (!parameter && !digest) return usage(name, "--key-param is required", kCipherHelp);
    if (digest && !encrypt) return usage(name, "MD5 is a digest and cannot be deciphered", kCipherHelp);
    if (!digest && !cc::keyMaterial()) {
        return failure(name, "no key material: give --keys FILE or set CARDCORE_KEYS");
    }
    const std::string& in = args.positional()[0];
    const std::string& out = args.positional()[1];

    std::vector<unsigned char> input;
    std::string error;
    if (!cc::readFileBytes(in, &input, cc::kCodecMaxLength, &error)) return failure(name, error);

    // From here to the matching destroy call there must be no early return. Errors go into `code`,
    // and each later step runs only while it is still `kExitOk`, so the module is torn down and
    // the buffer wiped on every path.
    initVxCryptModule();
    int code = kExitOk;
    // The algorithm, compressor and key parameter are stored under this slot. The sizing and
    // cipher calls below must use the same one, as they receive none of those settings themselves.
    const int slot = 0;
    if (!setCrypt(int(*algorithm), int(compressor.value_or(0)), int(parameter.value_or(0)), slot)) {
        code = failure(name, "cannot set up algorithm " + std::to_string(*algorithm));
    }
    std::vector<unsigned char> output;
    unsigned int size = 0;
    if (code == kExitOk) {
        // The first of two passes: it only finds out how large the output buffer must be. For
        // decrypt it also turns away input that is not a frame of the chosen algorithm and
        // compressor, before any memory is reserved for the result.
        int sized = encrypt ? getEncryptedBufferSize(input.data(), unsigned(input.size()), &size, slot)
                            : getDecryptedBufferSize(input.data(), unsigned(input.size()), &size, slot);
        if (!sized) {
            code = failure(name, encrypt ? in + ": cannot be compressed or enciphered"
                                         : in + ": not a frame of this algorithm and compressor");
        }
    }
    if (code == kExitOk) {
        output.resize(size);
        // Goes in as the room available and comes back as the bytes produced. If 32 bytes were
        // reserved and 27 are reported, the resize below cuts the buffer to 27, so no padding
        // reaches the file.
        unsigned int length = size;
        int done = encrypt ? encryptBuffer(input.data(), unsigned(input.size()), output.data(), &length, slot)
                           : decryptBuffer(input.data(), unsigned(input.size()), output.data(), &length, slot);
        if (!done) {
            code = failure(name, encrypt ? in + ": enciphering failed"
                                         : in + ": deciphering failed (wrong key or damaged data)");
        } else {
            output.resize(length);
        }
    }
    destroyVxCryptModule();
    // The existing output file is left alone unless every earlier step succeeded. `code` can still
    // change here, when the result is good but cannot be written.
    if (code == kExitOk && !cc::writeFileReplacing(out, output.data(), output.size(), 0644, &error)) {
        code = failure(name, error);
    }
    // After decrypt this buffer holds the plain content, so it is overwritten before the vector
    // frees it. An ordinary memset just before the release could be optimised away; this call is
    // not.
    OPENSSL_cleanse(output.data(), output.size());
    return code;
}

// Shared by compress and decompress. A null result means that the error has been printed and
// `*code` holds the status to return; on success `*code` is left as it was. Id 0, "none", is
// refused here although the cipher commands accept it, because there would be nothing to run.
std::unique_ptr<VXCompress> compressorFrom(const Args& args, const char* name, int* code, const char* help,
                                           int* compressorId = nullptr) {
    bool bad = false;
    auto id = args.integer("--compressor", 1, 4, &bad);
    if (bad || !id) {
        *code = usage(name, "--compressor must be 1-4", help);
        return nullptr;
    }
    // Set only for a caller that wants the id: decompress needs it later to choose between two
    // error messages.
    if (compressorId) *compressorId = int(*id);
    auto compressor = VXCompress::create(int(*id));
    if (!compressor) *code = failure(name, std::string("cannot start ") + kCompressorNames[*id]);
    return compressor;
}

}  // namespace

// Compares names exactly, case included, and returns null for an unknown one. The pointer leads
// into the static table, so it stays valid for the whole run and must not be freed.
const Command* findCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

int runEncrypt(const Args& args) { return runCipher(args, true); }

int runDecrypt(const Args& args) { return runCipher(args, false); }

int runMd5(const Args& args) {
    if (args.positional().size() != 1) return usage("md5", "expected one FILE", kMd5Help);
    std::vector<unsigned char> input;
    std::string error;
    if (!cc::readFileBytes(args.positional()[0], &input, cc::kCodecMaxLength, &error)) return failure("md5", error);
    std::string digest = CMethod::sharedImpl()->GetBufferMD5(input.data(), unsigned(input.size()));
    // The digest is already held in a string of this function, so the shared instance can go
    // before the result is checked, and both outcomes leave it purged.
    CMethod::purgeImpl();
    if (digest.empty()) return failure("md5", "the digest failed");
    std::printf("%s\n", digest.c_str());
    return kExitOk;
}

int runCompress(const Args& args) {
    if (args.positional().size() != 2) return usage("compress", "expected IN and OUT", kCompressHelp);
    int code = kExitOk;
    auto compressor = compressorFrom(args, "compress", &code, kCompressHelp);
    if (!compressor) return code;
    std::vector<unsigned char> input;
    std::string error;
    if (!cc::readFileBytes(args.positional()[0], &input, cc::kCodecMaxLength, &error)) return failure("compress", error);
    // The compressed size is not known beforehand, so the buffer gets the compressor's own upper
    // bound for this input length. The real size comes back in `length`, and only that many bytes
    // are written to the file.
    std::vector<unsigned char> output(compressor->getMaxCompressBufferSize(unsigned(input.size())));
    unsigned int length = 0;
    if (!compressor->compressBuffer(input.data(), unsigned(input.size()), output.data(), unsigned(output.size()),
                                    &length)) {
        return failure("compress", "compression failed");
    }
    if (!cc::writeFileReplacing(args.positional()[1], output.data(), length, 0644, &error)) {
        return failure("compress", error);
    }
    return kExitOk;
}

// The decompressed size must be known before the buffer is allocated. It comes from --size, from
// the stream itself, or from both, in which case they have to agree.
int runDecompress(const Args& args) {
    if (args.positional().size() != 2) return usage("decompress", "expected IN and OUT", kCompressHelp);
    int code = kExitOk;
    int id = 0;
    auto compressor = compressorFrom(args, "decompress", &code, kCompressHelp, &id);
    if (!compressor) return code;
    bool bad = false;
    auto size = args.integer("--size", 0, cc::kCodecMaxLength, &bad);
    if (bad) return usage("decompress", "--size must be 0-" + std::to_string(cc::kCodecMaxLength), kCompressHelp);
    std::vector<unsigned char> input;
    std::string error;
    if (!cc::readFileBytes(args.positional()[0], &input, cc::kCodecMaxLength, &error)) {
        return failure("decompress", error);
    }
    unsigned int stored = 0;
    const bool carriesSize = compressor->storedLength(input.data(), unsigned(input.size()), &stored);
    // Without a size from either source the cause depends on the compressor. QuickLZ and LZO
    // record it, so a missing one means the input is not such a stream, which is a failure. LZMA
    // and zlib do not, so the user has to add --size, which is a usage error.
    if (!size && !carriesSize) {
        const bool recordsSizes = id == VXCrypt::COMPRESS_QLZ || id == VXCrypt::COMPRESS_LZO;
        if (recordsSizes) return failure("decompress", args.positional()[0] + ": not a stream of this compressor");
        return usage("decompress", "this compressor's stream does not record its size: give --size N", kCompressHelp);
    }
    // Stops before anything is allocated or unpacked: with --size 100 and a stream that records
    // 120, both numbers are shown and no output is written.
    if (size && carriesSize && *size != stored) {
        return failure("decompress", "the stream holds " + std::to_string(stored) + " bytes, not " +
                                         std::to_string(*size));
    }
    // The test asks whether --size was given, not whether it is above zero, so an explicit 0 is
    // honoured as an empty result.
    unsigned int length = size ? unsigned(*size) : stored;
    std::vector<unsigned char> output(length);
    if (!compressor->decompressBuffer(input.data(), unsigned(input.size()), output.data(), length)) {
        return failure("decompress", args.positional()[0] + ": damaged stream, or not " + std::to_string(length) +
                                         " bytes long");
    }
    if (!cc::writeFileReplacing(args.positional()[1], output.data(), output.size(), 0644, &error)) {
        return failure("decompress", error);
    }
    return kExitOk;
}

int runGeneratePackageKey(const Args& args) {
    if (args.positional().size() != 1) return usage("generatePackageKey", "expected one output file", kGenerateHelp);
    const std::string& out = args.positional()[0];
    bool bad = false;
    cc::KeyGeneratorOptions options;
    // Without the option the index keeps the default of `KeyGeneratorOptions`. A bad value also
    // skips the assignment and is reported by the check that follows.
    if (auto index = args.integer("--key-index", 0, 511, &bad)) options.packageKeyIndex = static_cast<int>(*index);
    if (bad) return usage("generatePackageKey", "--key-index must be 0-511", kGenerateHelp);
    options.development = args.has("--development");
    struct stat st;
    // Checked before the keys are made, because generating 256 RSA pairs takes a while and would
    // be wasted if the file may not be replaced.
    if (!args.has("--force") && ::stat(out.c_str(), &st) == 0) {
        return failure("generatePackageKey", out + " exists (use --force to replace it)");
    }
    // Progress is shown only on a terminal, so a redirected error stream is not filled with
    // counter updates. The carriage return redraws the same line each time, and the newline after
    // the last pair lets later messages start on a line of their own.
    if (isatty(STDERR_FILENO)) {
        options.progress = [](int done, int total) {
            std::fprintf(stderr, "\rgenerating RSA key pairs: %d/%d", done, total);
            if (done == total) std::fputc('\n', stderr);
        };
    }
    std::string text, error;
    if (!cc::generateKeyMaterialText(options, &text, &error)) return failure("generatePackageKey", error);
    // Check the result the way every reader will before it reaches the disk.
    bool written = cc::KeyMaterial::parse(text, &error) != nullptr;
    // Two steps share the `written` flag: a set that does not parse gets this prefix on its error,
    // and the `&&` below then skips the write, so an unreadable key set cannot replace a good
    // file. A write error arrives in `error` without the prefix.
    if (!written) error = "generated key set is invalid: " + error;
    written = written && cc::writeFileReplacing(out, text.data(), text.size(), 0600, &error);
    // The text contains the private keys in clear, so it is wiped before the result is looked at,
    // which covers both a failed and a successful write.
    OPENSSL_cleanse(text.data(), text.size());
    if (!written) return failure("generatePackageKey", error);
    std::printf("wrote a new key set to %s\n", out.c_str());
    return kExitOk;
}

}  // namespace vxcrypt
