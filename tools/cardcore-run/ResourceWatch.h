// --watch of cardcore-run: the window scripts and UI definitions of the resource folder,
// looked at a few times a second. A change is taken once the file looks the same at two
// looks in a row (so a file being written is not read half way). A changed script runs
// again in its window (the window manager's script reload: _OnReload, or _Init as at
// start-up); a changed definition rebuilds its window (and runs its script again). Each
// reload prints "[reload] FILE"; one that fails says so on standard error after the error
// itself: a script that does not load leaves the functions it had, a definition that does
// not parse leaves its window.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

namespace cc {

class ResourceWatch {
public:
    // Before the game starts reading its files: the time they are compared with.
    void Begin();
    // Notes the files of every window once the window manager has set them up; one changed
    // since Begin is reloaded at the first look.
    void Start();
    bool Started() const { return m_bStarted; }
    // Reloads what changed since the last look.
    void Look();

private:
    struct sFileState {
        timespec changed{};
        off_t size = -1;
        bool operator==(const sFileState& other) const {
            return changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec &&
                   size == other.size;
        }
    };
    struct sWatchedFile {
        std::string path;
        int windowTag = -1;
        bool definition = false;  // a UI definition, else a window script
        sFileState taken;         // as it was when last read
        sFileState seen;          // a change seen at the last look, while pending
        bool pending = false;
    };
    static bool Stat(const std::string& path, sFileState& state);
    // Whether the file changed since it was last taken and has stayed so since the last
    // look (then it is taken as it is now).
    static bool HasSettledChange(sWatchedFile& file);

    timespec m_begun{};
    bool m_bStarted = false;
    std::vector<sWatchedFile> m_vFiles;
};

}  // namespace cc
