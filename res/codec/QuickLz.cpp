#include "res/codec/QuickLz.h"

#include "engine/base/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <memory>

// Stream layout (level 1):
//   header: flag byte, then the stream length and the decompressed length, each one byte
//   (inputs under 216 bytes) or four bytes little-endian. Flag bits: 0x01 compressed,
//   0x02 four-byte sizes, 0x04 level 1, 0x40 always set.
//   body of a stored stream: the input as it is.
//   body of a compressed stream: groups of up to 31 items, each group led by a 32-bit
//   little-endian control word whose bit i tells whether item i is a match (1) or a
//   literal byte (0); bit 31 marks the end of the group. A match is 2 bytes
//   (hash << 4 | length - 2, length 3-17) or 3 bytes (hash << 4, then the length, 18-255).
//   The hash names an entry of a 4096-entry table of earlier positions that encoder and
//   decoder maintain identically, so the offset itself never appears in the stream.
//   The body is at least 9 bytes long (zero-padded).

namespace cc::qlz {
namespace {

constexpr uint8_t kFlagCompressed = 0x01;
constexpr uint8_t kFlagLongHeader = 0x02;
constexpr uint8_t kFlagLevel1 = 0x04;
constexpr uint8_t kFlagAlways = 0x40;
constexpr uint8_t kLevelMask = 0x0c;

constexpr size_t kHashSize = 4096;
constexpr size_t kShortHeaderLimit = 216;  // inputs below it use the 3-byte header
constexpr size_t kTailLiterals = 10;       // the last bytes past this margin are literals
constexpr size_t kUnmatchedEnd = 4;        // no match reaches into the last four bytes
constexpr size_t kMaxMatch = 255;
constexpr size_t kMinBody = 9;
constexpr uint32_t kGroupEnd = 1u << 31;

// Multi-byte fields of the stream are little-endian.
inline uint32_t load32(const uint8_t* p) { return eng::loadLittleEndian<uint32_t>(p); }
inline uint64_t load64(const uint8_t* p) { return eng::loadLittleEndian<uint64_t>(p); }
inline void store32(uint8_t* p, uint32_t v) { eng::storeLittleEndian(v, p); }
inline uint32_t load24(const uint8_t* p) { return eng::loadLittleEndian<uint32_t>(p, 3); }

inline uint32_t hash24(uint32_t v) { return ((v >> 12) ^ v) & (kHashSize - 1); }

size_t headerLength(size_t size) { return size < kShortHeaderLimit ? 3 : 9; }

void writeHeader(uint8_t* out, size_t headerLen, bool compressed, size_t streamSize, size_t size) {
    out[0] = uint8_t(kFlagAlways | kFlagLevel1 | (compressed ? kFlagCompressed : 0) |
                     (headerLen == 9 ? kFlagLongHeader : 0));
    if (headerLen == 3) {
        out[1] = uint8_t(streamSize);
        out[2] = uint8_t(size);
    } else {
        store32(out + 1, uint32_t(streamSize));
        store32(out + 5, uint32_t(size));
    }
}

size_t storeUncompressed(const uint8_t* in, size_t size, uint8_t* out) {
    size_t headerLen = headerLength(size);
    writeHeader(out, headerLen, false, size + headerLen, size);
    if (size) std::memcpy(out + headerLen, in, size);
    return size + headerLen;
}

// Length of the common prefix of a and b, from `known` up to `cap` bytes.
inline size_t matchLength(const uint8_t* a, const uint8_t* b, size_t known, size_t cap) {
    size_t len = known;
    while (len + 8 <= cap) {
        uint64_t diff = load64(a + len) ^ load64(b + len);
        if (diff) return len + size_t(__builtin_ctzll(diff) >> 3);
        len += 8;
    }
    while (len < cap && a[len] == b[len]) ++len;
    return len;
}

// Copies a match of `len` bytes from `from` to `to` (from < to; the two may overlap, in
// which case the bytes repeat with period to - from). Writes never pass `limit`.
inline void copyMatch(uint8_t* out, size_t from, size_t to, size_t len, size_t limit) {
    const size_t distance = to - from;
    uint8_t* d = out + to;
    const uint8_t* s = out + from;
    if (distance >= 16 && to + len + 16 <= limit) {
        // Whole 16-byte chunks; the last one may spill past the match into bytes that
        // later items overwrite.
        for (size_t i = 0; i < len; i += 16) std::memcpy(d + i, s + i, 16);
    } else if (distance >= 8 && to + len + 8 <= limit) {
        for (size_t i = 0; i < len; i += 8) std::memcpy(d + i, s + i, 8);
    } else {
        for (size_t i = 0; i < len; ++i) d[i] = s[i];
    }
}

// A compressor table entry in one word, read and written at once: the three bytes last
// seen under its hash in the low half, their position in the high half (0: unwritten).
inline uint64_t makeEntry(uint32_t bytes, size_t position) { return uint64_t(bytes) | uint64_t(position) << 32; }

}  // namespace

size_t compress(const uint8_t* in, size_t size, uint8_t* out) {
    const size_t headerLen = headerLength(size);
    uint8_t* const body = out + headerLen;
    uint8_t* dst = body;
    uint8_t* group = dst;
    dst += 4;
    uint32_t cword = kGroupEnd;

    // Zeroed: every entry unwritten. Position 0 doubles as "unwritten", so the first input
    // byte is never the source of a match.
    auto table = std::make_unique<uint64_t[]>(kHashSize);
    size_t src = 0;
    size_t literals = 0;  // literals since the last match

    if (size > kTailLiterals) {
        const size_t mainEnd = size - kTailLiterals;  // positions below it may start a match
        while (src < mainEnd) {
            if (cword & 1) {
                // A full group: give up on input that is not shrinking past its middle.
                size_t produced = size_t(dst - body);
                if (src > size / 2 && produced > src - (src >> 5)) return storeUncompressed(in, size, out);
                store32(group, (cword >> 1) | kGroupEnd);
                group = dst;
                dst += 4;
                cword = kGroupEnd;
            }
            const uint32_t bytes = load32(in + src) & 0xffffff;
            const uint32_t hash = hash24(bytes);
            const uint64_t old = table[hash];
            const uint32_t seen = uint32_t(old >> 32);
            const bool same = uint32_t(old) == bytes && seen != 0;
            table[hash] = makeEntry(bytes, src);
            if (same) {
                const size_t from = seen;
                const size_t distance = src - from;
                // Offsets 1 and 2 name positions the decoder has not hashed yet; a run of one
                // byte value after three literals is the exception, since any earlier
                // position of the run yields the same bytes. Such a run match is taken only
                // when the run goes on past three bytes: a run of exactly three stays
                // literals, as the reference encoder leaves it.
                if (distance > 2 || (distance == 1 && literals >= 3 && src > 3 && in[src + 3] == in[src] &&
                                     load24(in + src - 3) == bytes)) {
                    // Most matches are short; testing bytes 3 and 4 with branches lets the
                    // processor run ahead instead of waiting for a computed length. The cap
                    // is at least 7 here, so both tests stay inside it.
                    size_t len;
                    if (in[from + 3] != in[src + 3]) {
                        len = 3;
                    } else if (in[from + 4] != in[src + 4]) {
                        len = 4;
                    } else {
                        const size_t cap = std::min(kMaxMatch, size - kUnmatchedEnd - src);
                        len = matchLength(in + from, in + src, 5, cap);
                    }
                    if (len < 18) {
                        const uint16_t code = uint16_t(uint32_t(len - 2) | hash << 4);
                        eng::storeLittleEndian(code, dst);
                        dst += 2;
                    } else {
                        const uint32_t code = hash << 4;
                        eng::storeLittleEndian(uint16_t(code), dst);
                        dst[2] = uint8_t(len);
                        dst += 3;
                    }
                    cword = (cword >> 1) | kGroupEnd;
                    src += len;
                    literals = 0;
                    continue;
                }
            }
            *dst++ = in[src++];
            ++literals;
            cword >>= 1;
        }
    }
    while (src < size) {
        if (cword & 1) {
            store32(group, (cword >> 1) | kGroupEnd);
            group = dst;
            dst += 4;
            cword = kGroupEnd;
        }
        *dst++ = in[src++];
        cword >>= 1;
    }
    while (!(cword & 1)) cword >>= 1;
    store32(group, (cword >> 1) | kGroupEnd);

    size_t bodyLen = size_t(dst - body);
    if (bodyLen < kMinBody) {
        std::memset(dst, 0, kMinBody - bodyLen);
        bodyLen = kMinBody;
    }
    writeHeader(out, headerLen, true, headerLen + bodyLen, size);
    return headerLen + bodyLen;
}

Result readHeader(const uint8_t* stream, size_t available, size_t* streamSize, size_t* decompressedSize) {
    if (available < 1) return Result::Truncated;
    const uint8_t flag = stream[0];
    if ((flag & kLevelMask) != kFlagLevel1 || !(flag & kFlagAlways)) return Result::BadHeader;
    const size_t headerLen = (flag & kFlagLongHeader) ? 9 : 3;
    if (available < headerLen) return Result::Truncated;
    if (headerLen == 3) {
        *streamSize = stream[1];
        *decompressedSize = stream[2];
    } else {
        *streamSize = load32(stream + 1);
        *decompressedSize = load32(stream + 5);
    }
    if (*streamSize < headerLen) return Result::BadHeader;
    return Result::Ok;
}

Result decompress(const uint8_t* stream, size_t available, uint8_t* out, size_t capacity, size_t* written) {
    size_t streamSize = 0, size = 0;
    Result header = readHeader(stream, available, &streamSize, &size);
    if (header != Result::Ok) return header;
    if (streamSize > available) return Result::Truncated;
    if (size > capacity) return Result::OutputTooSmall;
    const size_t headerLen = (stream[0] & kFlagLongHeader) ? 9 : 3;
    const uint8_t* src = stream + headerLen;
    const uint8_t* const srcEnd = stream + streamSize;

    if (!(stream[0] & kFlagCompressed)) {
        if (streamSize - headerLen != size) return Result::BadHeader;
        if (size) std::memcpy(out, src, size);
        *written = size;
        return Result::Ok;
    }

    uint32_t table[kHashSize];  // position + 1; 0 for an entry never written
    std::memset(table, 0, sizeof table);
    size_t dst = 0;
    size_t hashedTo = 0;  // positions below it are in the table (or inside a match)
    uint32_t cword = 1;

    // Enters the positions [hashedTo, end) into the table; each needs three known bytes.
    auto hashUpTo = [&](size_t end) {
        for (; hashedTo < end; ++hashedTo) {
            const uint32_t bytes = hashedTo + 4 <= size ? load32(out + hashedTo) & 0xffffff : load24(out + hashedTo);
            table[hash24(bytes)] = uint32_t(hashedTo + 1);
        }
    };

    while (dst < size) {
        if (cword == 1) {
            if (srcEnd - src < 4) return Result::Truncated;
            cword = load32(src);
            src += 4;
            // 0 is a group without its end marker, 1 one with no items at all: no writer
            // makes either, and 1 would leave an empty word to scan for the next match.
            if (cword <= 1) return Result::Corrupt;
        }
        if (cword & 1) {
            cword >>= 1;
            if (srcEnd - src < 2) return Result::Truncated;
            const uint32_t code = eng::loadLittleEndian<uint16_t>(src);
            size_t len;
            if (code & 0xf) {
                len = (code & 0xf) + 2;
                src += 2;
            } else {
                if (srcEnd - src < 3) return Result::Truncated;
                len = src[2];
                src += 3;
                if (len < 3) return Result::Corrupt;
            }
            const uint32_t seen = table[code >> 4];
            if (seen == 0 || len > size - dst) return Result::Corrupt;
            copyMatch(out, seen - 1, dst, len, size);
            hashUpTo(dst + 1);
            dst += len;
            hashedTo = dst;
        } else {
            // A run of literals up to the next match or the end of the group.
            size_t run = size_t(__builtin_ctz(cword));
            run = std::min({run, size - dst, size_t(srcEnd - src)});
            if (run == 0) return Result::Truncated;
            std::memcpy(out + dst, src, run);
            src += run;
            dst += run;
            cword >>= run;
            if (dst >= 3) hashUpTo(dst - 2);
        }
    }
    *written = size;
    return Result::Ok;
}

}  // namespace cc::qlz
