// The filter of player-written texts (names, chat, mail): whether a text contains a word
// of the forbidden list (fast, through a Bloom filter) and the text with every such word
// masked (exact, through the list itself). The list and the characters to ignore come
// from the game table "filterWord".
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "platform/services/BloomFilter.h"

class CWordFilterManager : public eng::Node {
public:
    // Created on first use (after the game tables are loaded) and initialised from them.
    static CWordFilterManager* sharedWordFilterManager();
    static void purgeShared();

    // Reads the ignore characters (row 0) and the words (rows 1 to N-1) of the table and
    // sizes the filter for N words.
    void wordFilterInit();

    // True when the text, without its ignore characters, has a piece the filter holds;
    // `found` then receives that piece. Byte-wise: a piece may cut a multi-byte character.
    bool checkText(std::string_view text, std::string& found) const;

    // The text with every word of the list replaced by the replacement repeated once per
    // byte of the word; the ignore characters stay where they were in the text.
    std::string replaceText(std::string_view text, std::string_view replacement) const;

    const std::string& ignoreCharacters() const { return m_ignoreCharacters; }
    const std::set<std::string>& words() const { return m_words; }
    const bloom_filter* filter() const { return m_filter.get(); }

private:
    CWordFilterManager() = default;
    bool isIgnored(unsigned char byte) const { return m_ignoreCharacters.find(char(byte)) != std::string::npos; }

    std::string m_ignoreCharacters;
    std::set<std::string> m_words;  // byte-wise order
    std::unique_ptr<bloom_filter> m_filter;
};
