#include "script/ScriptSystem.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "common/BuildConstants.h"
#include "common/Method.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/script/ScriptEngine.h"
#include "engine/ui/MessageBox.h"
#include "res/DownloadedFiles.h"
#include "res/FileName.h"
#include "script/ScriptOpeners.h"

namespace {

CScriptSystem* g_scriptSystem = nullptr;

// Shared by every DoFunction call: the text is compiled before it runs, so a nested call
// may reuse the buffer.
char g_callBuffer[CScriptSystem::kCallBufferSize];

const char* const kLuaErrorTitle = "Lua Error";

void showLuaError(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    eng::messageBox(message ? message : "(error object is not a string)", kLuaErrorTitle);
    lua_pop(L, 1);
}

constexpr unsigned char kPrecompiledChunkMark = 0x1B;

// Why a script read from the download directory may not run, or null when it may: never a
// precompiled chunk, only under a manifest that came over https, and only with the bytes
// its manifest row's digest gives (the expected-digest table is filled from that row).
const char* downloadedScriptRefusal(const std::string& name, std::vector<unsigned char>& data) {
    if (!data.empty() && data[0] == kPrecompiledChunkMark) return "it is a precompiled chunk";
    if (!cc::DownloadedScriptsAllowed()) return "its manifest did not come over https";
    const std::string digest = cc::DownloadedResourceDigest(name);
    if (digest.empty()) return "its manifest row gives no digest";
    const std::string fileName = cc::fileBaseName(name);
    ExpectedLuaDigests()[fileName] = digest;
    if (!CheckLuaMD5(fileName.c_str(), data.data(), static_cast<unsigned int>(data.size())))
        return "its bytes do not match the manifest's digest";
    return nullptr;
}

// Reads a whole script through the resource layer (packages first, then the archive). A
// downloaded script that may not run gives way to the packaged one. Missing files are the
// caller's to report, so the loader's own notification stays off.
bool readScript(const std::string& name, std::vector<unsigned char>& data) {
    if (!eng::FileUtils::shared()->readFile(name, data)) return false;
    if (!cc::IsDownloadedResource(name)) return true;
    const char* refusal = downloadedScriptRefusal(name, data);
    if (!refusal) return true;
    eng::log("downloaded script %s refused: %s; the packaged one is used", cc::fileBaseName(name).c_str(), refusal);
    return cc::ReadPackagedResource(name, data);
}

// package.loaders[2]: finds "<name>.lua" through the resource layer. Lua errors longjmp,
// so the file buffer is gone before any error is raised.
int resourceModuleSearcher(lua_State* L) {
    const char* moduleName = luaL_checkstring(L, 1);
    lua_pushfstring(L, "%s.lua", moduleName);
    const char* fileName = lua_tostring(L, -1);

    bool found = false;
    int status = 0;
    {
        std::vector<unsigned char> data;
        found = readScript(fileName, data);
        if (found) {
            status = luaL_loadbuffer(L, reinterpret_cast<const char*>(data.data()), data.size(), fileName);
        }
    }
    if (!found) {
        eng::log("can not get file data of %s", fileName);
        return 0;
    }
    if (status != 0) {
        return luaL_error(L, "error loading module %s from file %s :\n\t%s", moduleName, fileName,
                          lua_tostring(L, -1));
    }
    return 1;
}

}  // namespace

CScriptSystem* CScriptSystem::SharedManager() {
    if (!g_scriptSystem) g_scriptSystem = new CScriptSystem();
    return g_scriptSystem;
}

void CScriptSystem::purgeShared() {
    if (!g_scriptSystem) return;
    CScriptSystem* system = g_scriptSystem;
    g_scriptSystem = nullptr;
    system->release();
}

void CScriptSystem::Init() {
    eng::ScriptEngineManager* manager = eng::ScriptEngineManager::shared();
    if (manager->engine()) return;
    // The engine's constructor opens the standard libraries and its own bindings.
    eng::ScriptEngine* engine = new eng::ScriptEngine();
    engine->guard().setTimeLimit(cc::startupSettings().scriptTimeLimit);
    lua_State* L = engine->luaState();
    tolua_ActionEx_open(L);
    ToLua_UI_Open(L);
    engine->prepareObjectTable();
    engine->insertLoader(resourceModuleSearcher, 2);
    manager->setEngine(engine);
}

int CScriptSystem::DoFile(const char* name) {
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    if (!engine || !name) return 0;
    lua_State* L = engine->luaState();
    std::string fileName = std::string(name) + ".lua";
    std::vector<unsigned char> data;
    if (!readScript(fileName, data)) {
        std::string path = eng::FileUtils::shared()->fullPathFromRelativePath(fileName);
        char text[128];
        std::snprintf(text, sizeof text, "DoFile '%s' Open Failed", path.c_str());
        eng::messageBox(text, kLuaErrorTitle);
        return 0;
    }
    // The whole buffer: source text or a precompiled chunk.
    int status = luaL_loadbuffer(L, reinterpret_cast<const char*>(data.data()), data.size(), name);
    data.clear();
    if (status == 0) status = engine->protectedCall(0, 0);
    if (status != 0) {
        showLuaError(L);
        return 0;
    }
    return 1;
}

bool CScriptSystem::HasFunction(const std::string& name) const {
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    if (!engine || name.empty()) return false;
    lua_State* L = engine->luaState();
    const int top = lua_gettop(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    bool found = true;
    while (found) {
        const std::size_t dot = name.find('.', start);
        if (!lua_istable(L, -1)) {
            found = false;
            break;
        }
        lua_getfield(L, -1, name.substr(start, dot == std::string::npos ? std::string::npos : dot - start).c_str());
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    found = found && lua_isfunction(L, -1);
    lua_settop(L, top);
    return found;
}

int CScriptSystem::DoString(const char* text) {
    eng::ScriptEngine* engine = eng::ScriptEngineManager::shared()->engine();
    if (!engine || !text) return 0;
    lua_State* L = engine->luaState();
    int status = luaL_loadstring(L, text);
    if (status == 0) status = engine->protectedCall(0, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    if (status != 0) {
        showLuaError(L);
        return 0;
    }
    return 1;
}

int CScriptSystem::DoFunction(const char* function, const char* argText) {
    if (!function) return 0;
    int needed = std::snprintf(g_callBuffer, sizeof g_callBuffer, "%s(%s);", function,
                               argText ? argText : "");
    if (needed < 0 || static_cast<size_t>(needed) >= sizeof g_callBuffer) {
        // A cut call text would run something else than was asked: refuse it.
        char text[128];
        std::snprintf(text, sizeof text, "DoFunction '%.64s' call text too long (%d bytes)",
                      function, needed);
        eng::messageBox(text, kLuaErrorTitle);
        return 0;
    }
    return DoString(g_callBuffer);
}

void CScriptSystem::CollectMemory() { m_fCollectTimer = 0.0f; }

void CScriptSystem::Update(float dt) {
    m_fCollectTimer += dt;
    if (m_fCollectTimer >= kCollectInterval) {
        m_fCollectTimer = 0.0f;
        CollectMemory();
    }
}

std::map<std::string, std::string>& ExpectedLuaDigests() {
    static std::map<std::string, std::string> digests;
    return digests;
}

int CheckLuaMD5(const char* fileName, unsigned char* data, unsigned int length) {
    if (!fileName) return 1;
    auto& digests = ExpectedLuaDigests();
    auto it = digests.find(fileName);
    if (it == digests.end()) return 1;
    std::string digest = CMethod::sharedImpl()->GetBufferMD5(data, length);
    return digest == it->second ? 1 : 0;
}
