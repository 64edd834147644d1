// libFuzzer target for the ".tab" game table reader: the input is a table file. Every cell
// of every row is then read through the typed getters, by position and by id.
#include <cstddef>
#include <cstdint>

#include "res/LoadTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadTable table;
    if (!table.ReadFileFromBuffer(reinterpret_cast<const char*>(data), unsigned(size))) return 0;
    const int columns = table.GetColumnCount();
    for (int line = 0; line < table.GetRowCount(); ++line) {
        const LoadTable::Row* row = table.GetFieldDataByLine(line);
        if (!row || row->GetColumnCount() != columns) __builtin_trap();
        for (int column = -1; column <= columns; ++column) {
            (void)row->GetInt(column);
            (void)row->GetFloat(column);
            (void)row->GetString(column);
        }
        // A table with columns indexes every row's id (a later duplicate takes the entry).
        if (columns > 0 && table.GetFieldDataById(row->GetId()) == nullptr) __builtin_trap();
    }
    return 0;
}
