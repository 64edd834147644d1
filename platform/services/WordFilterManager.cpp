/*
 * Finds and masks listed words in texts, using two structures filled together from one game table.
 * checkText asks a Bloom filter about every piece of the text, which is quick but may also report
 * a piece that is not in the list. replaceText searches for the words themselves and so masks only
 * real matches. Both take the ignore characters out first, so that a word broken up by them is
 * still recognised.
 */
#include "platform/services/WordFilterManager.h"

#include <utility>
#include <vector>

#include "res/GameTableManager.h"

namespace {

CWordFilterManager* g_wordFilter = nullptr;

// The row that holds the ignore characters, and the column of every row's text.
constexpr int kIgnoreRowId = 0;
constexpr int kTextColumn = 1;
// The word count the filter is sized for when the table has no rows.
constexpr uint64_t kDefaultWordCount = 100;

const char* rowText(int id) {
    const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_FILTER_WORD, id);
    // Null when the table has no row with this id, which both uses in wordFilterInit check for.
    return row ? row->GetString(kTextColumn) : nullptr;
}

}  // namespace

CWordFilterManager* CWordFilterManager::sharedWordFilterManager() {
    if (!g_wordFilter) {
        g_wordFilter = new CWordFilterManager();
        // The tables are read once here, so later changes to them need another wordFilterInit()
        // call.
        g_wordFilter->wordFilterInit();
    }
    return g_wordFilter;
}

void CWordFilterManager::purgeShared() {
    if (!g_wordFilter) return;
    CWordFilterManager* manager = g_wordFilter;
    g_wordFilter = nullptr;
    manager->release();
}

void CWordFilterManager::wordFilterInit() {
    const char* ignore = rowText(kIgnoreRowId);
    m_ignoreCharacters = ignore ? ignore : "";

    const LoadTable* table = CGameTableManager::SharedManager()->GetTableData(_TABLE_FILTER_WORD);
    const int rows = table ? table->GetRowCount() : 0;
    bloom_parameters parameters;
    parameters.minimum_size = 1;
    parameters.maximum_size = 1000000;
    parameters.minimum_number_of_hashes = 1;
    parameters.maximum_number_of_hashes = 1000000;
    parameters.projected_element_count = rows > 0 ? uint64_t(rows) : kDefaultWordCount;
    // The accepted error rate falls as the list grows: 500 rows give 0.002, and the default of 100
    // gives 0.01.
    parameters.false_positive_probability = 1.0f / static_cast<float>(parameters.projected_element_count);
    parameters.random_seed = 1;
    parameters.compute_optimal_parameters();
    m_filter = std::make_unique<bloom_filter>(parameters);

    m_words.clear();
    // Ids are taken to run without gaps from 0 up to the row count; one that has no row is
    // skipped.
    for (int id = 1; id < rows; ++id) {
        const char* word = rowText(id);
        if (!word) continue;
        const std::string_view bytes(word);
        m_filter->insert(bytes.data(), bytes.size());
        // The set drops duplicates and keeps the exact words for replaceText, since a Bloom filter
        // cannot list its contents.
        m_words.emplace(bytes);
    }
}

bool CWordFilterManager::checkText(std::string_view text, std::string& found) const {
    if (text.empty() || !m_filter) return false;
    std::string stripped;
    stripped.reserve(text.size());
    for (char c : text)
        if (!isIgnored(static_cast<unsigned char>(c))) stripped += c;
    for (size_t start = 0; start < stripped.size(); ++start) {
        for (size_t length = 1; start + length <= stripped.size(); ++length) {
            // Pieces are tried from the earliest start and shortest length, so with "ab" and "abc"
            // listed, "ab" is normally reported. The number of lookups grows with the square of
            // the text length.
            if (m_filter->contains(stripped.data() + start, length)) {
                found.assign(stripped, start, length);
                return true;
            }
        }
    }
    return false;
}

std::string CWordFilterManager::replaceText(std::string_view text, std::string_view replacement) const {
    std::string stripped;
    std::vector<std::pair<size_t, char>> setAside;  // ignore characters by input position
    stripped.reserve(text.size());
    // Positions refer to the input and ascend, so putting the bytes back in this order restores
    // their places. With "-" ignored, "ab" listed and "*" as replacement, "a-b" is searched as
    // "ab", masked to "**" and returned as "*-*".
    for (size_t at = 0; at < text.size(); ++at) {
        if (isIgnored(static_cast<unsigned char>(text[at])))
            setAside.emplace_back(at, text[at]);
        else
            stripped += text[at];
    }

    for (const std::string& word : m_words) {
        // An empty word would match everywhere without end.
        if (word.empty()) continue;
        std::string mask;
        mask.reserve(word.size() * replacement.size());
        for (size_t i = 0; i < word.size(); ++i) mask += replacement;
        size_t from = 0;
        for (size_t at; (at = stripped.find(word, from)) != std::string::npos;) {
            stripped.replace(at, word.size(), mask);
            // Continuing behind the mask keeps a replacement that contains the word from being
            // matched again without end.
            from = at + mask.size();
        }
    }

    // A shorter replacement can leave a position past the end: such bytes go at the end.
    for (const auto& [position, byte] : setAside)
        stripped.insert(position < stripped.size() ? position : stripped.size(), 1, byte);
    return stripped;
}
