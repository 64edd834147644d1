// The ".tab" reader: lines split at CR and LF, comment lines, the type header, rows of
// single-tab fields, texts interned in the table's pool.
#include "res/LoadTable.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

struct HeaderWord {
    const char* word;
    EnumTabEleType type;
};

constexpr HeaderWord kHeaderWords[] = {
    {"INT", TAB_ELE_INT},       {"int", TAB_ELE_INT},       {"FLOAT", TAB_ELE_FLOAT},
    {"float", TAB_ELE_FLOAT},   {"STRING", TAB_ELE_STRING}, {"string", TAB_ELE_STRING},
};

bool isCommentLine(std::string_view line) {
    return (line.size() > 0 && line[0] == '#') || (line.size() > 1 && line[1] == '#');
}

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

}  // namespace

// ---------------------------------------------------------------------------
// Rows

const LoadTable::Cell* LoadTable::Row::cell(int column, EnumTabEleType type) const {
    if (column < 0 || uint32_t(column) >= count_) return nullptr;
    const Cell& c = table_->cells_[first_ + uint32_t(column)];
    return c.type == type ? &c : nullptr;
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

void LoadTable::Clear() {
    types_.clear();
    cells_.clear();
    rows_.clear();
    idIndex_.clear();
    textLookup_.clear();
    texts_.clear();
    Intern({});  // pool index 0: the empty text of every empty text cell
}

uint32_t LoadTable::Intern(std::string_view text) {
    auto found = textLookup_.find(text);
    if (found != textLookup_.end()) return found->second;
    const uint32_t index = uint32_t(texts_.size());
    const std::string& stored = texts_.emplace_back(text);
    textLookup_.emplace(std::string_view(stored), index);
    return index;
}

const char* LoadTable::GetText(uint32_t index) const {
    return index < texts_.size() ? texts_[index].c_str() : nullptr;
}

std::optional<EnumTabEleType> LoadTable::GetColumnType(int column) const {
    if (column < 0 || size_t(column) >= types_.size()) return std::nullopt;
    return types_[size_t(column)];
}

bool LoadTable::ReadFileFromBuffer(const char* data, unsigned int size) {
    Clear();
    if (!data || size == 0) return false;
    bool haveHeader = false;
    const char* end = data + size;
    for (const char* at = data; at < end;) {
        const char* stop = at;
        while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
        std::string_view line(at, size_t(stop - at));
        at = stop;
        while (at < end && (*at == '\r' || *at == '\n')) ++at;

        if (line.empty() || isCommentLine(line)) continue;
        if (!haveHeader) {
            ReadHeader(line);
            haveHeader = true;
            // Room for one row per remaining line break, so big tables are not regrown; the
            // cells reserved never outnumber the bytes, which a forged header could make them.
            const size_t lines = size_t(std::count(at, end, '\n')) + 1;
            rows_.reserve(lines);
            cells_.reserve(std::min(lines * types_.size(), size_t(end - at)));
        } else if (!ReadRow(line)) {
            Clear();
            return false;
        }
    }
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

bool LoadTable::ReadRow(std::string_view line) {
    const uint32_t columns = uint32_t(types_.size());
    if (cells_.size() + columns > kMaxCells) return false;
    Row row;
    row.table_ = this;
    row.first_ = uint32_t(cells_.size());
    row.count_ = columns;
    cells_.resize(cells_.size() + columns);
    for (uint32_t c = 0; c < columns; ++c) cells_[row.first_ + c].type = types_[c];

    // Field k fills column k; a trailing tab ends the line without a further field.
    uint32_t column = 0;
    for (size_t start = 0; column < columns && start < line.size(); ++column) {
        size_t tab = line.find('\t', start);
        size_t length = tab == std::string_view::npos ? line.size() - start : tab - start;
        std::string_view field = line.substr(start, length);
        Cell& cell = cells_[row.first_ + column];
        if (!field.empty()) {
            switch (cell.type) {
                case TAB_ELE_INT: cell.integer = parseInteger(field); break;
                case TAB_ELE_FLOAT: cell.real = parseReal(field); break;
                case TAB_ELE_STRING: cell.text = Intern(field); break;
            }
        }
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }

    // The id index. A row's id is its first cell read as an integer: the value of an
    // integer column, the raw 32 bits of a real. A row whose first column is a text gets
    // the pool index of that text as its id. A later row with the same id takes the index
    // entry; both rows stay in the table. A table without columns has no ids.
    const uint32_t position = uint32_t(rows_.size());
    if (columns > 0) {
        const Cell& first = cells_[row.first_];
        switch (first.type) {
            case TAB_ELE_INT: row.id_ = first.integer; break;
            case TAB_ELE_FLOAT: row.id_ = std::bit_cast<int32_t>(first.real); break;
            case TAB_ELE_STRING: row.id_ = int32_t(first.text); break;
        }
        idIndex_[row.id_] = position;
    }
    rows_.push_back(row);
    return true;
}

const LoadTable::Row* LoadTable::GetFieldDataByLine(int line) const {
    if (line < 0 || size_t(line) >= rows_.size()) return nullptr;
    return &rows_[size_t(line)];
}

const LoadTable::Row* LoadTable::GetFieldDataById(int id) const {
    auto found = idIndex_.find(id);
    return found == idIndex_.end() ? nullptr : &rows_[found->second];
}

const LoadTable::Row* LoadTable::TableDataAtLine(int id) const {
    auto found = idIndex_.find(id);
    if (found == idIndex_.end() || found->second >= rows_.size()) return nullptr;
    return &rows_[found->second];
}
