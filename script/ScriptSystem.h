// The script host: the core's single door into the Lua window scripts. It brings the
// interpreter up with the game's bindings and module searcher, runs script files by name,
// script texts, and global script functions with an argument text.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Node.h"

class CScriptSystem : public eng::Node {
public:
    static CScriptSystem* SharedManager();
    static void purgeShared();

    // Creates the interpreter when the engine holds none yet; harmless when called again.
    void Init();

    // Each returns 1 on success and 0 on failure (a "Lua Error" box has been shown).
    int DoFile(const char* name);
    int DoString(const char* text);
    int DoFunction(const char* function, const char* argText);
    // Whether the global (or, for "a.b.c", the field reached through tables) is a function.
    bool HasFunction(const std::string& name) const;

    void CollectMemory();
    void Update(float dt);

    float collectionTimer() const { return m_fCollectTimer; }

    // Size of the buffer every DoFunction call text is composed in, terminator included.
    static constexpr size_t kCallBufferSize = 512;
    // Seconds between two collection points.
    static constexpr float kCollectInterval = 10.0f;

private:
    CScriptSystem() = default;

    float m_fCollectTimer = 0.0f;
};

// Expected digests of script files (32 upper-case hex digits) by file name. Empty unless a
// loader that checks scripts fills it.
std::map<std::string, std::string>& ExpectedLuaDigests();

// 1 when the data may be run as that script file, 0 when it fails its expected digest.
int CheckLuaMD5(const char* fileName, unsigned char* data, unsigned int length);
