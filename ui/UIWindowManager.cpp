/*
 * Keeps a table of window states keyed by tag and moves the windows on and off one root layer.
 * Init fills the table and then runs the window scripts. After that, UIShow and UIHide either act
 * at once through AddUI and RemoveUI or leave the tag in a delay map that update counts down.
 * AddUI and RemoveUI keep the shown flags, from which the touch level and the choice of resources
 * to free are worked out. Scripts are reached through the services given to Init, by calls
 * composed from the window's script name.
 */
#include "ui/UIWindowManager.h"

#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

#include "common/GameDeviceConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "events/GameCommand.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "res/GameTableManager.h"
#include "skeleton/SkeletonDataCache.h"
#include "ui/UIDataCache.h"
#include "ui/UIInterface.h"
#include "ui/UIInterfaceManager.h"
#include "ui/WindowServices.h"

namespace {

// Made by the first SharedManager call and cleared by purgeShared. The helpers below test it
// directly instead of calling SharedManager, so a late call after the purge does not create a new
// manager.
CUIWindowManager* g_windowManager = nullptr;

constexpr const char* kInitCall = "_Init()";
constexpr const char* kShowCall = "_OnShow()";
constexpr const char* kReloadFunction = "_OnReload";
constexpr const char* kReloadCall = "_OnReload()";
constexpr const char* kCloseCall = "_OnClose()";
// The cross-fade into a window's background music, in seconds.
constexpr float kWindowMusicFadeTime = 0.8f;

int intCell(const LoadTable::Row& row, int column, int fallback) { return row.GetInt(column).value_or(fallback); }

std::string textCell(const LoadTable::Row& row, int column) {
    const char* text = row.GetString(column);
    return text ? text : "";
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The network manager asks for a refresh after every request; it may outlive us.
void refreshExclusiveLevel() {
    if (g_windowManager) g_windowManager->UpdateUIExclusive();
}

// The services the start-up handed to the window manager; null before that.
cc::WindowServices* services() { return g_windowManager ? g_windowManager->GetServices() : nullptr; }

// Runs the text made of a window script's name and an entry call; false when it failed.
bool runScriptCall(const std::string& script, const char* call) {
    cc::WindowServices* scripts = services();
    // No script or no services counts as success, so false means that a call was really run and
    // failed. For the script "Login" and kShowCall, the text run is Login_OnShow().
    if (script.empty() || !scripts) return true;
    return scripts->RunScriptText((script + call).c_str());
}

void collectScriptMemory() {
    if (cc::WindowServices* scripts = services()) scripts->CollectScriptMemory();
}

}  // namespace

CUIWindowManager* CUIWindowManager::SharedManager() {
    if (!g_windowManager) g_windowManager = new CUIWindowManager();
    return g_windowManager;
}

void CUIWindowManager::purgeShared() {
    if (!g_windowManager) return;
    CUIWindowManager* manager = g_windowManager;
    // Cleared before the release, so helpers that run while the manager is being destroyed find
    // null instead of a half-destroyed object.
    g_windowManager = nullptr;
    manager->release();
}

CUIWindowManager::~CUIWindowManager() {
    if (m_pRootLayer) m_pRootLayer->release();
}

// ---------------------------------------------------------------------------
// Start-up

void CUIWindowManager::Init(cc::WindowServices* services) {
    m_pServices = services;
    // Null selects the running scene. Without one the root layer stays null, and AddUI refuses to
    // show windows until CreateUIRootLayer succeeds.
    CreateUIRootLayer(nullptr);
    CNetworkManager::SharedManager()->SetUIExclusiveRefresh(refreshExclusiveLevel);

    const LoadTable* table = CGameTableManager::SharedManager()->GetTableData(_TABLE_UI);
    if (!table) return;
    const bool wide = CGameDeviceConfig::IsRatio16X9();
    for (int line = 0; line < table->GetRowCount(); ++line) {
        const LoadTable::Row* row = table->GetFieldDataByLine(line);
        if (!row) continue;
        std::string file = textCell(*row, kColumnFile);
        const std::string wideFile = textCell(*row, kColumnFile16x9);
        // A row without a 16:9 variant uses its one definition on every screen.
        if (wide && !wideFile.empty()) file = wideFile;
        CUIInterface* ui = CUIInterfaceManager::sharedManager()->LoadUIInterface(file);
        // A row whose interface does not load gets no window state, so the script pass below skips
        // it too.
        if (!ui) continue;
        // The row id becomes the tag, which RegisterUIWindow uses as the key of the window table.
        // It must be set before registering.
        ui->setTag(row->GetId());
        ui->SetExclusiveLevel(intCell(*row, kColumnExclusiveLevel, 0));
        ui->SetFreeAllOnExit(intCell(*row, kColumnFreeAllOnExit, 0) != 0);
        RegisterUIWindow(ui, *row);
        // Set after registering, because RegisterUIWindow stores a whole new state and would wipe
        // an earlier value.
        m_mapWindows[ui->getTag()].definitionFile = file;
    }

    if (!m_pServices) return;
    m_pServices->RegisterScriptTables();

    // A second pass, so that the windows and the script tables are all in place before the first
    // script runs and a script can look up a window from a later row.
    for (int line = 0; line < table->GetRowCount(); ++line) {
        const LoadTable::Row* row = table->GetFieldDataByLine(line);
        if (!row) continue;
        const sUIWindowState* state = GetUIWindowState(row->GetId());
        if (!state || state->scriptName.empty()) continue;
        // A failed file does not stop the entry call below, so one script can add two entries to
        // the failure list.
        if (!m_pServices->RunScriptFile(state->scriptName.c_str()))
            m_vecStartScriptFailures.push_back(state->scriptName + ".lua");
        if (!runScriptCall(state->scriptName, kInitCall)) m_vecStartScriptFailures.push_back(state->scriptName + kInitCall);
    }
}

void CUIWindowManager::CreateUIRootLayer(eng::Scene* scene) {
    // Once the layer exists, later calls do nothing, even when they name another scene.
    if (m_pRootLayer) return;
    if (!scene) scene = eng::Director::shared()->runningScene();
    if (!scene) return;
    m_pRootLayer = eng::Layer::create();
    if (!m_pRootLayer) return;
    // The manager's own reference, beside the scene's. It keeps the pointer valid if the scene
    // drops the layer, and the destructor gives it back.
    m_pRootLayer->retain();
    scene->addChild(m_pRootLayer);
    UpdateUIRootLayer();
}

void CUIWindowManager::UpdateUIRootLayer() {
    if (!m_pRootLayer) return;
    float x = 0, y = 0, scale = 1;
    CGameDeviceConfig::GetUIWindowRect(x, y, scale);
    m_pRootLayer->setScale(scale);
    m_pRootLayer->setPosition(x, y);
}

void CUIWindowManager::RegisterUIWindow(CUIInterface* ui, const LoadTable::Row& row) {
    if (!ui) return;
    sUIWindowState state;
    state.tag = ui->getTag();
    state.id = row.GetId();
    state.zOrder = intCell(row, kColumnZOrder, 0);
    // An empty group cell becomes -1, the value that UIShow and IsNeedDelayShow read as "no
    // group".
    state.group = intCell(row, kColumnGroup, -1);
    state.exclusiveLevel = intCell(row, kColumnExclusiveLevel, 0);
    state.freeHiddenOnShow = intCell(row, kColumnFreeHiddenOnShow, 0) != 0;
    state.freeAllOnExit = intCell(row, kColumnFreeAllOnExit, 0) != 0;
    const std::string script = textCell(row, kColumnScript);
    if (IsScriptName(script)) {
        state.scriptName = script;
    } else {
        eng::log("UI window %d: \"%s\" is not a script name; the window runs no script", state.id, script.c_str());
    }
    state.interfaceName = ui->GetName();
    state.backgroundMusic = textCell(row, kColumnBackgroundMusic);
    state.baseName = cc::UIFileBaseName(textCell(row, kColumnFile));
    state.baseName16x9 = cc::UIFileBaseName(textCell(row, kColumnFile16x9));
    // A later window with the same base name takes the entry over. The 16:9 name below is added
    // with emplace, which leaves an existing entry as it is.
    m_mapBaseNames[state.baseName] = state.tag;
    if (!state.baseName16x9.empty()) m_mapBaseNames.emplace(state.baseName16x9, state.tag);
    m_mapWindows[state.tag] = state;
}

bool CUIWindowManager::IsScriptName(const std::string& name) {
    if (name.empty()) return false;
    // True at the start and after each dot, where a letter or "_" must follow. "ui.Login2" passes,
    // "2Login" fails at its first character, "ui..Login" fails at the second dot, and "ui." fails
    // at the end because its last segment is empty. The check matters because accepted names are
    // joined with call text and run as script.
    bool segmentStart = true;
    for (char c : name) {
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
        } else if (segmentStart) {
            if (!isLetter(c)) return false;
            segmentStart = false;
        } else if (!isLetter(c) && !isDigit(c)) {
            return false;
        }
    }
    return !segmentStart;
}

