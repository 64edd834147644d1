// Command-line parsing for vxcrypt: positional arguments and --name VALUE options, with
// a usage error (exit status 2) for anything unknown or missing.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vxcrypt {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

class Args {
public:
    // `valued` options take a value, `flags` do not. Sets error() on unknown options,
    // missing values and repeated options.
    Args(const std::vector<std::string>& argv, const std::set<std::string>& valued,
         const std::set<std::string>& flags);

    const std::string& error() const { return error_; }
    bool help() const { return help_; }
    const std::vector<std::string>& positional() const { return positional_; }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    std::optional<std::string> value(const std::string& name) const;

    // Integer option: nullopt when absent; sets *bad when present but not an integer in range.
    std::optional<long long> integer(const std::string& name, long long min, long long max, bool* bad) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
    std::string error_;
    bool help_ = false;
};

// Parses a whole decimal integer in [min, max].
bool parseInteger(const std::string& text, long long min, long long max, long long* out);

}  // namespace vxcrypt
