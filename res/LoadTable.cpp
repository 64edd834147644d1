// The ".tab" reader: lines split at CR and LF, comment lines, the type header, rows of
// single-tab fields, texts interned in the table's pool. One pass over the bytes: each
// field is read where it stands (numbers in the common plain forms on a fast path, the
// rest as atoi and strtod read them), texts go to the pool through an open-addressing
// table, and the ids to another.
#include "res/LoadTable.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct HeaderWord {
    const char* word;
    EnumTabEleType type;
};

constexpr HeaderWord kHeaderWords[] = {
    {"INT", TAB_ELE_INT},       {"int", TAB_ELE_INT},       {"FLOAT", TAB_ELE_FLOAT},
    {"float", TAB_ELE_FLOAT},   {"STRING", TAB_ELE_STRING}, {"string", TAB_ELE_STRING},
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What atoi makes of the field: leading white space, a sign, then digits up to the first
// other character; 0 without digits. Values beyond 32 bits saturate instead of wrapping.
int32_t parseInteger(std::string_view field) {
    size_t at = 0;
    while (at < field.size() && isSpace(field[at])) ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
    int64_t value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        value = value * 10 + (field[at] - '0');
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return int32_t(value);
}

// What strtod makes of the field, as single precision.
float parseReal(std::string_view field) {
    char small[64];
    std::string large;
    const char* text = small;
    if (field.size() < sizeof small) {
        std::memcpy(small, field.data(), field.size());
        small[field.size()] = 0;
    } else {
        large.assign(field);
        text = large.c_str();
    }
    return static_cast<float>(std::strtod(text, nullptr));
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

inline bool isFieldEnd(char c) { return c == '\t' || c == '\r' || c == '\n'; }
inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The high bit of each byte of `word` that equals `byte`: exact for the lowest such byte,
// which is the only one read.
inline uint64_t bytesEqual(uint64_t word, uint64_t byte) {
    const uint64_t x = word ^ (byte * kOnes);
    return (x - kOnes) & ~x & kHighBits;
}

inline uint64_t load64(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The first tab, CR or LF from `at`, or `end`: sixteen bytes a step where the processor
// has SSE2, eight bytes a step elsewhere.
const char* findFieldEnd(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, cr)),
                                          _mm_cmpeq_epi8(bytes, lf));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(hits))) return at + std::countr_zero(mask);
        at += 16;
    }
#endif
    while (end - at >= 8) {
        const uint64_t word = load64(at);
        const uint64_t hits = bytesEqual(word, '\t') | bytesEqual(word, '\r') | bytesEqual(word, '\n');
        if (hits) return at + (std::countr_zero(hits) >> 3);
        at += 8;
    }
    while (at < end && !isFieldEnd(*at)) ++at;
    return at;
}

// The first CR or LF from `at`, or `end`.
const char* findLineEnd(const char* at, const char* end) {
    while (end - at >= 8) {
        const uint64_t word = load64(at);
        const uint64_t hits = bytesEqual(word, '\r') | bytesEqual(word, '\n');
        if (hits) return at + (std::countr_zero(hits) >> 3);
        at += 8;
    }
    while (at < end && !isLineEnd(*at)) ++at;
    return at;
}

// A plain decimal integer of up to nine digits with an optional minus sign, ending at a
// field end: the common form, read without looking for the field's end first. Sets
// `value` and returns where the field ends, or null for any other form.
inline const char* readPlainInteger(const char* at, const char* end, int32_t& value) {
    const bool negative = at < end && *at == '-';
    const char* digits = at + (negative ? 1 : 0);
    const char* const stop = end - digits > 9 ? digits + 9 : end;
    const char* p = digits;
    int32_t number = 0;
    for (; p < stop && unsigned(*p - '0') < 10; ++p) number = number * 10 + (*p - '0');
    if (p == digits || (p < end && !isFieldEnd(*p))) return nullptr;
    value = negative ? -number : number;
    return p;
}

