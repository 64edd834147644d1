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
    for (const auto& [tag, state] : CUIWindowManager::SharedManager()->GetUIWindowStates()) {
        if (!state.definitionFile.empty())
            m_vFiles.push_back({files->fullPathFromRelativePath(state.definitionFile), tag, true});
        if (!state.scriptName.empty())
            m_vFiles.push_back({files->fullPathFromRelativePath(state.scriptName + ".lua"), tag, false});
    }
    for (sWatchedFile& file : m_vFiles) {
        HasChanged(file);
        const bool since = file.changed.tv_sec > m_begun.tv_sec ||
                           (file.changed.tv_sec == m_begun.tv_sec && file.changed.tv_nsec > m_begun.tv_nsec);
        if (since) file.size = -1;  // changed while the game started: seen as changed
    }
}

bool ResourceWatch::HasChanged(sWatchedFile& file) {
    struct stat info;
    if (stat(file.path.c_str(), &info) != 0) return false;  // a file being replaced comes back
    const bool changed = info.st_mtim.tv_sec != file.changed.tv_sec || info.st_mtim.tv_nsec != file.changed.tv_nsec ||
                         info.st_size != file.size;
    file.changed = info.st_mtim;
    file.size = info.st_size;
    return changed;
}

void ResourceWatch::Look() {
    CUIWindowManager* windows = CUIWindowManager::SharedManager();
    // A window whose definition changed is built again, which runs its script again too.
    std::set<int> rebuilt;
    for (sWatchedFile& file : m_vFiles) {
        if (!file.definition || !HasChanged(file)) continue;
        if (windows->ReloadUIWindow(file.windowTag)) {
            rebuilt.insert(file.windowTag);
            std::printf("[reload] %s\n", file.path.c_str());
        } else {
            std::fprintf(stderr, "cardcore-run: %s cannot be read: the window stays as it was\n", file.path.c_str());
        }
    }
    for (sWatchedFile& file : m_vFiles) {
        if (file.definition || !HasChanged(file) || rebuilt.count(file.windowTag)) continue;
        if (windows->ReloadUIWindowScript(file.windowTag))
            std::printf("[reload] %s\n", file.path.c_str());
        else
            std::fprintf(stderr, "cardcore-run: reloading %s failed (the error is shown above)\n", file.path.c_str());
    }
}

}  // namespace cc
