// Loading the game tables and the text dictionary.
#include "res/GameTableManager.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/res/FileUtils.h"
#include "engine/ui/MessageBox.h"
#include "res/TextHash.h"

namespace {

// Built from the CARDCORE_GAME_TABLES list, so a table added there is loaded by Init without a
// change here. Ids must be distinct: Init stores each table under its id, and a second one would
// overwrite the pointer to the first.
constexpr sGameTableInfo kGameTables[] = {
#define CARDCORE_TABLE_INFO(id, symbol, name) {id, name},
    CARDCORE_GAME_TABLES(CARDCORE_TABLE_INFO)
#undef CARDCORE_TABLE_INFO
};

constexpr const char* kTableExtension = ".tab";
constexpr const char* kOpenTableError = "Open Table %s Error!!!";

CGameTableManager* g_manager = nullptr;
CGameTableDataPool* g_pool = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// CGameTableManager

CGameTableManager* CGameTableManager::SharedManager() {
    if (!g_manager) g_manager = new CGameTableManager();
    return g_manager;
}

void CGameTableManager::purgeShared() {
    // The next SharedManager call creates a new manager without tables; Init must run again before
    // lookups find anything.
    delete g_manager;
    g_manager = nullptr;
}

CGameTableManager::~CGameTableManager() { Release(); }

void CGameTableManager::Release() {
    // The dictionary points into the "str" table.
    if (g_pool) g_pool->Clear();
    for (auto& [id, table] : m_tables) delete table;
    m_tables.clear();
    m_loaded.clear();
}

const sGameTableInfo* CGameTableManager::GetTableList(int* count) {
    if (count) *count = int(sizeof kGameTables / sizeof kGameTables[0]);
    return kGameTables;
}

// Reloads everything from the files. Table and row pointers handed out earlier dangle afterwards,
// so callers must fetch them again.
void CGameTableManager::Init() {
    Release();
    eng::FileUtils* files = eng::FileUtils::shared();
    for (const sGameTableInfo& info : kGameTables) {
        const std::string path = files->fullPathFromRelativePath(std::string(info.name) + kTableExtension);
        std::size_t size = 0;
        unsigned char* data = files->getFileData(path, "rt", &size);
        auto* table = new LoadTable();
        if (!table->ReadFileFromBuffer(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size))) {
            char text[128];
            // A long name is cut to fit the buffer. The loop then goes on, so one bad table does
            // not stop the others.
            std::snprintf(text, sizeof text, kOpenTableError, info.name);
            eng::messageBox(text, "Error");
        } else {
            m_loaded.insert(info.id);
        }
        // A table that failed is kept as an empty table, so lookups in it find nothing.
        m_tables[info.id] = table;
        // Freed after success and failure alike, so a LoadTable must not keep pointers into this
        // text.
        delete[] data;
    }
    // Comes last because the text dictionary is built from a table in m_tables.
    CGameTableDataPool::SharedPool()->Init();
}

const LoadTable* CGameTableManager::GetTableData(int id) const {
    auto found = m_tables.find(id);
    return found == m_tables.end() ? nullptr : found->second;
}

const LoadTable::Row* CGameTableManager::GetTableDataById(int id, int row) const {
    const LoadTable* table = GetTableData(id);
    return table ? table->GetFieldDataById(row) : nullptr;
}

const LoadTable::Row* CGameTableManager::GetTableDataByIndex(int id, int line) const {
    const LoadTable* table = GetTableData(id);
    return table ? table->GetFieldDataByLine(line) : nullptr;
}

// ---------------------------------------------------------------------------
// CGameTableDataPool

CGameTableDataPool* CGameTableDataPool::SharedPool() {
    if (!g_pool) g_pool = new CGameTableDataPool();
    return g_pool;
}

void CGameTableDataPool::purgeShared() {
    delete g_pool;
    g_pool = nullptr;
}

// Builds an open-addressing hash table from key (column 1) to line of the "str" table. Without
// rows it stays empty, and GetStrByDic then returns null.
void CGameTableDataPool::InitStrDic() {
    Clear();
    const LoadTable* table = CGameTableManager::SharedManager()->GetTableData(_TABLE_STR);
    if (!table || table->GetRowCount() == 0) return;
    m_table = table;
    const size_t rows = size_t(table->GetRowCount());
    // Leaves spare slots to keep probe runs short: 100 rows give 150, rounded up to 256. A power
    // of two lets the mask 255 stand in for a modulo.
    m_dictionary.resize(std::bit_ceil(rows + rows / 2));
    const size_t mask = m_dictionary.size() - 1;
    for (uint32_t line = 0; line < rows; ++line) {
        const LoadTable::Row* row = table->GetFieldDataByLine(int(line));
        const char* key = row->GetString(1);
        // Skipping rows that lack a key or a text lets GetStrByDic use both columns of a stored
        // row without null tests.
        if (!key || !row->GetString(2)) continue;
        const uint32_t hash = cc::hashText(key, std::strlen(key));
        // Starts at the hash's slot and steps forward on a collision, wrapping at the end: with
        // mask 255, slot 255 is followed by 0.
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            Entry& entry = m_dictionary[at];
            if (!entry.row) {
                entry = {hash, line + 1};
                break;
            }
            // The first row with a key keeps it.
            if (entry.hash == hash && std::strcmp(table->GetFieldDataByLine(int(entry.row - 1))->GetString(1), key) == 0)
                break;
        }
    }
}

// Probes in the same order as InitStrDic, so both must use the same hash and step. The returned
// text belongs to the table and is valid only until the manager's Release.
const char* CGameTableDataPool::GetStrByDic(const char* key) const {
    if (!key || m_dictionary.empty()) return nullptr;
    const uint32_t hash = cc::hashText(key, std::strlen(key));
    const size_t mask = m_dictionary.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry& entry = m_dictionary[at];
        // A free slot ends the search, since InitStrDic would have put the key here.
        if (!entry.row) return nullptr;
        // The stored hash spares a text comparison for most other keys; strcmp settles equal
        // hashes.
        if (entry.hash != hash) continue;
        const LoadTable::Row* row = m_table->GetFieldDataByLine(int(entry.row - 1));
        if (std::strcmp(row->GetString(1), key) == 0) return row->GetString(2);
    }
}

std::string CGameTableDataPool::GetStrWithMarkByDic(const char* key) const {
    const char* value = GetStrByDic(key);
    // A missing key gives an empty string, which callers cannot tell from an empty text.
    if (!value) return std::string();
    std::string out;
    for (const char* at = value; *at; ++at) {
        // Turns the two characters "\" and "n" into one line break. Reading at[1] stays within the
        // text, as at[0] is not the terminator.
        if (at[0] == '\\' && at[1] == 'n') {
            out += '\n';
            ++at;
        } else {
            out += *at;
        }
    }
    return out;
}