// A plain decimal real ("-12.5", "3", "0.25") with at most 15 significant digits: the
// digits as an integer divided by a power of ten, both exact in a double, which gives
// the same correctly rounded double as strtod. False for any other form.
inline bool readPlainReal(std::string_view field, float& value) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t at = 0;
    const bool negative = !field.empty() && field[0] == '-';
    if (negative) ++at;
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; at < field.size(); ++at) {
        const char c = field[at];
        if (unsigned(c - '0') < 10) {
            mantissa = mantissa * 10 + uint64_t(c - '0');
            ++digits;
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15) return false;
    const double real = double(mantissa) / kPowers[fraction];
    value = static_cast<float>(negative ? -real : real);
    return true;
}

// The hash of a text inside the file's bytes: eight bytes a step, the last partial step
// read as a whole word where the bytes after the text are still the file's, and masked.
inline uint32_t hashField(const char* text, size_t length, const char* end) {
    constexpr uint64_t kMix = 0xff51afd7ed558ccdull;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
    for (; length >= 8; text += 8, length -= 8) {
        h = (h ^ load64(text)) * kMix;
        h ^= h >> 29;
    }
    if (length) {
        uint64_t tail = 0;
        if (end - text >= 8)
            tail = load64(text) & (~uint64_t(0) >> (64 - 8 * length));
        else
            std::memcpy(&tail, text, length);
        h = (h ^ tail) * kMix;
    }
    h ^= h >> 32;
    h *= 0xc4ceb9fe1a85ec53ull;
    return uint32_t(h >> 32);
}

inline uint32_t hashId(int32_t id) { return uint32_t(id) * 0x9E3779B1u; }

size_t powerOfTwoAtLeast(size_t n) { return std::bit_ceil(n < 16 ? size_t(16) : n); }

}  // namespace

// ---------------------------------------------------------------------------
// Rows

// A row the table did not make (default-constructed) has no cells.
int LoadTable::Row::GetColumnCount() const { return table_ ? int(table_->types_.size()) : 0; }

const LoadTable::Cell* LoadTable::Row::cell(int column, EnumTabEleType type) const {
    if (column < 0 || column >= GetColumnCount()) return nullptr;
    if (table_->types_[size_t(column)] != type) return nullptr;
    return &table_->cells_[first_ + uint32_t(column)];
}

std::optional<int32_t> LoadTable::Row::GetInt(int column) const {
    const Cell* c = cell(column, TAB_ELE_INT);
    if (!c) return std::nullopt;
    return c->integer;
}

std::optional<float> LoadTable::Row::GetFloat(int column) const {
    const Cell* c = cell(column, TAB_ELE_FLOAT);
    if (!c) return std::nullopt;
    return c->real;
}

const char* LoadTable::Row::GetString(int column) const {
    const Cell* c = cell(column, TAB_ELE_STRING);
    return c ? table_->GetText(c->text) : nullptr;
}

// ---------------------------------------------------------------------------
// The table

LoadTable::LoadTable() { Clear(); }

LoadTable::~LoadTable() { std::free(textBytes_); }

void LoadTable::ReserveTextBytes(size_t bytes) {
    if (bytes <= textBytesCapacity_) return;
    char* grown = static_cast<char*>(std::realloc(textBytes_, bytes));
    if (!grown) throw std::bad_alloc();
    textBytes_ = grown;
    textBytesCapacity_ = bytes;
}

void LoadTable::Clear() {
    types_.clear();
    std::vector<Cell>().swap(cells_);
    std::vector<Row>().swap(rows_);
    std::vector<uint64_t>().swap(idSlots_);
    std::vector<uint64_t>().swap(textSlots_);
    std::free(textBytes_);
    textBytes_ = nullptr;
    textBytesCapacity_ = 0;
    ReserveTextBytes(16);
    textBytes_[0] = '\0';  // pool index 0: the empty text of every empty text cell
    textBytesUsed_ = 1;
    textStarts_.assign({0, 1});
}

