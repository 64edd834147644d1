// The ".tab" reader: the file format's edge cases as one table of cases, then ids, the
// text pool and the checked cell reads.
#include <gtest/gtest.h>

#include <random>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "res/LoadTable.h"

namespace {

// A table written out as "types" and one "a|b|c" line per row, cells by their kind:
// integers in decimal, reals with %g, texts as they are.
std::string typesOf(const LoadTable& table) {
    std::string out;
    // Each type's enum value picks its letter, so this relies on int, float and string being 0, 1
    // and 2. A kind with value 3 would pick the literal's closing zero byte.
    for (EnumTabEleType type : table.GetColumnTypes()) out += "ifs"[type];
    return out;
}

std::vector<std::string> rowsOf(const LoadTable& table) {
    std::vector<std::string> rows;
    for (int line = 0; line < table.GetRowCount(); ++line) {
        const LoadTable::Row* row = table.GetFieldDataByLine(line);
        std::string text;
        for (int column = 0; column < row->GetColumnCount(); ++column) {
            if (column) text += '|';
            // The column's own type chooses the getter. The reads below are dereferenced
            // unchecked, which holds only because a getter of the matching kind on an existing
            // column returns a value.
            switch (*table.GetColumnType(column)) {
                case TAB_ELE_INT: text += std::to_string(*row->GetInt(column)); break;
                case TAB_ELE_FLOAT: {
                    char real[32];
                    // %g keeps six significant digits, so the expected rows are written in that
                    // short form: 1234567890123456.5 shows as 1.23457e+15. Exact float values are
                    // compared in RealsMatchStrtodBitForBit instead.
                    std::snprintf(real, sizeof real, "%g", double(*row->GetFloat(column)));
                    text += real;
                    break;
                }
                case TAB_ELE_STRING: text += row->GetString(column); break;
            }
        }
        rows.push_back(text);
    }
    return rows;
}

// One input file and what must come out of it: a letter for each column kept, in the form typesOf
// gives, and the rows as rowsOf writes them.
struct FormatCase {
    const char* name;
    std::string file;
    const char* types;
    std::vector<std::string> rows;
};

// Fields are matched to the kept columns by position: with WORD skipped in the first case, the
// third field 2.5 lands in the FLOAT column and the fourth is ignored. In the comment case a # as
// first or second character drops the line, so "2#x" vanishes, while "12#x" stays a row whose
// integer reads as 12 and whose text is missing.
const FormatCase kFormatCases[] = {
    {"unknown header word adds no column", "INT\tSTRING\tWORD\tFLOAT\n1\tabc\t2.5\t9\n", "isf", {"1|abc|2.5"}},
    {"lower-case header words, other cases unknown", "int\tInt\tfloat\tFloat\tstring\n3\t0.5\tx\n", "ifs",
     {"3|0.5|x"}},
    {"two tabs give an empty field", "INT\tSTRING\tSTRING\n5\t\tabc\n", "iss", {"5||abc"}},
    {"a leading tab gives an empty first field", "INT\tSTRING\n\tx\n", "is", {"0|x"}},
    {"no field after a trailing tab", "INT\tINT\tINT\n1\t2\t\n", "iii", {"1|2|0"}},
    {"trailing tab on the header", "INT\tSTRING\t\n4\tz\n", "is", {"4|z"}},
    {"missing fields stay empty", "INT\tFLOAT\tSTRING\n4\n", "ifs", {"4|0|"}},
    {"fields beyond the columns are ignored", "INT\n1\t2\t3\n", "i", {"1"}},
    {"both comment forms", "# column names\nINT\tSTRING\n1\ta\n #indented\n2#x\n12#x\n#3\tc\n", "is",
     {"1|a", "12|"}},
    {"# further in is text", "INT\tSTRING\n1\ta#b\n", "is", {"1|a#b"}},
    {"CR, LF and CRLF lines, no final break", "INT\r\n1\r2\n\n\r\n3", "i", {"1", "2", "3"}},
    {"lines of CR only are dropped", "\r\r\nINT\tSTRING\r\r\n7\tq\r\r", "is", {"7|q"}},
    {"only comments", "#a\n#b\n", "", {}},
    {"only a header", "INT\tSTRING\n", "is", {}},
    {"numbers as atoi and strtod read them", "INT\tINT\tINT\tFLOAT\tFLOAT\n 12x\t-7\tabc\t1e3\tx\n", "iiiff",
     {"12|-7|0|1000|0"}},
    {"integers beyond 32 bits saturate", "INT\tINT\n99999999999\t-99999999999\n", "ii",
     {"2147483647|-2147483648"}},
    {"plain and other integer forms", "INT\tINT\tINT\tINT\tINT\tINT\n-5\t123456789\t1234567890\t+7\t-\t3 \n",
     "iiiiii", {"-5|123456789|1234567890|7|0|3"}},
    {"plain and other real forms", "FLOAT\tFLOAT\tFLOAT\tFLOAT\tFLOAT\tFLOAT\n-0.5\t1.\t.25\t12.5x\t0.1\t1234567890123456.5\n",
     "ffffff", {"-0.5|1|0.25|12.5|0.1|1.23457e+15"}},
    {"long texts, the last one at the very end",
     "STRING\tSTRING\nsixteen chars ok, and a text past thirty-two bytes long\tend of the file without a break",
     "ss", {"sixteen chars ok, and a text past thirty-two bytes long|end of the file without a break"}},
};

TEST(LoadTableFormat, Cases) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.name);
        LoadTable table;
        // Files with only comments or only a header must also read successfully; they give no rows
        // rather than a failure. A failed ASSERT leaves the test body, so the cases after it are
        // not run.
        ASSERT_TRUE(table.ReadFileFromBuffer(c.file));
        EXPECT_EQ(typesOf(table), c.types);
        EXPECT_EQ(rowsOf(table), c.rows);
    }
}

