// vxpack tab: a game table as text, one line of column kinds and one line per row.
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "Vxpack.h"
#include "common/Method.h"
#include "engine/res/FileUtils.h"
#include "res/LoadTable.h"

namespace vxpack {
namespace {

// Prints a game table as tab-separated text for the tab command. The bytes come from a plain file
// through readDisk or from a package through readPackageEntity; cmdTab refuses what cannot be a
// table, lets LoadTable parse the rest, then prints the column kinds and the rows that rowLine
// builds. These names are indexed by the column type value, so their order must follow that enum.
constexpr const char* kKindNames[] = {"INT", "FLOAT", "STRING"};

int tabError(std::FILE* err, const std::string& text) {
    std::fprintf(err, "vxpack: %s\n", text.c_str());
    return kExitFailed;
}

// On false the message is already on `err`, so the caller only returns its status.
bool readDisk(const std::string& path, std::vector<uint8_t>* bytes, std::FILE* err) {
    std::size_t size = 0;
    unsigned char* data = eng::FileUtils::readDiskFile(path, &size);
    if (!data) {
        tabError(err, "cannot read " + path + ": " + std::strerror(errno ? errno : ENOENT));
        return false;
    }
    bytes->assign(data, data + size);
    // The reader hands over an array that this function owns; the vector has its own copy by now.
    delete[] data;
    return true;
}

// The shortest text that reads back as the same single-precision value.
std::string realText(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// Cells without a value still keep their place: a number prints as 0 and a string as nothing, so
// the tab count stays the same in each row.
std::string rowLine(const LoadTable& table, const LoadTable::Row& row) {
    std::string line;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        if (column) line += '\t';
        switch (*table.GetColumnType(column)) {
            case TAB_ELE_INT: line += std::to_string(row.GetInt(column).value_or(0)); break;
            case TAB_ELE_FLOAT: line += realText(row.GetFloat(column).value_or(0)); break;
            case TAB_ELE_STRING: {
                const char* text = row.GetString(column);
                // The converted text sits in a buffer that the next conversion overwrites, so it
                // is appended at once.
                line += CMethod::sharedImpl()->mbcs_to_utf8(text ? text : "");
                break;
            }
        }
    }
    return line;
}

}  // namespace

int cmdTab(const Options& o, const uint32_t key[4], std::FILE* out, std::FILE* err) {
    const bool inPackage = o.operands.size() == 2;
    const std::string source = inPackage ? o.operands[0] + ":" + o.operands[1] : o.operands[0];
    std::vector<uint8_t> bytes;
    if (inPackage ? !readPackageEntity(o.operands[0], o.operands[1], key, &bytes, err)
                  : !readDisk(o.operands[0], &bytes, err))
        return kExitFailed;

    // The reader takes any text; what cannot be a table is refused here.
    if (bytes.empty()) return tabError(err, source + " is empty");
    if (std::memchr(bytes.data(), 0, bytes.size()))
        return tabError(err, source + " is not a table: it holds binary data");
    LoadTable table;
    table.ReadFileFromBuffer(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    if (table.GetColumnCount() == 0)
        return tabError(err, source + " is not a table: no INT, FLOAT or STRING column in its header");

    // The row is looked up before anything is printed, so an unknown id leaves `out` empty.
    const LoadTable::Row* wanted = o.haveId ? table.GetFieldDataById(o.id) : nullptr;
    if (o.haveId && !wanted) return tabError(err, source + " has no row with id " + std::to_string(o.id));

    std::string header;
    for (EnumTabEleType type : table.GetColumnTypes()) {
        if (!header.empty()) header += '\t';
        header += kKindNames[type];
    }
    std::fprintf(out, "%s\n", header.c_str());
    if (wanted) {
        std::fprintf(out, "%s\n", rowLine(table, *wanted).c_str());
    } else {
        for (int line = 0; line < table.GetRowCount(); ++line)
            std::fprintf(out, "%s\n", rowLine(table, *table.GetFieldDataByLine(line)).c_str());
    }
    // Output is buffered, so a write error such as a full disk may only show up at this flush.
    if (std::fflush(out) != 0) return tabError(err, "cannot write to standard output");
    return kExitOk;
}

}  // namespace vxpack
