#include "ResourceWatch.h"

#include <sys/stat.h>

#include <cstdio>
#include <set>

#include "engine/res/FileUtils.h"
#include "ui/UIWindowManager.h"

namespace cc {

void ResourceWatch::Begin() { clock_gettime(CLOCK_REALTIME, &m_begun); }

void ResourceWatch::Start() {
    m_bStarted = true;
    eng::FileUtils* files = eng::FileUtils::shared();
    auto watch = [&](const std::string& name, int tag, bool definition) {
        sWatchedFile& file = m_vFiles.emplace_back();
        file.path = files->fullPathFromRelativePath(name);
        file.windowTag = tag;
        file.definition = definition;
    };
    for (const auto& [tag, state] : CUIWindowManager::SharedManager()->GetUIWindowStates()) {
        if (!state.definitionFile.empty()) watch(state.definitionFile, tag, true);
        if (!state.scriptName.empty()) watch(state.scriptName + ".lua", tag, false);
    }
    for (sWatchedFile& file : m_vFiles) {
        if (!Stat(file.path, file.taken)) continue;
        const timespec& changed = file.taken.changed;
        const bool since = changed.tv_sec > m_begun.tv_sec ||
                           (changed.tv_sec == m_begun.tv_sec && changed.tv_nsec > m_begun.tv_nsec);
        if (since) file.taken.size = -1;  // changed while the game started: seen as changed
    }
}

bool ResourceWatch::Stat(const std::string& path, sFileState& state) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    state.changed = info.st_mtim;
    state.size = info.st_size;
    return true;
}

bool ResourceWatch::HasSettledChange(sWatchedFile& file) {
    sFileState now;
    if (!Stat(file.path, now)) return false;  // a file being replaced comes back
    if (now == file.taken) {
        file.pending = false;
        return false;
    }
    // A file is often seen half written (emptied, then filled): it is taken once it looks
    // the same at two looks in a row.
    if (file.pending && now == file.seen) {
        file.pending = false;
        file.taken = now;
        return true;
    }
    file.pending = true;
    file.seen = now;
    return false;
}

void ResourceWatch::Look() {
    CUIWindowManager* windows = CUIWindowManager::SharedManager();
    // A window whose definition changed is built again, which runs its script again too.
    std::set<int> rebuilt;
    for (sWatchedFile& file : m_vFiles) {
        if (!file.definition || !HasSettledChange(file)) continue;
        if (windows->ReloadUIWindow(file.windowTag)) {
            rebuilt.insert(file.windowTag);
            std::printf("[reload] %s\n", file.path.c_str());
        } else {
            std::fprintf(stderr, "cardcore-run: %s cannot be read: the window stays as it was\n", file.path.c_str());
        }
    }
    for (sWatchedFile& file : m_vFiles) {
        if (file.definition || !HasSettledChange(file) || rebuilt.count(file.windowTag)) continue;
        if (windows->ReloadUIWindowScript(file.windowTag))
            std::printf("[reload] %s\n", file.path.c_str());
        else
            std::fprintf(stderr, "cardcore-run: reloading %s failed (the error is shown above)\n", file.path.c_str());
    }
}

}  // namespace cc
