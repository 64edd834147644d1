#include "ResourceWatch.h"

#include <sys/stat.h>

#include <cstdio>

extern "C" {
#include <lua.h>
}

#include "engine/res/FileUtils.h"
#include "engine/script/ScriptEngine.h"
#include "script/ScriptSystem.h"
#include "ui/UIDataCache.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWindowManager.h"

namespace cc {

void ResourceWatch::Begin() { clock_gettime(CLOCK_REALTIME, &m_begun); }

void ResourceWatch::Start() {
    m_bStarted = true;
    eng::FileUtils* files = eng::FileUtils::shared();
    auto watch = [&](const std::string& name, int tag, Kind kind) {
        sWatchedFile& file = m_vFiles.emplace_back();
        file.path = files->fullPathFromRelativePath(name);
        file.windowTag = tag;
        file.kind = kind;
    };
    for (const auto& [tag, state] : CUIWindowManager::SharedManager()->GetUIWindowStates()) {
        if (!state.definitionFile.empty()) watch(state.definitionFile, tag, Kind::WindowDefinition);
        if (!state.scriptName.empty()) watch(state.scriptName + ".lua", tag, Kind::WindowScript);
    }
    for (sWatchedFile& file : m_vFiles) {
        // Changed while the game started: seen as changed.
        if (Stat(file.path, file.taken) && IsLater(file.taken.changed, m_begun)) file.taken.size = -1;
    }
    m_lastLook = m_begun;
}

bool ResourceWatch::IsLater(const timespec& time, const timespec& than) {
    return time.tv_sec > than.tv_sec || (time.tv_sec == than.tv_sec && time.tv_nsec > than.tv_nsec);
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

bool ResourceWatch::IsWatched(const std::string& path) const {
    for (const sWatchedFile& file : m_vFiles) {
        if (file.path == path) return true;
    }
    return false;
}

void ResourceWatch::WatchLater(const std::string& path, Kind kind, const std::string& name) {
    sWatchedFile& file = m_vFiles.emplace_back();
    file.path = path;
    file.kind = kind;
    file.name = name;
    // It was read since the look before; changed since then, it may have changed after it
    // was read: seen as changed.
    if (Stat(path, file.taken) && IsLater(file.taken.changed, m_lastLook)) file.taken.size = -1;
}

void ResourceWatch::NoteItemDefinitions() {
    for (const auto& [name, path] : CUIDataCache::sharedDataCache()->GetDefinitionFiles()) {
        if (!IsWatched(path)) WatchLater(path, Kind::ItemDefinition, name);
    }
}

// Modules are the entries of package.loaded that the resource folder has a "<name>.lua" for
// (what require's resource searcher reads); the libraries have none.
void ResourceWatch::NoteModules() {
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    if (!engine) return;
    lua_State* L = engine->luaState();
    std::vector<std::string> names;
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaded");
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                if (lua_type(L, -2) == LUA_TSTRING) names.emplace_back(lua_tostring(L, -2));
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);

    eng::FileUtils* files = eng::FileUtils::shared();
    for (const std::string& name : names) {
        if (m_setNotModules.count(name)) continue;
        bool known = false;
        for (const sWatchedFile& file : m_vFiles) known = known || (file.kind == Kind::Module && file.name == name);
        if (known) continue;
        // Only a Lua name goes into the reload's text.
        const std::string path = files->fullPathFromRelativePath(name + ".lua");
        if (!CUIWindowManager::IsScriptName(name) || !eng::FileUtils::fileExists(path) || IsWatched(path)) {
            m_setNotModules.insert(name);
            continue;
        }
        WatchLater(path, Kind::Module, name);
    }
}

void ResourceWatch::ReloadItemDefinition(const sWatchedFile& file) {
    if (!CUIDataCache::sharedDataCache()->ReloadUIInterfaceData(file.path)) {
        std::fprintf(stderr, "cardcore-run: %s cannot be read: new list items are built as before\n", file.path.c_str());
        return;
    }
    // Pooled items were built from the old definition: the next ones are built afresh.
    CUIInterfaceManager::sharedManager()->RemoveMenuChildNodes(file.name);
    std::printf("[reload] %s\n", file.path.c_str());
}

void ResourceWatch::ReloadModule(const sWatchedFile& file) {
    CScriptSystem* scripts = CScriptSystem::SharedManager();
    // require runs the file again; when it fails the module it replaced stays.
    const std::string reload = "local name = \"" + file.name +
                               "\"\n"
                               "local old = package.loaded[name]\n"
                               "package.loaded[name] = nil\n"
                               "local loaded, result = pcall(require, name)\n"
                               "if not loaded then package.loaded[name] = old; error(result, 0) end\n";
    if (!scripts->DoString(reload.c_str())) {
        std::fprintf(stderr, "cardcore-run: reloading %s failed (the error is shown above)\n", file.path.c_str());
        return;
    }
    for (const auto& [tag, state] : CUIWindowManager::SharedManager()->GetUIWindowStates()) {
        if (!state.shown || state.scriptName.empty()) continue;
        const std::string function = state.scriptName + "_OnReload";
        if (scripts->HasFunction(function)) scripts->DoString((function + "()").c_str());
    }
    std::printf("[reload] %s\n", file.path.c_str());
}

void ResourceWatch::Look() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    NoteItemDefinitions();
    NoteModules();
    m_lastLook = now;
    CUIWindowManager* windows = CUIWindowManager::SharedManager();
    // A window whose definition changed is built again, which runs its script again too.
    std::set<int> rebuilt;
    for (sWatchedFile& file : m_vFiles) {
        if (file.kind != Kind::WindowDefinition || !HasSettledChange(file)) continue;
        if (windows->ReloadUIWindow(file.windowTag)) {
            rebuilt.insert(file.windowTag);
            // Items the window's definition may also make are built afresh too.
            CUIInterfaceManager::sharedManager()->RemoveMenuChildNodes(cc::UIFileBaseName(file.path));
            std::printf("[reload] %s\n", file.path.c_str());
        } else {
            std::fprintf(stderr, "cardcore-run: %s cannot be read: the window stays as it was\n", file.path.c_str());
        }
    }
    for (sWatchedFile& file : m_vFiles) {
        if (file.kind != Kind::WindowScript || !HasSettledChange(file) || rebuilt.count(file.windowTag)) continue;
        if (windows->ReloadUIWindowScript(file.windowTag))
            std::printf("[reload] %s\n", file.path.c_str());
        else
            std::fprintf(stderr, "cardcore-run: reloading %s failed (the error is shown above)\n", file.path.c_str());
    }
    for (sWatchedFile& file : m_vFiles) {
        if (file.kind == Kind::ItemDefinition && HasSettledChange(file)) ReloadItemDefinition(file);
    }
    for (sWatchedFile& file : m_vFiles) {
        if (file.kind == Kind::Module && HasSettledChange(file)) ReloadModule(file);
    }
}

}  // namespace cc
