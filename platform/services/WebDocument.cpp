/*
 * Runs the engine's SAX parser over a body held in memory and reads numbers from element texts,
 * clamped to the result type.
 */
#include "platform/services/WebDocument.h"

#include <climits>
#include <cstdlib>


namespace cc::web {

ParseResult parseDocument(const std::string& body, eng::SaxDelegate* delegate) {
    eng::SaxParser parser;
    if (!parser.init("UTF-8")) return ParseResult::NoParser;
    parser.setDelegate(delegate);
    return parser.parse(body.data(), body.size()) ? ParseResult::Parsed : ParseResult::Malformed;
}

namespace {

long long leadingValue(std::string_view text) {
    // The copy supplies the terminating zero that strtoll needs and a string_view may lack.
    const std::string copy(text);
    // strtoll clamps to the long long range and gives 0 without digits.
    return std::strtoll(copy.c_str(), nullptr, 10);
}

}  // namespace

int intValue(std::string_view text) {
    const long long value = leadingValue(text);
    // Clamped before the cast: 3000000000 gives 2147483647, not a negative number.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

long longValue(std::string_view text) {
    const long long value = leadingValue(text);
    // Takes effect where long is narrower than long long.
    if (value > LONG_MAX) return LONG_MAX;
    if (value < LONG_MIN) return LONG_MIN;
    return static_cast<long>(value);
}

}  // namespace cc::web
