// The window manager: owns the UI root layer, placed and scaled by the device configuration,
// and one window per row of the UI window table, shown and hidden on it (at once or after the
// UI action delay, closing the rest of a group), each driven by its script. Updated per frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "res/LoadTable.h"

class CUIInterface;
struct sCommand;

namespace cc {
class WindowServices;
}

// One registered window.
struct sUIWindowState {
    int tag = -1;
    int id = -1;
    int zOrder = 0;
    int group = -1;  // -1: no group
    int exclusiveLevel = 0;
    bool shown = false;
    bool freeHiddenOnShow = false;
    bool freeAllOnExit = false;
    // The window script; "" when the row's name is not a script name (no calls are made).
    std::string scriptName;
    std::string interfaceName;
    std::string backgroundMusic;
    std::string baseName;
    std::string baseName16x9;
    // The definition file the window was built from (the 16:9 one on such screens).
    std::string definitionFile;
};

class CUIWindowManager : public eng::Node {
public:
    // Columns of the UI window table.
    enum UITableColumn {
        kColumnId = 0,
        kColumnFile = 1,
        kColumnFile16x9 = 2,
        kColumnScript = 3,
        kColumnZOrder = 4,
        kColumnGroup = 5,
        kColumnExclusiveLevel = 6,
        kColumnBackgroundMusic = 7,
        kColumnFreeHiddenOnShow = 8,
        kColumnFreeAllOnExit = 9,
    };
    // Size of the buffers the event function name and its argument are composed in.
    static constexpr std::size_t kEventTextSize = 128;

    static CUIWindowManager* SharedManager();
    static void purgeShared();

    // Start-up: the root layer in the running scene, every window of the UI window table
    // (in table order), the script tables, then each window script's file and _Init. The
    // window scripts and the background music go through `services` (owned by the caller,
    // kept until the manager is purged).
    void Init(cc::WindowServices* services);
    // Creates the root layer once, adds it to the scene (the running one when null) and
    // places it.
    void CreateUIRootLayer(eng::Scene* scene);
    // Scales and places the root layer by the device configuration's UI window rectangle.
    void UpdateUIRootLayer();
    eng::Layer* GetUIRootLayer() const { return m_pRootLayer; }
    cc::WindowServices* GetServices() const { return m_pServices; }
    // What failed while Init ran the window scripts, in table order: "Login.lua" for a
    // script file that did not load or run, "Login_Init()" for an entry call that failed.
    const std::vector<std::string>& GetStartScriptFailures() const { return m_vecStartScriptFailures; }
    // Registers the interface as the window of a table row (hidden).
    void RegisterUIWindow(CUIInterface* ui, const LoadTable::Row& row);

    // --- showing and hiding ---
    void UIShow(CUIInterface* ui);
    void UIHide(CUIInterface* ui, bool delayed);
    // Flag set: hides every shown window at once; clear: asks each to close (_OnClose).
    void AllUIHide(bool hideNow);
    void AddUI(CUIInterface* ui);
    void RemoveUI(CUIInterface* ui);
    bool IsUIShow(const CUIInterface* ui) const;

    void SetUIActionDelayTime(float seconds) { m_fUIActionDelay = seconds; }
    float GetUIActionDelayTime() const { return m_fUIActionDelay; }

    // --- delays (queued only while the UI action delay is above 0) ---
    bool AddShowDelay(int tag);
    bool AddHideDelay(int tag);
    bool IsOnShowDelay(int tag) const { return m_mapShowDelay.count(tag) != 0; }
    bool IsOnHideDelay(int tag) const { return m_mapHideDelay.count(tag) != 0; }
    void RemoveShowDelay(int tag) { m_mapShowDelay.erase(tag); }
    void RemoveHideDelay(int tag) { m_mapHideDelay.erase(tag); }
    void RemoveShowDelayByGroup(int group);
    void RemoveHideDelayByGroup(int group);
    // Whether another window of the tag's group waits for a delayed hide.
    bool IsNeedDelayShow(int tag) const;

    // --- lookups ---
    const sUIWindowState* GetUIWindowState(int tag) const;
    CUIInterface* GetUIInterfaceByTag(int tag) const;
    // The base name of the definition that fits the screen for a window's definition base
    // name; the name itself when no window has it.
    std::string GetUIInterfaceNameByBaseName(const std::string& baseName) const;
    const std::map<int, sUIWindowState>& GetUIWindowStates() const { return m_mapWindows; }

    // --- resources ---
    void FreeUIWindowRes(const std::string& name);
    void FreeAllUIWindowRes();
    void FreeHidedWindowRes();
    // On leaving a playing state: hides every window at once and frees window resources,
    // unused pooled items and unused cached pictures.
    void ReleaseAllUIRes();

    // --- reloading (a desktop run watching its files) ---
    // Runs the window's script file again; then <script>_OnReload() when the script defines
    // it (the window's event registrations stay), or else drops the registrations and runs
    // <script>_Init() as at start-up. False when the file fails to load or run (its error
    // has been shown): the functions it defined before stay.
    bool ReloadUIWindowScript(int tag);
    // Builds the window again from its definition file, read afresh, in the same interface
    // (so scripts keep it), then reloads its script as above; a shown window shows again
    // (its _OnShow runs). False, the window untouched, when the definition cannot be read.
    bool ReloadUIWindow(int tag);

    // --- scripts ---
    void DoOnShowScript(const std::string& script);
    void DoOnHideScript(const std::string& script);
    // The handler of window events: calls <script>_OnEvent("NAME") of the window `tag`.
    static void OnUIWindowEvent(const sCommand* command, int tag);
    // A Lua name (letters, digits and "_", not starting with a digit), or several joined
    // by dots.
    static bool IsScriptName(const std::string& name);

    // Runs the delayed shows and hides that are due, then UpdateUIExclusive when the network
    // state has changed since the level was last worked out (showing and hiding work it out
    // themselves).
    void update(float dt) override;
    // The touch dispatcher's exclusive level: the largest int while the network manager
    // connects, else the largest level of the shown windows (0 without any).
    void UpdateUIExclusive();

private:
    CUIWindowManager() = default;
    ~CUIWindowManager() override;

    sUIWindowState* FindWindow(const CUIInterface* ui);
    // Unused skeleton data, sprite frames and textures.
    void ClearUnusedCaches();

    eng::Layer* m_pRootLayer = nullptr;
    cc::WindowServices* m_pServices = nullptr;
    std::vector<std::string> m_vecStartScriptFailures;
    std::map<int, sUIWindowState> m_mapWindows;
    std::map<std::string, int> m_mapBaseNames;
    std::map<int, float> m_mapShowDelay;
    std::map<int, float> m_mapHideDelay;
    float m_fUIActionDelay = 0.0f;
    // The network state the exclusive level was last worked out for.
    bool m_bExclusiveKnown = false;
    int m_exclusiveNetworkState = 0;
};
