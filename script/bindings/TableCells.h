// Game-table cells handed to scripts: a column and the kind it is read as, lists of named
// keys, and the pushing of cells through the table's checked cell accessor. A cell that
// is missing or of another kind makes the whole result list void.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "res/LoadTable.h"
#include "engine/script/Binding.h"

namespace cc::script {

using eng::script::Out;

enum class CellKind {
    Int,
    Real,
    Text,
    IntOrText,   // pushed as text: an integer cell in decimal, a text cell as it is
    SplitCount,  // a text cell: the number of its "|"-separated items
    Split,       // a text cell: the number of its "|"-separated items, then the items
    All,         // a key that stands for a list of columns (see pushKey)
};

struct TableColumn {
    int index;
    CellKind kind;
};

struct TableKey {
    const char* name;
    int column;
    CellKind kind;
};

// The items of a "|"-separated text (none for an empty text).
std::vector<std::string> splitItems(const char* text);

// Pushes one cell; false (nothing pushed) when the row has no such cell of that kind.
bool pushCell(Out& out, const LoadTable::Row& row, TableColumn column);
// Pushes every column in order; on any missing cell the result list is cleared.
bool pushCells(Out& out, const LoadTable::Row& row, std::span<const TableColumn> columns);
// The key of that name, or null.
const TableKey* findKey(std::span<const TableKey> keys, const char* name);
// Row `id` of the table, then the cell (or, for a key of kind All, the columns `all`) that
// the key names; nothing for a missing row or key.
void pushKeyedCell(Out& out, int table, int id, const char* key, std::span<const TableKey> keys,
                   std::span<const TableColumn> all = {});

// The row with that id, or null.
const LoadTable::Row* tableRowById(int table, int id);
// The row at that position, or null.
const LoadTable::Row* tableRowAt(int table, int line);

}  // namespace cc::script