// ---------------------------------------------------------------------------
// Showing and hiding

sUIWindowState* CUIWindowManager::FindWindow(const CUIInterface* ui) {
    // A null interface or an unregistered tag gives null, which callers use as their only check.
    // The pointer refers to a std::map element, so adding other windows does not move it.
    if (!ui) return nullptr;
    auto it = m_mapWindows.find(ui->getTag());
    return it == m_mapWindows.end() ? nullptr : &it->second;
}

bool CUIWindowManager::IsUIShow(const CUIInterface* ui) const {
    const sUIWindowState* state = ui ? GetUIWindowState(ui->getTag()) : nullptr;
    return state && state->shown;
}

void CUIWindowManager::UIShow(CUIInterface* ui) {
    sUIWindowState* state = FindWindow(ui);
    if (!state) return;
    const int tag = state->tag;
    const int group = state->group;
    // A window waiting for its delayed hide is still shown: the show keeps it on screen.
    RemoveHideDelay(tag);
    // A window that is already queued keeps its remaining time; asking again does not restart the
    // countdown.
    if (state->shown || IsOnShowDelay(tag)) return;
    if (group != -1) {
        // Pending shows of the same group are dropped, so the latest request wins.
        RemoveShowDelayByGroup(group);
        // The other windows of the group close themselves through their scripts.
        std::vector<std::string> closing;
        // The names are gathered before any script runs, so what one script shows or hides does
        // not change which windows are asked to close.
        for (const auto& [otherTag, other] : m_mapWindows) {
            if (otherTag != tag && other.shown && other.group == group) closing.push_back(other.scriptName);
        }
        for (const std::string& script : closing) DoOnHideScript(script);
    }
    // Tested after the closing scripts, since they may have queued delayed hides. If one does so
    // with a delay of 0.5, this show also gets 0.5, both fall due in the same update, and the hide
    // is carried out first.
    if (IsNeedDelayShow(tag) && m_fUIActionDelay > 0) {
        AddShowDelay(tag);
    } else {
        AddUI(ui);
    }
}

