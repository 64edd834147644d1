// One loaded ".tab" game table: typed columns (integer, real, text), rows in file order,
// an index from each row's id to its position, and the pool that holds every distinct
// text of the table once, all in one block. Rows and their texts stay valid as long as
// the table lives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum EnumTabEleType {
    TAB_ELE_INT = 0,
    TAB_ELE_FLOAT = 1,
    TAB_ELE_STRING = 2,
};

class LoadTable {
public:
    // A cell: a 32-bit value of its column's kind. A text cell holds the index of its text
    // in the table's text pool, not a pointer.
    struct Cell {
        union {
            int32_t integer;
            float real;
            uint32_t text;
        };
        Cell() : integer(0) {}
    };

    // One row record. Every typed read goes through cell(), which checks the column against
    // the row and the kind against the column, so a table from the download folder can
    // never make a getter read past its row.
    class Row {
    public:
        int GetColumnCount() const;
        // The cell of that column when it exists and is of that kind; otherwise null.
        const Cell* cell(int column, EnumTabEleType type) const;

        std::optional<int32_t> GetInt(int column) const;
        std::optional<float> GetFloat(int column) const;
        // The text of a text column (GBK as in the file), or null.
        const char* GetString(int column) const;

        // The row's id (see the id index in LoadTable.cpp).
        int32_t GetId() const { return id_; }

    private:
        friend class LoadTable;
        const LoadTable* table_ = nullptr;
        uint32_t first_ = 0;  // position of column 0 in the table's cell array; the row has
                              // as many cells as the table has columns
        int32_t id_ = 0;
    };

    LoadTable();
    LoadTable(const LoadTable&) = delete;
    LoadTable& operator=(const LoadTable&) = delete;

    // Every row holds a cell for each column, so the cells of a table are its rows times
    // its columns; a text that would need more than this many is refused.
    static constexpr size_t kMaxCells = size_t(1) << 24;

    // Parses a whole table (replacing what the table held). False, with the table left
    // empty, for no data or more than kMaxCells cells.
    bool ReadFileFromBuffer(const char* data, unsigned int size);
    bool ReadFileFromBuffer(const std::string& text) {
        return ReadFileFromBuffer(text.data(), static_cast<unsigned int>(text.size()));
    }

    // The row at that position, or null outside 0..rows-1.
    const Row* GetFieldDataByLine(int line) const;
    // The row with that id (the last such row in the file), or null.
    const Row* GetFieldDataById(int id) const;
    // The same lookup, also checking that the indexed position lies inside the rows.
    const Row* TableDataAtLine(int id) const;

    void Clear();

    int GetRowCount() const { return int(rows_.size()); }
    int GetColumnCount() const { return int(types_.size()); }
    // The kind of a column; nothing outside the columns.
    std::optional<EnumTabEleType> GetColumnType(int column) const;
    const std::vector<EnumTabEleType>& GetColumnTypes() const { return types_; }

    // The text of a pool index, or null outside the pool.
    const char* GetText(uint32_t index) const;
    std::size_t GetTextCount() const { return textStarts_.size() - 1; }

    ~LoadTable();

private:
    void ReadHeader(std::string_view line);
    // Reads the row that starts at `at`; returns where its line ends, or null when the row
    // would take the table past kMaxCells.
    const char* ReadRow(const char* at, const char* end);
    // A text of the file being read (`end`: the end of its bytes).
    uint32_t Intern(const char* text, size_t length, const char* end);
    void ReserveTextBytes(size_t bytes);
    void GrowTextSlots();
    void IndexId(int32_t id, uint32_t position);
    void BuildIdIndex();

    std::vector<EnumTabEleType> types_;
    std::vector<Cell> cells_;
    std::vector<Row> rows_;
    // The id index, open addressing: a slot holds (id, position + 1); position 0 marks a
    // free slot. Its size is a power of two, at least one and a half times the rows.
    std::vector<uint64_t> idSlots_;
    // The pool: every distinct text with its terminating zero, in order of first appearance,
    // in one block; index 0 is the empty text. textStarts_ has one entry more than there are
    // texts: the end of the last one.
    char* textBytes_ = nullptr;  // malloc'd: sized for the whole file while reading, then
                                 // cut to what the texts use (realloc, no copy)
    size_t textBytesUsed_ = 0;
    size_t textBytesCapacity_ = 0;
    std::vector<uint32_t> textStarts_;
    // While reading: the texts by hash, open addressing, a slot holding (hash, index + 1).
    // Dropped once the table is read, since nothing looks texts up afterwards.
    std::vector<uint64_t> textSlots_;
};
