// CValueCast: numbers and texts in both directions with printf/scanf rules, plus the free
// text helpers of the UI (pure-number test, UTF-8 lengths and code points, UTF-16
// conversion, Unicode spaces).
#pragma once

#include <string>

class CValueCast {
public:
    static std::string valueToStr(int value);                 // "%d"
    static std::string valueToStr(unsigned int value);        // "%u"
    static std::string valueToStr(long long value);           // "%lld"
    static std::string valueToStr(unsigned long long value);  // "%llu"
    static std::string valueToStr(float value);               // "%f"
    static std::string valueToStr(double value);              // "%lf"
    static std::string valueToStr(bool value);                // "%d": "1" or "0"
    static std::string valueToStr(char value);                // the character itself
    static std::string valueToStr(const char* value);         // the text ("" for null)
    static std::string valueToStr(const std::string& value);

    // Each scans a number from the start of the text (leading blanks skipped, anything
    // after the number ignored); a text that does not start with one gives 0. Values out
    // of range are clamped to the type's limits.
    static int strToInt(const std::string& text);
    static unsigned int strToUint(const std::string& text);
    static long long strToInt64(const std::string& text);
    static unsigned long long strToUint64(const std::string& text);
    static float strToFloat(const std::string& text);
    static double strToDouble(const std::string& text);
    // An integer scanned as strToInt; true when it is not 0.
    static bool strToBool(const std::string& text);
};

// True when every character is a decimal digit (so also for an empty text).
bool isPureNumber(const std::string& text);

// Number of UTF-8 characters in the first `max` bytes of `text` (to the NUL when max < 0).
long cc_utf8_strlen(const char* text, int max);

// Code point of the UTF-8 character at `text`; U+FFFD for a malformed one, 0 at the NUL.
unsigned int cc_utf8_get_char(const char* text);

// The UTF-16 form of `length` bytes of UTF-8 (to the NUL when length < 0), NUL-terminated,
// allocated with new[] for the caller; *itemsWritten (when given) receives the number of
// UTF-16 units without the terminator. Null for malformed UTF-8.
unsigned short* cc_utf16_from_utf8(const char* text, int length, int* itemsWritten);

// True for the Unicode white-space characters of the Basic Multilingual Plane.
bool isspace_unicode(unsigned short character);