void CUIWindowManager::UIHide(CUIInterface* ui, bool delayed) {
    sUIWindowState* state = FindWindow(ui);
    if (!state) return;
    const int tag = state->tag;
    // Done before the shown test, so hiding a window that is only queued cancels its show.
    RemoveShowDelay(tag);
    if (!state->shown) return;
    // The window is already waiting to go. Another delayed request leaves the countdown alone,
    // while an immediate one ends the wait and removes the window now.
    if (IsOnHideDelay(tag)) {
        if (delayed) return;
        RemoveHideDelay(tag);
        RemoveUI(ui);
        return;
    }
    if (delayed && m_fUIActionDelay > 0) {
        AddHideDelay(tag);
        return;
    }
    RemoveUI(ui);
}

void CUIWindowManager::AllUIHide(bool hideNow) {
    if (!m_pRootLayer) return;
    // A child is passed only when the number of children stayed the same, so windows that
    // go meanwhile do not make the walk skip one.
    std::size_t index = 0;
    while (index < m_pRootLayer->getChildrenCount()) {
        const std::size_t before = m_pRootLayer->getChildrenCount();
        // A child that is not an interface becomes null here, finds no state and is passed over.
        auto* ui = dynamic_cast<CUIInterface*>(m_pRootLayer->children()[index]);
        if (sUIWindowState* state = FindWindow(ui)) {
            if (hideNow) {
                UIHide(ui, false);
            } else {
                // Copied, so the text stays unchanged whatever the script does to the window
                // table.
                const std::string script = state->scriptName;
                DoOnHideScript(script);
            }
        }
        // With three windows hidden at once, the count falls from 3 to 2, the index stays 0 and
        // the next window has moved into that place. A window that only asked for a delayed hide
        // is still a child, so the index moves on.
        if (m_pRootLayer->getChildrenCount() == before) ++index;
    }
}

