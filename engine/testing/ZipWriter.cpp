/*
 * Builds the archive under a temporary name beside the target and renames it only after all
 * entries and the close have succeeded, so a failed write leaves an earlier archive at the path as
 * it was.
 */
#include "engine/testing/ZipWriter.h"

#include <minizip/zip.h>

#include <cstdio>

namespace eng::testing {

bool writeZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    std::string temp = path + ".tmp";
    zipFile zip = zipOpen(temp.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK) {
            ok = false;
            break;
        }
        // An empty entry skips the write but is still opened and closed, so its name is in the
        // archive.
        if (!bytes.empty() && zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK)
            ok = false;
        zipCloseFileInZip(zip);
        if (!ok) break;
    }
    if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace eng::testing
