// vxpack, the resource packer: creates packages, adds, packs, lists, extracts and removes
// entities. The command line is parsed here into Options and run against the package
// library; main() only forwards its arguments.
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
};

// Parses argv[1..]; false with a message in *error for a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

// Runs the command; returns the exit status. Listings and extracted bytes go to `out`,
// messages and progress to `err`.
int run(const Options& options, std::FILE* out, std::FILE* err);

int main(int argc, char** argv);

}  // namespace vxpack