void CUIWindowManager::AddUI(CUIInterface* ui) {
    sUIWindowState* state = FindWindow(ui);
    if (!state) return;
    if (!state->shown) {
        if (!m_pRootLayer) {
            eng::log("UI window %d cannot be shown: there is no root layer", state->id);
            return;
        }
        // Set before the script runs, so a UIShow of the same window from its own _OnShow returns
        // early instead of adding it twice.
        state->shown = true;
        ui->InitChildUINode();
        m_pRootLayer->addChild(ui, state->zOrder);
        if (!state->backgroundMusic.empty() && m_pServices)
            m_pServices->PlayBackgroundMusic(state->backgroundMusic, kWindowMusicFadeTime);
        const std::string script = state->scriptName;
        DoOnShowScript(script);
    }
    UpdateUIExclusive();
    // Looked up again because _OnShow may have changed the table. This part also runs for a window
    // that was already shown.
    if (const sUIWindowState* after = GetUIWindowState(ui->getTag()); after && after->freeHiddenOnShow) {
        // The window now counts as shown, unless its script has closed it again, so its own
        // resources are kept. The caches are cleared afterwards, when what the hidden windows gave
        // up can count as unused.
        FreeHidedWindowRes();
        ClearUnusedCaches();
    }
    collectScriptMemory();
}

// Takes the window off the layer without calling _OnClose. That call is the request to close, made
// by UIShow for a group and by AllUIHide; the script is expected to lead back here through UIHide.
void CUIWindowManager::RemoveUI(CUIInterface* ui) {
    sUIWindowState* state = FindWindow(ui);
    if (!state) return;
    const bool freeAll = state->freeAllOnExit;
    if (state->shown) {
        // Cleared before the level is worked out below, so the closing window no longer counts
        // towards it.
        state->shown = false;
        if (m_pRootLayer) m_pRootLayer->removeChild(ui, true);
    }
    UpdateUIExclusive();
    if (freeAll) ClearUnusedCaches();
    collectScriptMemory();
}

// ---------------------------------------------------------------------------
// Delays

bool CUIWindowManager::AddShowDelay(int tag) {
    if (m_fUIActionDelay <= 0) return false;
    // Adding a tag that is already queued restarts its countdown with the present delay.
    m_mapShowDelay[tag] = m_fUIActionDelay;
    return true;
}

bool CUIWindowManager::AddHideDelay(int tag) {
    if (m_fUIActionDelay <= 0) return false;
    m_mapHideDelay[tag] = m_fUIActionDelay;
    return true;
}

void CUIWindowManager::RemoveShowDelayByGroup(int group) {
    for (auto it = m_mapShowDelay.begin(); it != m_mapShowDelay.end();) {
        const sUIWindowState* state = GetUIWindowState(it->first);
        // erase returns the entry after the removed one, so the walk goes on without using a dead
        // iterator. Entries whose tag has no window state are kept.
        it = state && state->group == group ? m_mapShowDelay.erase(it) : std::next(it);
    }
}

void CUIWindowManager::RemoveHideDelayByGroup(int group) {
    for (auto it = m_mapHideDelay.begin(); it != m_mapHideDelay.end();) {
        const sUIWindowState* state = GetUIWindowState(it->first);
        it = state && state->group == group ? m_mapHideDelay.erase(it) : std::next(it);
    }
}

bool CUIWindowManager::IsNeedDelayShow(int tag) const {
    const sUIWindowState* state = GetUIWindowState(tag);
    if (!state || state->group == -1) return false;
    for (const auto& [hidingTag, remaining] : m_mapHideDelay) {
        const sUIWindowState* hiding = GetUIWindowState(hidingTag);
        // The tag's own pending hide does not count, or a window would wait for itself.
        if (hidingTag != tag && hiding && hiding->group == state->group) return true;
    }
    return false;
}

