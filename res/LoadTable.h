// One loaded ".tab" game table: typed columns (integer, real, text), rows in file order,
// an index from each row's id to its position, and the pool that holds every distinct
// text of the table once. Rows and their texts stay valid as long as the table lives.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum EnumTabEleType {
    TAB_ELE_INT = 0,
    TAB_ELE_FLOAT = 1,
    TAB_ELE_STRING = 2,
};

class LoadTable {
public:
    // A cell: its kind and a 32-bit value. A text cell holds the index of its text in the
    // table's text pool, not a pointer.
    struct Cell {
        EnumTabEleType type = TAB_ELE_INT;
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
        int GetColumnCount() const { return int(count_); }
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
        uint32_t first_ = 0;  // position of column 0 in the table's cell array
        uint32_t count_ = 0;  // cells of this row: the table's column count
        int32_t id_ = 0;
    };

    LoadTable();
    LoadTable(const LoadTable&) = delete;
    LoadTable& operator=(const LoadTable&) = delete;

    // Parses a whole table (replacing what the table held). False only when there is no
    // data at all.
    // Every row holds a cell for each column, so the cells of a table are its rows times
    // its columns; a text that would need more than this many is refused.
    static constexpr size_t kMaxCells = size_t(1) << 24;

    // False, with the table left empty, for no data or more than kMaxCells cells.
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
    std::size_t GetTextCount() const { return texts_.size(); }

private:
    void ReadHeader(std::string_view line);
    bool ReadRow(std::string_view line);
    uint32_t Intern(std::string_view text);

    std::vector<EnumTabEleType> types_;
    std::vector<Cell> cells_;
    std::vector<Row> rows_;
    std::map<int32_t, uint32_t> idIndex_;
    // The pool: texts in order of first appearance (a deque, so the views the lookup keys
    // hold stay valid while it grows), index 0 being the empty text.
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, uint32_t> textLookup_;
};
