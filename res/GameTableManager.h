// The game tables: CGameTableManager loads the fixed list of ".tab" tables at start-up and
// hands out rows by id or by position; CGameTableDataPool is the text dictionary built
// from the "str" table.
#pragma once

#include <map>
#include <set>
#include <vector>
#include <string>

#include "res/LoadTable.h"

// The game tables in loading order: id, enum name, file name without ".tab".
#define CARDCORE_GAME_TABLES(X)                      \
    X(1, _TABLE_UI, "ui")                            \
    X(2, _TABLE_STR, "str")                          \
    X(3, _TABLE_COMBAT_SCENE_INFO, "combatSceneInfo") \
    X(4, _TABLE_CARDS, "cards")                      \
    X(5, _TABLE_SKILL_EFFECT, "skillEffect")         \
    X(6, _TABLE_PLAYER_LEVELUP, "playerlevelup")     \
    X(7, _TABLE_INITIATIVE_SKILL, "initiativeskill") \
    X(8, _TABLE_PASSIVE_SKILL, "passiveskill")       \
    X(9, _TABLE_CAPTAIN_SKILL, "captainskill")       \
    X(10, _TABLE_CARD_LEVELUP, "cardlevelup")        \
    X(11, _TABLE_EQUIPMENT, "equipment")             \
    X(12, _TABLE_CARD_EVOLUTION, "cardevolution")    \
    X(13, _TABLE_AUDIO, "audio")                     \
    X(14, _TABLE_SUIT, "suit")                       \
    X(15, _TABLE_TEAMPOINT, "teampoint")             \
    X(16, _TABLE_RESURGE_COST, "resurge_cost")       \
    X(17, _TABLE_PRORESURGE_COST, "proresurge_cost") \
    X(18, _TABLE_CARDMAP, "cardmap")                 \
    X(20, _TABLE_MILITARY_RANK, "militaryrankid")    \
    X(21, _TABLE_ARENA_REWARD, "arenareward")        \
    X(22, _TABLE_INVITE_PRIZE, "inviteprize")        \
    X(23, _TABLE_FILTER_WORD, "filterWord")          \
    X(24, _TABLE_INSTANCE_EXPLAIN, "instanceExplain") \
    X(25, _TABLE_ACTIVITY_FB_EXPLAIN, "activityFbExplain") \
    X(26, _TABLE_ACTIVATION, "activation")

enum EnumGameTable {
#define CARDCORE_TABLE_ENUM(id, symbol, name) symbol = id,
    CARDCORE_GAME_TABLES(CARDCORE_TABLE_ENUM)
#undef CARDCORE_TABLE_ENUM
};

struct sGameTableInfo {
    int id;
    const char* name;
};

class CGameTableManager {
public:
    static CGameTableManager* SharedManager();
    static void purgeShared();

    // The tables in loading order.
    static const sGameTableInfo* GetTableList(int* count);

    // Loads every table of the list (a table that cannot be read shows "Open Table %s
    // Error!!!" and stays empty), then builds the text dictionary.
    void Init();

    const LoadTable* GetTableData(int id) const;
    // False for a table that could not be read (it is there, empty) or is not in the list.
    bool IsTableLoaded(int id) const { return m_loaded.count(id) != 0; }
    const LoadTable::Row* GetTableDataById(int id, int row) const;
    const LoadTable::Row* GetTableDataByIndex(int id, int line) const;

private:
    CGameTableManager() = default;
    ~CGameTableManager();
    CGameTableManager(const CGameTableManager&) = delete;
    CGameTableManager& operator=(const CGameTableManager&) = delete;
    void Release();

    std::map<int, LoadTable*> m_tables;
    std::set<int> m_loaded;
};

class CGameTableDataPool {
public:
    static CGameTableDataPool* SharedPool();
    static void purgeShared();

    void Init() { InitStrDic(); }
    // Fills the dictionary from the "str" table: key column 1, value column 2; the first
    // row with a key wins.
    void InitStrDic();

    // The value of a key, or null.
    const char* GetStrByDic(const char* key) const;
    // The value with every backslash-n pair turned into a line break; "" for an unknown key.
    std::string GetStrWithMarkByDic(const char* key) const;

private:
    CGameTableDataPool() = default;
    CGameTableDataPool(const CGameTableDataPool&) = delete;
    CGameTableDataPool& operator=(const CGameTableDataPool&) = delete;

    // Open addressing over the keys' texts, which stay in the "str" table (it lives as long
    // as the dictionary: loading the tables again rebuilds it): a slot holds the hash of a
    // key and its row + 1, 0 marking a free slot; the size is a power of two, at least one
    // and a half times the rows.
    struct Entry {
        uint32_t hash = 0;
        uint32_t row = 0;
    };
    const LoadTable* m_table = nullptr;
    std::vector<Entry> m_dictionary;

    friend class CGameTableManager;
    void Clear() {
        std::vector<Entry>().swap(m_dictionary);
        m_table = nullptr;
    }
};