void LoadTable::GrowTextSlots() {
    std::vector<uint64_t> slots(textSlots_.empty() ? 1024 : textSlots_.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (uint64_t slot : textSlots_) {
        if (!slot) continue;
        size_t at = size_t(slot >> 32) & mask;
        while (slots[at]) at = (at + 1) & mask;
        slots[at] = slot;
    }
    textSlots_.swap(slots);
}

uint32_t LoadTable::Intern(const char* text, size_t length, const char* end) {
    // Kept at most half full, so a probe meets a free slot soon.
    if ((textStarts_.size() - 1) * 2 >= textSlots_.size()) GrowTextSlots();
    const uint32_t hash = hashField(text, length, end);
    const size_t mask = textSlots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t slot = textSlots_[at];
        if (!slot) {
            const uint32_t index = uint32_t(textStarts_.size() - 1);
            textSlots_[at] = uint64_t(hash) << 32 | (index + 1);
            // The block was sized for the whole file when the header was read; this only
            // grows it for a caller that interned more than a file holds.
            if (textBytesUsed_ + length + 1 > textBytesCapacity_) ReserveTextBytes(2 * (textBytesUsed_ + length + 1));
            std::memcpy(textBytes_ + textBytesUsed_, text, length);
            textBytes_[textBytesUsed_ + length] = '\0';
            textBytesUsed_ += length + 1;
            textStarts_.push_back(uint32_t(textBytesUsed_));
            return index;
        }
        if (uint32_t(slot >> 32) != hash) continue;
        const uint32_t index = uint32_t(slot) - 1;
        const uint32_t start = textStarts_[index];
        if (textStarts_[index + 1] - start - 1 == length && std::memcmp(textBytes_ + start, text, length) == 0)
            return index;
    }
}

const char* LoadTable::GetText(uint32_t index) const {
    return index + 1 < textStarts_.size() ? textBytes_ + textStarts_[index] : nullptr;
}

std::optional<EnumTabEleType> LoadTable::GetColumnType(int column) const {
    if (column < 0 || size_t(column) >= types_.size()) return std::nullopt;
    return types_[size_t(column)];
}

bool LoadTable::ReadFileFromBuffer(const char* data, unsigned int size) {
    Clear();
    if (!data || size == 0) return false;
    bool haveHeader = false;
    const char* const end = data + size;
    for (const char* at = data; at < end;) {
        if (isLineEnd(*at)) {
            ++at;
            continue;
        }
        // A line whose first or second character is '#' is a comment.
        if (at[0] == '#' || (end - at > 1 && at[1] == '#')) {
            at = findLineEnd(at, end);
            continue;
        }
        if (!haveHeader) {
            const char* stop = findLineEnd(at, end);
            ReadHeader(std::string_view(at, size_t(stop - at)));
            haveHeader = true;
            at = stop;
            // Room for one row per remaining line break, so big tables are not regrown;
            // the pool holds at most the bytes that are left.
            size_t lines = 1;
            for (const char* p = at; (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))));)
                ++p, ++lines;
            // The cells of every row zeroed at once, cut to the rows read at the end. Never
            // more than the bytes left (a forged header over many short lines could ask for
            // far more) nor the limit: past that the block grows as rows come.
            const size_t bytes = size_t(end - at);
            rows_.reserve(std::min(lines, bytes + 1));
            cells_.resize(std::min({lines * types_.size(), bytes, kMaxCells}));
            // Room in the text lookup for one slot per text field: it grows at most once,
            // when nearly every text differs (it lives only while the file is read).
            size_t textColumns = 0;
            for (EnumTabEleType type : types_) textColumns += type == TAB_ELE_STRING;
            textSlots_.assign(powerOfTwoAtLeast(std::min({lines * textColumns, bytes / 2 + 1, size_t(1) << 21})), 0);
            // Each text with its zero takes at most its field and the byte that ends it.
            ReserveTextBytes(textBytesUsed_ + size_t(end - at) + 2);
        } else if (!(at = ReadRow(at, end))) {
            Clear();
            return false;
        }
    }
    cells_.resize(rows_.size() * types_.size());
    std::vector<uint64_t>().swap(textSlots_);
    if (char* cut = static_cast<char*>(std::realloc(textBytes_, textBytesUsed_))) {
        textBytes_ = cut;
        textBytesCapacity_ = textBytesUsed_;
    }
    BuildIdIndex();
    return true;
}