// Every row holds a cell per column: a wide header over many short lines asks for rows
// times columns cells, far more than the text holds. Past the cell limit the table is
// refused; below it the cells reserved follow the text's size, not the product.
TEST(LoadTableFormat, RowsTimesColumnsAreBounded) {
    // The smallest row count whose product with 4096 columns exceeds the limit: dividing rounds
    // down, and the extra row takes it over.
    const size_t columns = 4096, rows = LoadTable::kMaxCells / columns + 1;
    std::string text;
    for (size_t c = 0; c < columns; ++c) text += "INT\t";
    text += "\n";
    // Line breaks are laid down first, two bytes for each row, and the loop below turns the first
    // of each pair into a digit. The header takes 4096 * 4 + 1 = 16385 bytes, so row 0 has its '1'
    // at offset 16385 and its break at 16386.
    text.append(rows * 2, '\n');
    for (size_t r = 0; r < rows; ++r) text[columns * 4 + 1 + 2 * r] = '1';
    LoadTable table;
    EXPECT_FALSE(table.ReadFileFromBuffer(text));
    // Refusal must leave neither rows nor the header's columns behind.
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 0);
    // Dropping two bytes removes the last "1\n" whole, so the remaining rows are still well
    // formed. The same table object is read again, which also shows that a refusal does not spoil
    // it for later reads.
    text.resize(text.size() - 2);  // one row fewer: exactly at the limit
    EXPECT_TRUE(table.ReadFileFromBuffer(text));
    EXPECT_EQ(size_t(table.GetRowCount()), rows - 1);
}

TEST(LoadTableFormat, NoDataIsTheOnlyFailure) {
    LoadTable table;
    // A successful read comes first so that the failing one below has content to clear.
    ASSERT_TRUE(table.ReadFileFromBuffer("INT\n1\n"));
    EXPECT_FALSE(table.ReadFileFromBuffer("", 0));
    // A failed read leaves an empty table, not the previous content.
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 0);
    // A null buffer is refused even though the size given with it is not zero.
    EXPECT_FALSE(table.ReadFileFromBuffer(nullptr, 4));
    // A single line break counts as data: the read succeeds although the file has neither header
    // nor rows.
    EXPECT_TRUE(table.ReadFileFromBuffer("\n", 1));
}

