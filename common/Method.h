// CMethod: the process-wide text utilities of the UI and the scripts: GBK <-> UTF-8
// conversion (iconv), UTF-8 character counts, colours from "RRGGBB" text, MD5 digests as
// text, and small string edits.
#pragma once

#include "engine/base/Color.h"

#include <iconv.h>

#include <string>
#include <vector>

class CMethod {
public:
    static CMethod* sharedImpl();
    static void purgeImpl();

    // Converts UTF-8 text to GBK / GBK text to UTF-8. The result lives in a scratch buffer
    // of this object, valid until the next conversion in the same direction. An empty
    // input is returned as it is; null gives "". A byte sequence that cannot be converted
    // becomes "?" and the conversion goes on after it.
    const char* utf8_to_mbcs(const char* text);
    const char* mbcs_to_utf8(const char* text);

    // Placeholder kept for the scripts: always "h", with *length 1.
    const char* utf16_char_to_utf8(unsigned short character, int* length);

    // Number of characters of UTF-8 text (each lead byte counts once).
    int getWideCountFromUtf8(const char* text);

    // The colour written as three hexadecimal byte pairs RRGGBB at `position`; white when
    // fewer than six characters follow or they are not all hexadecimal digits.
    eng::Color3B colorFromString(const char* text, int position);

    // MD5 of the bytes as 32 upper-case hexadecimal digits ("" when the digest fails).
    std::string GetBufferMD5(const void* data, unsigned int length);

    // The text without any "\n".
    std::string removeReturnChar(const std::string& text);
    // The text with every occurrence of `part` removed (left to right, not overlapping).
    std::string removeString(const std::string& text, const std::string& part);
    // Appends to *out the pieces of `text` between occurrences of `separator`, empty
    // pieces included; an empty text gives no piece, an empty separator the whole text.
    void splitString(const std::string& text, const std::string& separator, std::vector<std::string>* out);

private:
    CMethod();
    ~CMethod();
    CMethod(const CMethod&) = delete;
    CMethod& operator=(const CMethod&) = delete;

    // Converts through `cd` into `scratch`, sized for `capacityFactor` x input + 1.
    const char* convert(iconv_t cd, const char* text, size_t capacityFactor, std::vector<char>* scratch);

    iconv_t toGbk_;
    iconv_t toUtf8_;
    std::vector<char> gbkScratch_;
    std::vector<char> utf8Scratch_;
};
