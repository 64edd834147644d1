// vxpack, the resource packer: creates packages, adds, packs, lists, extracts and removes
// entities, and shows game tables. The command line is parsed here into Options and run
// against the package library; main() only forwards its arguments.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vxpack {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the operation failed (missing file, bad package, ...)
constexpr int kExitUsage = 2;   // the command line is wrong

struct Options {
    std::string command;
    std::vector<std::string> operands;
    std::string name;        // --name
    std::string output;      // -o
    std::string keysFile;    // --keys
    bool zlib = false;
    bool xxtea = false;
    bool help = false;
    bool haveKey = false;    // --key given
    uint32_t key[4] = {0, 0, 0, 0};
    int keyIndex = -1;       // --key-index, -1 when not given
    bool haveId = false;     // --id given
    int32_t id = 0;          // --id
};

// Parses argv[1..]; false with a message in *error for a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

// Runs the command; returns the exit status. Listings and extracted bytes go to `out`,
// messages and progress to `err`.
int run(const Options& options, std::FILE* out, std::FILE* err);

int main(int argc, char** argv);

// The bytes of one entity of a package; false (with a message on `err`) when the package
// cannot be opened or has no such entity.
bool readPackageEntity(const std::string& path, const std::string& name, const uint32_t key[4],
                       std::vector<uint8_t>* bytes, std::FILE* err);

// "tab": prints a game table read from a file (one operand) or from a package entity (two
// operands; `key` is the package key), texts converted from GBK to UTF-8.
int cmdTab(const Options& options, const uint32_t key[4], std::FILE* out, std::FILE* err);

}  // namespace vxpack
