// The desktop directory listing.
#include "common/PlatformFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Services.h"
#include "engine/res/ZipArchive.h"

namespace cc {
namespace {

DesktopPlatformFiles g_desktop;
// The pointer does not own its target: an installed listing must stay alive until it is replaced.
PlatformFiles* g_installed = &g_desktop;

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

void listDisk(const std::string& directory, std::vector<std::string>* names) {
    std::error_code ec;
    // With error codes nothing is thrown for a missing folder; `ec` is set and the loop does not
    // start. Subfolders are left out and not entered.
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names->push_back(it->path().filename().string());
    }
}

void listArchive(const std::string& directory, std::vector<std::string>* names) {
    const std::string& archive = eng::services().archivePath;
    if (archive.empty()) return;
    auto zip = eng::ZipArchive::open(archive);
    if (!zip) return;
    // The closing slash keeps "ui" from also matching "assets/ui2/a.png".
    const std::string prefix = "assets/" + withSlash(directory);
    for (const std::string& entry : zip->entryNames()) {
        // The size test also drops the folder's own entry, which has no name after the prefix.
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = entry.substr(prefix.size());
        // A remaining slash means a deeper folder: for "ui", "assets/ui/a.png" gives "a.png" and
        // "assets/ui/x/b.png" is skipped.
        if (rest.find('/') == std::string::npos) names->push_back(rest);
    }
}

}  // namespace

bool DesktopPlatformFiles::list(const std::string& directory, std::vector<std::string>* names) {
    names->clear();
    if (!directory.empty() && directory[0] == '/') {
        listDisk(directory, names);
    } else if (const std::string& root = eng::services().resourceRoot; !root.empty()) {
        listDisk(withSlash(root) + directory, names);
    } else {
        listArchive(directory, names);
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names->begin(), names->end());
    // An unreadable folder or archive also ends here, so callers see just an empty list.
    return true;
}

PlatformFiles* platformFiles() { return g_installed; }

void setPlatformFiles(PlatformFiles* files) { g_installed = files ? files : &g_desktop; }

}  // namespace cc