void CUIWindowManager::update(float dt) {
    // Hides first, so a window shown after a delayed hide of its group follows it.
    std::vector<int> hides, shows;
    // Due tags leave the map before any window changes, so scripts run by AddUI can queue or
    // cancel delays without disturbing these loops.
    for (auto it = m_mapHideDelay.begin(); it != m_mapHideDelay.end();) {
        it->second -= dt;
        // Zero already counts as due: a delay of 0.5 with frames of 0.25 runs out on the second
        // frame.
        if (it->second <= 0) {
            hides.push_back(it->first);
            it = m_mapHideDelay.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_mapShowDelay.begin(); it != m_mapShowDelay.end();) {
        it->second -= dt;
        if (it->second <= 0) {
            shows.push_back(it->first);
            it = m_mapShowDelay.erase(it);
        } else {
            ++it;
        }
    }
    for (int tag : hides) {
        // Calls RemoveUI directly, since UIHide would start a new delay or look for an entry that
        // is already gone.
        if (CUIInterface* ui = GetUIInterfaceByTag(tag)) RemoveUI(ui);
    }
    for (int tag : shows) {
        if (CUIInterface* ui = GetUIInterfaceByTag(tag)) AddUI(ui);
    }
    // Showing and hiding recompute the level themselves; what is left to notice here is a
    // change of the network state.
    if (!m_bExclusiveKnown || int(CNetworkManager::SharedManager()->GetNetworkState()) != m_exclusiveNetworkState)
        UpdateUIExclusive();
}

void CUIWindowManager::UpdateUIExclusive() {
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->touchDispatcher();
    // Returning before m_bExclusiveKnown is set makes update try again on the next frame.
    if (!dispatcher) return;
    const NetworkState network = CNetworkManager::SharedManager()->GetNetworkState();
    // Recorded before the branch below, so update does not repeat the work each frame while the
    // connection is being made.
    m_exclusiveNetworkState = int(network);
    m_bExclusiveKnown = true;
    if (network == NETWORK_CONNECTING) {
        dispatcher->setExclusiveLevel(INT_MAX);
        return;
    }
    // Starts empty rather than at 0, so negative levels compare correctly: shown windows at -5 and
    // -2 give -2, and 0 is used only when nothing is shown.
    std::optional<int> highest;
    for (const auto& [tag, state] : m_mapWindows) {
        if (state.shown && (!highest || state.exclusiveLevel > *highest)) highest = state.exclusiveLevel;
    }
    dispatcher->setExclusiveLevel(highest.value_or(0));
}

// ---------------------------------------------------------------------------
// Lookups

const sUIWindowState* CUIWindowManager::GetUIWindowState(int tag) const {
    auto it = m_mapWindows.find(tag);
    return it == m_mapWindows.end() ? nullptr : &it->second;
}

CUIInterface* CUIWindowManager::GetUIInterfaceByTag(int tag) const {
    const sUIWindowState* state = GetUIWindowState(tag);
    // The state holds only the interface's name, so the interface manager is asked each time and
    // the result can be null even for a registered tag.
    return state ? CUIInterfaceManager::sharedManager()->GetUIInterface(state->interfaceName) : nullptr;
}

std::string CUIWindowManager::GetUIInterfaceNameByBaseName(const std::string& baseName) const {
    // Either base name of a window, plain or 16:9, leads to the name of the interface that was
    // really loaded.
    auto it = m_mapBaseNames.find(baseName);
    if (it == m_mapBaseNames.end()) return baseName;
    const sUIWindowState* state = GetUIWindowState(it->second);
    return state ? state->interfaceName : baseName;
}

// ---------------------------------------------------------------------------
// Resources

void CUIWindowManager::FreeUIWindowRes(const std::string& name) {
    if (CUIInterface* ui = CUIInterfaceManager::sharedManager()->GetUIInterface(name)) ui->FreeAllUINodeRes();
}

void CUIWindowManager::FreeAllUIWindowRes() {
    for (const auto& [tag, state] : m_mapWindows) FreeUIWindowRes(state.interfaceName);
}

void CUIWindowManager::FreeHidedWindowRes() {
    for (const auto& [tag, state] : m_mapWindows) {
        if (!state.shown) FreeUIWindowRes(state.interfaceName);
    }
}

void CUIWindowManager::ClearUnusedCaches() {
    // Skeleton data goes first, then the sprite frames and textures it held.
    CSkeletonDataCache::sharedSkeletonDataCache()->ClearUnusedRes();
    eng::SpriteFrameCache::shared()->removeUnused();
    eng::TextureCache::shared()->removeUnused();
}

void CUIWindowManager::ReleaseAllUIRes() {
    // The order matters: windows are hidden before their resources are freed, and the caches come
    // last, when the items released by the earlier steps can count as unused.
    AllUIHide(true);
    FreeAllUIWindowRes();
    CUIInterfaceManager::sharedManager()->RemoveUnusedMenuChildNode();
    ClearUnusedCaches();
}

// ---------------------------------------------------------------------------
// Reloading

bool CUIWindowManager::ReloadUIWindowScript(int tag) {
    const sUIWindowState* state = GetUIWindowState(tag);
    if (!state) return false;
    // A window without a script has nothing to run again.
    if (state->scriptName.empty() || !m_pServices) return true;
    // Copied because running the file or an entry call may change the window's state.
    const std::string script = state->scriptName;
    if (!m_pServices->RunScriptFile(script.c_str())) return false;
    if (m_pServices->HasScriptFunction(script + kReloadFunction)) return runScriptCall(script, kReloadCall);
    // The handler and tag together pick out this window's registrations. They go before _Init
    // runs, so those it makes do not come on top of the old ones.
    CGameEventSystem::SharedManager()->CommandHandleUnregister(&OnUIWindowEvent, tag);
    return runScriptCall(script, kInitCall);
}

bool CUIWindowManager::ReloadUIWindow(int tag) {
    // Tested with count first, because operator[] alone would add an empty window for an unknown
    // tag.
    sUIWindowState* state = m_mapWindows.count(tag) ? &m_mapWindows[tag] : nullptr;
    CUIInterface* ui = GetUIInterfaceByTag(tag);
    if (!state || !ui) return false;
    const std::string path = eng::FileUtils::shared()->fullPathFromRelativePath(state->definitionFile);
    // Read before anything is taken down, so a failed read can return with the window still on
    // screen.
    CUIInterfaceData* data = CUIDataCache::sharedDataCache()->ReloadUIInterfaceData(path);
    if (!data) {
        eng::log("UI window %d: %s cannot be read; the window stays as it was", state->id, path.c_str());
        return false;
    }
    // The interface stays alive off the root layer while its nodes are built again.
    ui->retain();
    // Remembered here because RemoveUI clears the flag, and the last step needs to know whether to
    // show the window again.
    const bool shown = state->shown;
    if (shown) RemoveUI(ui);
    CUIInterfaceManager::sharedManager()->RebuildUIInterface(ui, data);
    // The level comes from the table row, so it is set again from the state after the rebuild.
    ui->SetExclusiveLevel(state->exclusiveLevel);
    // Runs between the rebuild and AddUI, so the script meets the new nodes before its _OnShow is
    // called. A script failure does not keep the window from being shown again.
    ReloadUIWindowScript(tag);
    if (shown) AddUI(ui);
    ui->release();
    return true;
}

// ---------------------------------------------------------------------------
// Scripts

void CUIWindowManager::DoOnShowScript(const std::string& script) { runScriptCall(script, kShowCall); }

void CUIWindowManager::DoOnHideScript(const std::string& script) { runScriptCall(script, kCloseCall); }

void CUIWindowManager::OnUIWindowEvent(const sCommand* command, int tag) {
    if (!command || !command->data) return;
    // The script name is taken from the table row rather than the window state, so it has to pass
    // IsScriptName here as well.
    const LoadTable::Row* row = CGameTableManager::SharedManager()->GetTableDataById(_TABLE_UI, tag);
    if (!row) return;
    const char* script = row->GetString(kColumnScript);
    if (!script || !IsScriptName(script)) return;
    char function[kEventTextSize];
    char argument[kEventTextSize];
    // For the script "Login" this gives Login_OnEvent, and the argument is the event's name in
    // double quotes.
    const int functionLength = std::snprintf(function, sizeof function, "%s_OnEvent", script);
    const int argumentLength = std::snprintf(argument, sizeof argument, "\"%s\"", command->data->name);
    // snprintf returns the length the full text needs, so a result of 128 or more means it was
    // cut. "_OnEvent" takes 8 characters: a script name of 119 makes 127 and fits with its
    // terminator, one of 120 does not. A cut name could call a different function, so no call is
    // made.
    if (functionLength < 0 || functionLength >= int(sizeof function) || argumentLength < 0 ||
        argumentLength >= int(sizeof argument)) {
        eng::log("UI window %d: the event call of %s for %s is too long and is not made", tag, script,
                 command->data->name);
        return;
    }
    cc::WindowServices* scripts = services();
    if (!scripts) return;
    try {
        scripts->CallScriptFunction(function, argument);
    } catch (...) {
        // An exception from native code called by the script ends only this delivery.
    }
}
