/*
 * Turns game-table cells into script results. A caller finds a row by id or position, then pushes
 * cells by column, by list of columns or by key name; pushKeyedCell joins these steps, and
 * pushCell does the actual reading and converting. Lookups that fail end in null, false or an
 * empty result list.
 */
#include "script/bindings/TableCells.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/Method.h"
#include "res/GameTableManager.h"

namespace cc::script {

std::vector<std::string> splitItems(const char* text) {
    std::vector<std::string> items;
    CMethod::sharedImpl()->splitString(text, "|", &items);
    return items;
}

bool pushCell(Out& out, const LoadTable::Row& row, TableColumn column) {
    switch (column.kind) {
        case CellKind::Int:
            if (std::optional<int32_t> value = row.GetInt(column.index)) {
                out.number(*value);
                return true;
            }
            return false;
        case CellKind::Real:
            if (std::optional<float> value = row.GetFloat(column.index)) {
                out.number(*value);
                return true;
            }
            return false;
        case CellKind::Text:
            if (const char* value = row.GetString(column.index)) {
                out.text(value);
                return true;
            }
            return false;
        // The integer reading is tried first, and the text reading only when the cell is not an
        // integer. Sixteen bytes hold the longest case, "-2147483648" with its terminator.
        case CellKind::IntOrText:
            if (std::optional<int32_t> value = row.GetInt(column.index)) {
                char text[16];
                std::snprintf(text, sizeof text, "%d", *value);
                out.text(text);
                return true;
            }
            if (const char* value = row.GetString(column.index)) {
                out.text(value);
                return true;
            }
            return false;
        case CellKind::SplitCount:
            if (const char* value = row.GetString(column.index)) {
                out.number(static_cast<lua_Number>(splitItems(value).size()));
                return true;
            }
            return false;
        // The count goes first so that the script knows how many results follow: "a|b|c" pushes 3,
        // "a", "b", "c".
        case CellKind::Split:
            if (const char* value = row.GetString(column.index)) {
                std::vector<std::string> items = splitItems(value);
                out.number(static_cast<lua_Number>(items.size()));
                for (const std::string& item : items) out.text(item);
                return true;
            }
            return false;
        // All names no single cell; pushKeyedCell expands it into a column list before it gets
        // here.
        case CellKind::All:
            return false;
    }
    return false;
}

// Clearing empties the whole of `out`, including anything the caller pushed before this call, so a
// script gets either the full list or nothing.
bool pushCells(Out& out, const LoadTable::Row& row, std::span<const TableColumn> columns) {
    for (const TableColumn& column : columns) {
        if (!pushCell(out, row, column)) {
            out.clear();
            return false;
        }
    }
    return true;
}

const TableKey* findKey(std::span<const TableKey> keys, const char* name) {
    for (const TableKey& key : keys)
        if (std::strcmp(key.name, name) == 0) return &key;
    return nullptr;
}

void pushKeyedCell(Out& out, int table, int id, const char* key, std::span<const TableKey> keys,
                   std::span<const TableColumn> all) {
    const TableKey* found = findKey(keys, key);
    if (!found) return;
    const LoadTable::Row* row = tableRowById(table, id);
    if (!row) return;
    // For All the key's own column number is not used; with the default empty `all` nothing is
    // pushed.
    if (found->kind == CellKind::All)
        pushCells(out, *row, all);
    else
        pushCell(out, *row, {found->column, found->kind});
}

const LoadTable::Row* tableRowById(int table, int id) {
    return CGameTableManager::SharedManager()->GetTableDataById(table, id);
}

const LoadTable::Row* tableRowAt(int table, int line) {
    return CGameTableManager::SharedManager()->GetTableDataByIndex(table, line);
}

}  // namespace cc::script