TEST(LoadTableIds, DuplicateIdsLastWinsBothKept) {
    LoadTable table;
    ASSERT_TRUE(table.ReadFileFromBuffer("INT\tSTRING\n7\tfirst\n3\tother\n7\tsecond\n"));
    ASSERT_NE(table.GetFieldDataById(7), nullptr);
    // The id lookup leads to the later row with id 7, while reading by line still reaches both
    // rows.
    EXPECT_STREQ(table.GetFieldDataById(7)->GetString(1), "second");
    EXPECT_EQ(table.TableDataAtLine(7), table.GetFieldDataById(7));
    EXPECT_STREQ(table.GetFieldDataByLine(0)->GetString(1), "first");
    EXPECT_STREQ(table.GetFieldDataByLine(2)->GetString(1), "second");
    EXPECT_EQ(table.GetFieldDataById(4), nullptr);
    EXPECT_EQ(table.TableDataAtLine(4), nullptr);
    // Lines run from 0 to 2 here, so the checks below try one step outside each end.
    EXPECT_EQ(table.GetFieldDataByLine(-1), nullptr);
    EXPECT_EQ(table.GetFieldDataByLine(3), nullptr);
}

// The id is always an integer, so a first column of another kind needs a rule for turning its cell
// into one: a text gives its index in the text pool, a real gives the bits of its float.
TEST(LoadTableIds, TextAndRealFirstColumns) {
    LoadTable texts;
    // The ids come out as alpha 1, beta 2, alpha 1 again and 0 for the empty first field. Since
    // alpha occurs twice, id 1 must lead to the later row, the one holding 3.
    ASSERT_TRUE(texts.ReadFileFromBuffer("STRING\tINT\nalpha\t1\nbeta\t2\nalpha\t3\n\t4\n"));
    // Pool index 0 is the empty text; the others follow in order of first appearance.
    EXPECT_EQ(*texts.GetFieldDataById(1)->GetInt(1), 3);
    EXPECT_EQ(*texts.GetFieldDataById(2)->GetInt(1), 2);
    EXPECT_EQ(*texts.GetFieldDataById(0)->GetInt(1), 4);
    EXPECT_EQ(texts.GetFieldDataByLine(1)->GetId(), 2);

    LoadTable reals;
    ASSERT_TRUE(reals.ReadFileFromBuffer("FLOAT\tINT\n1.5\t9\n"));
    // The float's bit pattern is the id, not its rounded value: 1.5f is 0x3FC00000, so the row is
    // found under 1069547520 and not under 1 or 2.
    EXPECT_EQ(*reals.GetFieldDataById(std::bit_cast<int32_t>(1.5f))->GetInt(1), 9);
}

TEST(LoadTableTexts, EqualTextsAreStoredOnce) {
    LoadTable table;
    ASSERT_TRUE(table.ReadFileFromBuffer("INT\tSTRING\tSTRING\n1\tcard.png\tcard.png\n2\tcard.png\tother\n3\t\t\n"));
    const char* a = table.GetFieldDataByLine(0)->GetString(1);
    // On two char pointers EXPECT_EQ compares addresses, not characters. That is the point here:
    // equal texts must share one stored copy, both within a row and across rows.
    EXPECT_EQ(table.GetFieldDataByLine(0)->GetString(2), a);
    EXPECT_EQ(table.GetFieldDataByLine(1)->GetString(1), a);
    // STREQ compares the characters: an empty field reads as an empty text, not as null.
    EXPECT_STREQ(table.GetFieldDataByLine(2)->GetString(1), "");
    EXPECT_EQ(table.GetTextCount(), 3u);  // "", "card.png", "other"
    // An index past the end of the pool gives null.
    EXPECT_EQ(table.GetText(99), nullptr);
}

