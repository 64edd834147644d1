/*
 * Sorts a command's arguments into positionals and options and hands the option texts back as
 * strings or range-checked integers. The constructor records problems instead of throwing, so a
 * caller looks at help() and error() before it uses the values. integer() does not clear *bad, so
 * one flag can serve several calls.
 */
#include "tools/vxcrypt/Args.h"

#include <charconv>

namespace vxcrypt {

bool parseInteger(const std::string& text, long long min, long long max, long long* out) {
    if (text.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so comparing end refuses "12x"
    // instead of taking it as 12.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    *out = v;
    return true;
}

Args::Args(const std::vector<std::string>& argv, const std::set<std::string>& valued,
           const std::set<std::string>& flags) {
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help_ = true;
            continue;
        }
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            positional_.push_back(arg);
            continue;
        }
        // The first error is kept, but the scan goes on so that a later --help is still seen.
        if (error_.size()) continue;
        if (values_.count(arg)) {
            error_ = "option " + arg + " given twice";
        } else if (flags.count(arg)) {
            values_[arg] = "";
        } else if (valued.count(arg)) {
            if (i + 1 >= argv.size()) {
                error_ = "option " + arg + " needs a value";
            } else {
                values_[arg] = argv[++i];
            }
        } else {
            error_ = "unknown option " + arg;
        }
    }
}

std::optional<std::string> Args::value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<long long> Args::integer(const std::string& name, long long min, long long max, bool* bad) const {
    auto text = value(name);
    if (!text) return std::nullopt;
    long long v = 0;
    if (!parseInteger(*text, min, max, &v)) {
        *bad = true;
        return std::nullopt;
    }
    return v;
}

}  // namespace vxcrypt