void LoadTable::ReadHeader(std::string_view line) {
    for (size_t start = 0; start <= line.size();) {
        size_t tab = line.find('\t', start);
        std::string_view word = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        for (const HeaderWord& known : kHeaderWords) {
            if (word == known.word) types_.push_back(known.type);
        }
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
}

const char* LoadTable::ReadRow(const char* at, const char* end) {
    const uint32_t columns = uint32_t(types_.size());
    Row row;
    row.table_ = this;
    const size_t first = rows_.size() * columns;
    if (first + columns > kMaxCells) return nullptr;
    row.first_ = uint32_t(first);
    // More rows than the first block held (lines ended by CR alone, a block cut to the
    // bytes): room for as many again, zeroed.
    if (first + columns > cells_.size()) cells_.resize(std::min(2 * (first + columns), kMaxCells));
    Cell* cells = cells_.data() + row.first_;

    // Field k fills column k; a trailing tab ends the line without a further field; an
    // empty field keeps the cell's zero (the empty text for a text column).
    for (uint32_t column = 0; column < columns && at < end && !isLineEnd(*at); ++column) {
        const char* stop = nullptr;
        if (*at != '\t') {
            Cell& cell = cells[column];
            switch (types_[column]) {
                case TAB_ELE_INT:
                    stop = readPlainInteger(at, end, cell.integer);
                    if (!stop) {
                        stop = findFieldEnd(at, end);
                        cell.integer = parseInteger(std::string_view(at, size_t(stop - at)));
                    }
                    break;
                case TAB_ELE_FLOAT: {
                    stop = findFieldEnd(at, end);
                    const std::string_view field(at, size_t(stop - at));
                    if (!readPlainReal(field, cell.real)) cell.real = parseReal(field);
                    break;
                }
                case TAB_ELE_STRING:
                    stop = findFieldEnd(at, end);
                    cell.text = Intern(at, size_t(stop - at), end);
                    break;
            }
        } else {
            stop = at;
        }
        at = stop;
        if (at == end || *at != '\t') break;
        ++at;
        // A tab that ends the line adds no field.
        if (at == end || isLineEnd(*at)) break;
    }
    // Fields beyond the columns are ignored.
    if (at < end && !isLineEnd(*at)) at = findLineEnd(at, end);

    // A row's id is its first cell read as an integer: the value of an integer column, the
    // raw 32 bits of a real. A row whose first column is a text gets the pool index of that
    // text as its id. A table without columns has no ids.
    if (columns > 0) {
        const Cell& first = cells[0];
        switch (types_[0]) {
            case TAB_ELE_INT: row.id_ = first.integer; break;
            case TAB_ELE_FLOAT: row.id_ = std::bit_cast<int32_t>(first.real); break;
            case TAB_ELE_STRING: row.id_ = int32_t(first.text); break;
        }
    }
    rows_.push_back(row);
    return at;
}

// A later row with the same id takes the index entry; both rows stay in the table.
void LoadTable::BuildIdIndex() {
    if (types_.empty() || rows_.empty()) return;
    idSlots_.assign(powerOfTwoAtLeast(rows_.size() + rows_.size() / 2), 0);
    for (uint32_t position = 0; position < rows_.size(); ++position) IndexId(rows_[position].id_, position);
}

void LoadTable::IndexId(int32_t id, uint32_t position) {
    const size_t mask = idSlots_.size() - 1;
    for (size_t at = hashId(id) & mask;; at = (at + 1) & mask) {
        uint64_t& slot = idSlots_[at];
        if (!slot || int32_t(slot >> 32) == id) {
            slot = uint64_t(uint32_t(id)) << 32 | (position + 1);
            return;
        }
    }
}

const LoadTable::Row* LoadTable::GetFieldDataByLine(int line) const {
    if (line < 0 || size_t(line) >= rows_.size()) return nullptr;
    return &rows_[size_t(line)];
}

const LoadTable::Row* LoadTable::GetFieldDataById(int id) const {
    if (idSlots_.empty()) return nullptr;
    const size_t mask = idSlots_.size() - 1;
    for (size_t at = hashId(id) & mask;; at = (at + 1) & mask) {
        const uint64_t slot = idSlots_[at];
        if (!slot) return nullptr;
        if (int32_t(slot >> 32) == id) return &rows_[uint32_t(slot) - 1];
    }
}

const LoadTable::Row* LoadTable::TableDataAtLine(int id) const {
    const Row* row = GetFieldDataById(id);
    return row && row >= rows_.data() && row < rows_.data() + rows_.size() ? row : nullptr;
}
