// --watch of cardcore-run: the window scripts and UI definitions of the resource folder,
// and the list item definitions and Lua modules the game has read from it so far, looked
// at a few times a second. A change is taken once the file looks the same at two looks in
// a row (so a file being written is not read half way). A changed script runs again in
// its window (the window manager's script reload: _OnReload, or _Init as at start-up); a
// changed definition rebuilds its window (and runs its script again); a changed item
// definition is read afresh for the items made from then on; a changed module runs again
// through require, then every shown window whose script defines _OnReload gets it called.
// Each reload prints "[reload] FILE"; one that fails says so on standard error after the
// error itself: a script or module that does not load leaves what it had, a definition
// that does not parse leaves its window or items.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <set>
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
    enum class Kind { WindowScript, WindowDefinition, ItemDefinition, Module };
    struct sWatchedFile {
        std::string path;
        Kind kind = Kind::WindowScript;
        int windowTag = -1;  // of a window's script or definition
        std::string name;    // of an item definition or a module
        sFileState taken;         // as it was when last read
        sFileState seen;          // a change seen at the last look, while pending
        bool pending = false;
    };
    static bool Stat(const std::string& path, sFileState& state);
    // Whether the file changed since it was last taken and has stayed so since the last
    // look (then it is taken as it is now).
    static bool HasSettledChange(sWatchedFile& file);
    static bool IsLater(const timespec& time, const timespec& than);
    bool IsWatched(const std::string& path) const;
    // Notes a file the game read after start-up, as it is now.
    void WatchLater(const std::string& path, Kind kind, const std::string& name);
    // The list item definitions and modules read since the last look.
    void NoteItemDefinitions();
    void NoteModules();
    void ReloadItemDefinition(const sWatchedFile& file);
    void ReloadModule(const sWatchedFile& file);

    timespec m_begun{};
    timespec m_lastLook{};  // when the files read since were last noted
    bool m_bStarted = false;
    std::vector<sWatchedFile> m_vFiles;
    // package.loaded names that are no module file of the resources (the libraries).
    std::set<std::string> m_setNotModules;
};

}  // namespace cc