// Reals read on the fast path are the very floats strtod gives.
TEST(LoadTableFormat, RealsMatchStrtodBitForBit) {
    std::string file = "FLOAT\n";
    std::vector<std::string> texts;
    uint32_t state = 7;
    for (int i = 0; i < 3000; ++i) {
        // The fixed seed and the wrapping 32-bit arithmetic give the same texts on every run. The
        // first state is 3429651764: it is even, so there is no sign, and the text becomes
        // "97077.706470".
        state = state * 1103515245u + 12345u;
        std::string text = (state & 1 ? "-" : "") + std::to_string((state >> 8) % 100000) + "." +
                           std::to_string((state >> 3) % 1000000);
        texts.push_back(text);
        file += text + "\n";
    }
    LoadTable table;
    ASSERT_TRUE(table.ReadFileFromBuffer(file));
    ASSERT_EQ(table.GetRowCount(), int(texts.size()));
    for (int line = 0; line < table.GetRowCount(); ++line) {
        // The expected value goes through a double and is then narrowed. Using strtof here could
        // round differently in rare cases and would test another rule.
        const float want = static_cast<float>(std::strtod(texts[size_t(line)].c_str(), nullptr));
        // Comparing bits rather than values also tells -0.0 from 0.0, which compare equal as
        // floats.
        EXPECT_EQ(std::bit_cast<uint32_t>(*table.GetFieldDataByLine(line)->GetFloat(0)), std::bit_cast<uint32_t>(want))
            << texts[size_t(line)];
    }
}

// Integers read on the fast paths give what atoi gives: plain numbers of every length up
// to ten digits, signs, and numbers ended by a tab, a line break, the end of the file or
// another character, with and without eight bytes after them.
TEST(LoadTableFormat, IntegersMatchAtoi) {
    // mt19937 yields the same sequence for a given seed on every platform, so a failing field
    // turns up again on the next run.
    std::mt19937 rng(11);
    // An ending that closes with a tab is followed by "7" as a second field; the two line breaks
    // end the row at once, leaving the second column empty. "x", " " and ".5" put a character
    // right after the digits at which reading must stop.
    const char* const endings[] = {"\t", "\r\n", "\n", "x\t", " \t", ".5\t"};
    for (int round = 0; round < 400; ++round) {
        std::string file = "INT\tINT\n";
        std::vector<std::string> fields;
        for (int row = 0; row < 20; ++row) {
            std::string field = (rng() % 4 == 0) ? "-" : (rng() % 9 == 0 ? "+" : "");
            // One to ten digits: ten can go up to 9999999999, beyond 32 bits, so saturation is
            // covered along with plain numbers.
            for (int n = 1 + int(rng() % 10); n > 0; --n) field += char('0' + rng() % 10);
            fields.push_back(field);
            const char* ending = endings[rng() % (sizeof endings / sizeof *endings)];
            file += field + ending + (std::string(ending).back() == '\t' ? "7\n" : "");
        }
        // Each row ends in '\n', so only a break is removed. If the last ending drawn was "\n",
        // the first field itself now ends at the last byte of the buffer; after "\r\n" a lone CR
        // remains.
        file.pop_back();  // the last row ends with the file, right after its second field
        LoadTable table;
        ASSERT_TRUE(table.ReadFileFromBuffer(file));
        ASSERT_EQ(table.GetRowCount(), int(fields.size()));
        for (size_t i = 0; i < fields.size(); ++i) {
            // atoi has no defined result outside the int range, so the number is read in 64 bits,
            // where ten digits fit, and then clamped: "9999999999" must give 2147483647.
            const long long wide = std::atoll(fields[i].c_str());
            const int32_t want = int32_t(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
            EXPECT_EQ(*table.GetFieldDataByLine(int(i))->GetInt(0), want) << fields[i];
        }
    }
}

// Enough distinct texts and ids to grow the lookup tables many times over.
TEST(LoadTableTexts, ManyTextsAndIdsKeepTheirPlaces) {
    // Ids step by 7 from -30000 to 109993, so negative ids are looked up too. The second column is
    // different in each row, while the third repeats 50 texts.
    std::string file = "INT\tSTRING\tSTRING\n";
    for (int i = 0; i < 20000; ++i)
        file += std::to_string(i * 7 - 30000) + "\tname " + std::to_string(i) + "\tshared " + std::to_string(i % 50) + "\n";
    LoadTable table;
    ASSERT_TRUE(table.ReadFileFromBuffer(file));
    // The empty text takes one place in the pool even though no field here is empty.
    EXPECT_EQ(table.GetTextCount(), 1u + 20000u + 50u);
    // Steps of 997 sample 21 rows spread over the whole table, early ones from before the later
    // growth included.
    for (int i = 0; i < 20000; i += 997) {
        const LoadTable::Row* row = table.GetFieldDataById(i * 7 - 30000);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row, table.GetFieldDataByLine(i));
        EXPECT_EQ(std::string(row->GetString(1)), "name " + std::to_string(i));
        // The shared text of row i first appeared in row i % 50, and both must still point to the
        // same copy after the pool has grown.
        EXPECT_EQ(row->GetString(2), table.GetFieldDataByLine(i % 50)->GetString(2));
    }
    // Id 1 falls between two steps: i * 7 would have to be 30001, which is not a multiple of 7.
    EXPECT_EQ(table.GetFieldDataById(1), nullptr);
}

