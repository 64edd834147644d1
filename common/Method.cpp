/*
 * Provides text helpers through one object, created on first use, that owns two iconv converters
 * and a scratch buffer for each direction. Both public conversions go through convert(), which
 * replaces what it cannot convert and returns a pointer into the scratch buffer. The object, its
 * converters and its buffers are shared without a lock, so conversions must not run at the same
 * time. The remaining helpers use none of this state.
 */
#include "common/Method.h"

#include <cerrno>
#include <cstring>

#include "common/Md5.h"
#include "engine/base/Hex.h"

namespace {

CMethod* g_method = nullptr;

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead) {
    // Leads above 0xF4 fail here and on the next line's upper bound, and so count as one stray
    // byte, as do 0xC0 and 0xC1.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

CMethod* CMethod::sharedImpl() {
    if (!g_method) g_method = new CMethod();
    return g_method;
}

// Pointers into the scratch buffers dangle after this; the next sharedImpl() builds a new object.
void CMethod::purgeImpl() {
    delete g_method;
    g_method = nullptr;
}

CMethod::CMethod() : toGbk_(iconv_open("GBK", "UTF-8")), toUtf8_(iconv_open("UTF-8", "GBK")) {}

CMethod::~CMethod() {
    // iconv_open reports failure as -1, which must not be passed to iconv_close.
    if (toGbk_ != iconv_t(-1)) iconv_close(toGbk_);
    if (toUtf8_ != iconv_t(-1)) iconv_close(toUtf8_);
}

const char* CMethod::convert(iconv_t cd, const char* text, size_t capacityFactor, std::vector<char>* scratch) {
    if (!text) return "";
    const size_t length = std::strlen(text);
    if (length == 0) return text;
    // The handle tells the direction. If both converters failed to open, the handles are equal,
    // but the function then returns before this flag is used.
    const bool fromUtf8 = cd == toGbk_;
    // GBK text is never longer than its UTF-8 form, hence factor 1; a two-byte GBK character takes
    // up to three UTF-8 bytes, which factor 3 covers. The extra byte is for the NUL.
    size_t capacity = capacityFactor * length + 1;
    if (scratch->size() < capacity) scratch->resize(capacity);  // grows, never shrinks
    if (cd == iconv_t(-1)) {
        // No converter in this C library: hand the text over unchanged rather than nothing.
        std::memcpy(scratch->data(), text, length + 1);
        return scratch->data();
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // initial state
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    size_t written = 0;
    while (inLeft > 0) {
        char* out = scratch->data() + written;
        // One byte is held back for the terminator written after the loop.
        size_t outLeft = scratch->size() - 1 - written;
        size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        written = size_t(out - scratch->data());
        if (result != size_t(-1)) break;
        // iconv has already advanced `in` and `inLeft` past what it converted, so the loop resumes
        // there. `out` is recomputed from `written` because resize may move the buffer.
        if (errno == E2BIG) {
            scratch->resize(scratch->size() * 2);
            continue;
        }
        if (errno != EILSEQ && errno != EINVAL) break;
        // An invalid or unconvertible character: write "?" and skip it.
        if (written + 1 >= scratch->size()) scratch->resize(scratch->size() * 2);
        (*scratch)[written++] = '?';
        // Skipping the whole UTF-8 sequence gives one "?" per character, not one per byte.
        size_t skip = fromUtf8 ? utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
        if (skip > inLeft) skip = inLeft;
        // Stops at the first byte that is no continuation, so a broken sequence does not swallow
        // what follows: for E4 41 the skip drops to 1 and "A" survives.
        for (size_t i = 1; i < skip; ++i) {
            if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
                skip = i;
                break;
            }
        }
        in += skip;
        inLeft -= skip;
    }
    (*scratch)[written] = '\0';
    return scratch->data();
}

const char* CMethod::utf8_to_mbcs(const char* text) { return convert(toGbk_, text, 1, &gbkScratch_); }

const char* CMethod::mbcs_to_utf8(const char* text) { return convert(toUtf8_, text, 3, &utf8Scratch_); }

const char* CMethod::utf16_char_to_utf8(unsigned short, int* length) {
    if (length) *length = 1;
    return "h";
}

int CMethod::getWideCountFromUtf8(const char* text) {
    if (!text) return 0;
    int count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if ((*p & 0xC0) != 0x80) ++count;
    }
    return count;
}

eng::Color3B CMethod::colorFromString(const char* text, int position) {
    const eng::Color3B white{255, 255, 255};
    // The length check comes first, so decoding stays inside the text. "xxFF8000" at position 2
    // gives 255, 128, 0.
    if (!text || position < 0 || std::strlen(text) < size_t(position) + 6) return white;
    uint8_t channel[3];
    if (!eng::decodeHex(text + position, channel, sizeof channel)) return white;
    return {channel[0], channel[1], channel[2]};
}

std::string CMethod::GetBufferMD5(const void* data, unsigned int length) {
    // Null with length 0 passes and is digested as empty input.
    if (!data && length) return "";
    return cc::md5Text(data, length);
}

// A "\r" before the "\n" stays in the text.
std::string CMethod::removeReturnChar(const std::string& text) { return removeString(text, "\n"); }

std::string CMethod::removeString(const std::string& text, const std::string& part) {
    // An empty part would match at each step without moving `pos`, and the loop would not end.
    if (part.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t hit; (hit = text.find(part, pos)) != std::string::npos; pos = hit + part.size()) {
        out.append(text, pos, hit - pos);
    }
    out.append(text, pos, std::string::npos);
    return out;
}

void CMethod::splitString(const std::string& text, const std::string& separator, std::vector<std::string>* out) {
    // Pieces are added after whatever *out already holds; it is not cleared.
    if (!out || text.empty()) return;
    if (separator.empty()) {
        out->push_back(text);
        return;
    }
    size_t pos = 0;
    for (size_t hit; (hit = text.find(separator, pos)) != std::string::npos; pos = hit + separator.size()) {
        out->push_back(text.substr(pos, hit - pos));
    }
    // The rest after the last separator is a piece even when empty: "a,,b," split at "," gives
    // "a", "", "b", "".
    out->push_back(text.substr(pos));
}
