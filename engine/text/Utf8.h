// UTF-8 decoding for text layout: every byte that does not start a valid sequence (stray
// GBK bytes included) becomes one U+FFFD, so any byte string can be laid out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

constexpr char32_t kReplacementChar = 0xFFFD;

std::vector<char32_t> decodeUtf8(const std::string& text);
// Whether the bytes are valid UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
bool isValidUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace eng