TEST(LoadTableCells, ReadsPastTheRowOrOfTheWrongKindGiveNothing) {
    LoadTable table;
    ASSERT_TRUE(table.ReadFileFromBuffer("INT\tFLOAT\tSTRING\n1\t2.5\tname\n"));
    const LoadTable::Row* row = table.GetFieldDataByLine(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetColumnCount(), 3);
    EXPECT_EQ(row->GetInt(0), 1);
    EXPECT_EQ(row->GetFloat(1), 2.5f);
    EXPECT_STREQ(row->GetString(2), "name");

    struct Read {
        int column;
        EnumTabEleType type;
    };
    // Existing columns asked for the wrong kind, then columns outside the row. 3 is the first past
    // the end, while -1 and INT_MAX catch a bounds check that forgets the sign or overflows.
    const Read refused[] = {{0, TAB_ELE_FLOAT}, {0, TAB_ELE_STRING}, {1, TAB_ELE_INT}, {2, TAB_ELE_INT},
                            {3, TAB_ELE_INT},   {3, TAB_ELE_STRING}, {-1, TAB_ELE_INT}, {INT_MAX, TAB_ELE_FLOAT}};
    for (const Read& r : refused) {
        SCOPED_TRACE(testing::Message() << "column " << r.column << " type " << r.type);
        EXPECT_EQ(row->cell(r.column, r.type), nullptr);
    }
    // The typed getters pass a refusal on in their own way: numbers as an empty optional, texts as
    // a null pointer, which differs from the "" of an empty field.
    EXPECT_FALSE(row->GetInt(2).has_value());
    EXPECT_FALSE(row->GetFloat(0).has_value());
    EXPECT_EQ(row->GetString(0), nullptr);
    EXPECT_EQ(row->GetString(3), nullptr);
    EXPECT_EQ(table.GetColumnType(3), std::nullopt);
}

TEST(LoadTableCells, TableWithoutColumnsHasRowsButNoIds) {
    LoadTable table;
    // Neither header word names a type, so no column exists, but the line below still counts as a
    // row.
    ASSERT_TRUE(table.ReadFileFromBuffer("id\tname\n1\ta\n"));
    EXPECT_EQ(table.GetColumnCount(), 0);
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetFieldDataByLine(0)->GetInt(0), std::nullopt);
    // An id comes from the first column. Without one the row is not entered under any id, not even
    // under 0.
    EXPECT_EQ(table.GetFieldDataById(0), nullptr);
}

}  // namespace
