/*
 * Runs the state machine and the staged start-up from one per-frame update. Each update times the
 * channel logo, does the one-time resource configuration and subsystem initialisation if still
 * due, and then updates the current state. GED_APPLICATION_INITED marks the end of start-up,
 * pushed at once or when the channel logo is taken down. Two local adapters let the answer
 * handlers and the Download state work through interfaces instead of the singletons themselves.
 */
#include "app/GameStateManager.h"

#include "app/GameStateCombat.h"
#include "app/GameStateDownload.h"
#include "app/GameStateLogin.h"
#include "app/GameStateRun.h"
#include "app/GameWindowServices.h"
#include "common/BuildConstants.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "platform/BasePlatform.h"
#include "platform/services/GameAudioManager.h"
#include "player/PlayerData.h"
#include "res/GameTableManager.h"
#include "res/ResDownloader.h"
#include "res/ResPathManager.h"
#include "res/ResourceServer.h"
#include "res/keys/KeyMaterial.h"
#include "script/ScriptSystem.h"
#include "ui/UIWindowManager.h"

// These flags are static and outlive the manager, so purgeShared leaves them as they are and
// cardcore_reset puts them back. m_bConfigInited is a member and starts false with every new
// manager.
bool CGameStateManager::m_bGameInited = false;
bool CGameStateManager::m_bLogoShowFlag = false;
bool CGameStateManager::m_bChannelShowFlag = false;
float CGameStateManager::m_fChannelShowTime = 0.0f;

namespace {

CGameStateManager* g_stateManager = nullptr;

struct ChannelLogo {
    int platformType;
    const char* file;
};

// A platform type not listed here has no channel logo, and its start-up ends without the extra
// wait.
constexpr ChannelLogo kChannelLogos[] = {
    {200100300, "qihoo360logo.jpg"},
    {200102600, "ppslogo.jpg"},
    {200100600, "storelogo.jpg"},
};

// Raised when each state is entered, indexed by state type.
constexpr int kStateEnterEvents[kGameStateCount] = {
    GED_GAME_STATE_DOWNLOAD, GED_GAME_STATE_LOGIN, GED_GAME_STATE_RUN, GED_GAME_STATE_COMBAT};

constexpr const char* kLoadingText = "服务器资源加载中请耐心等待，大概需要30秒";

// Places a logo picture over the whole interface root, as the game and channel logos are.
eng::Sprite* createLogoSprite(const char* file) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(0.0f, 0.0f);
    sprite->setAnchorPoint(eng::Vec2{0.0f, 0.0f});
    sprite->setScale(eng::Director::shared()->contentScaleFactor());
    return sprite;
}

// The cast makes a negative type a very large number, so one comparison checks both ends: -1, the
// value for no state, becomes 4294967295 and is refused.
bool isStateType(int type) { return static_cast<unsigned>(type) < kGameStateCount; }

}  // namespace

const char* ChannelLogoFile(int platformType) {
    for (const ChannelLogo& logo : kChannelLogos) {
        if (logo.platformType == platformType) return logo.file;
    }
    return nullptr;
}

namespace {

// The answer handlers' view of the game states, installed when the program starts.
class ManagerGameStates final : public cc::GameStates {
public:
    int CurrentState() override { return CGameStateManager::SharedManager()->GetCurrGameStateType(); }
    void ChangeState(int type) override { CGameStateManager::SharedManager()->ChangeGameState(type); }
    void SetStaminaSurplusTime(float seconds) override {
        // The cast relies on the Run slot holding a CGameStateRun, which is what Init registers
        // there.
        auto* run = static_cast<CGameStateRun*>(CGameStateManager::SharedManager()->GetGameState(GameState_Run));
        if (run) run->setSurplusTime(seconds);
    }
};

ManagerGameStates g_managerGameStates;
// The flag exists only for its initialiser, which installs the adapter during static
// initialisation. The adapter must be defined above it, and it does not touch the manager until it
// is called.
const bool g_gameStatesInstalled = (cc::SetGameStates(&g_managerGameStates), true);

// The Download state's view of the process-wide resource downloader.
class SharedResDownloader final : public cc::ResDownloaderInterface {
public:
    // The downloader is looked up on each call and no pointer is kept, so the adapter stays usable
    // after CResDownloader::purge.
    void Start() override { CResDownloader::shared()->Start(); }
    void Stop() override { CResDownloader::shared()->Stop(); }
    int GetState() override { return CResDownloader::shared()->GetState(); }
    int GetDownloadResFinishNum() override { return CResDownloader::shared()->GetDownloadResFinishNum(); }
    int GetDownloadResTotalNum() override { return CResDownloader::shared()->GetDownloadResTotalNum(); }
    bool IsDownloadFailed() override { return CResDownloader::shared()->IsDownloadFailed(); }
};

SharedResDownloader g_sharedResDownloader;

}  // namespace

CGameStateManager* CGameStateManager::SharedManager() {
    if (!g_stateManager) {
        // The pointer is stored before Init runs, so a SharedManager() call made during Init gets
        // this same object and does not start a second one.
        g_stateManager = new CGameStateManager();
        g_stateManager->Init();
    }
    return g_stateManager;
}

void CGameStateManager::purgeShared() {
    if (!g_stateManager) return;
    CGameStateManager* manager = g_stateManager;
    // Cleared before the release, so SharedManager() cannot hand out a manager that is being
    // destroyed.
    g_stateManager = nullptr;
    manager->release();
}

// Deletes the registered states without calling OnShutdown, even on the current one.
CGameStateManager::~CGameStateManager() {
    for (CGameStateBase*& state : m_states) {
        delete state;
        state = nullptr;
    }
}

void CGameStateManager::Init() {
    auto* download = new CGameStateDownload();
    download->SetDownloader(&g_sharedResDownloader);
    CGameStateBase* states[] = {download, new CGameStateLogin(), new CGameStateRun(), new CGameStateCombat()};
    for (CGameStateBase* state : states) {
        // A registered state belongs to the manager, a refused one is still ours to delete. On a
        // second Init all slots are taken, so all four new states are deleted here.
        if (!RegisterGameState(state)) delete state;
    }
}

bool CGameStateManager::RegisterGameState(CGameStateBase* state) {
    if (!state) return false;
    int type = state->GetType();
    if (!isStateType(type) || m_states[type]) return false;
    m_states[type] = state;
    return true;
}

CGameStateBase* CGameStateManager::GetGameState(int type) const {
    // Gives null for -1 as well, which is why GetCurrGameState is null until the first state
    // change.
    return isStateType(type) ? m_states[type] : nullptr;
}

CGameStateBase* CGameStateManager::GetCurrGameState() const { return GetGameState(m_nCurrState); }

// Shuts the old state down and frees its UI before the new state is entered, so nothing the new
// state creates is released with the old windows. The current type changes only after OnActive
// returns; until then GetCurrGameStateType still gives the old one. Asking for the current state
// again does nothing, and a type outside 0..3 leaves no state current and pushes no event.
void CGameStateManager::ChangeGameState(int type) {
    if (CGameStateBase* current = GetCurrGameState()) {
        if (current->GetType() == type) return;
        current->OnShutdown();
        CUIWindowManager::SharedManager()->ReleaseAllUIRes();
        // The time scale is shared by the whole game, so a speed set during the old state must not
        // carry over.
        eng::Director::shared()->scheduler()->setTimeScale(1.0f);
    }
    if (CGameStateBase* next = GetGameState(type)) next->OnActive();
    m_nCurrState = type;
    // Kept equal to the current type, or the next update would see a difference and switch to the
    // older request.
    m_nRequestState = type;
    if (isStateType(type)) {
        CGameEventSystem::SharedManager()->PushCommand(kStateEnterEvents[type], "Enter");
    }
}

void CGameStateManager::update(float dt) {
    if (m_bChannelShowFlag) {
        m_fChannelShowTime += dt;
        // The comparison is strict: with frames of 0.25 s the sum is exactly 1.0 after four
        // updates, and the logo goes on the fifth.
        if (m_fChannelShowTime > kChannelLogoSeconds) {
            m_bChannelShowFlag = false;
            m_fChannelShowTime = 0.0f;
            RemoveChannelLogo();
        }
    }
    // Goes first, so that SetResMode has been called before InitGameRes runs the path manager's
    // Init.
    InitGameConfig();
    InitGameRes();
    if (m_nRequestState != m_nCurrState) ChangeGameState(m_nRequestState);
    if (CGameStateBase* current = GetCurrGameState()) current->Update(dt);
}

void CGameStateManager::InitGameConfig() {
    if (m_bConfigInited) return;
    m_bConfigInited = true;
    const cc::StartupSettings& settings = cc::startupSettings();
    // Package mode wins over a path configuration file. With neither, the resource mode is left
    // alone, but the downloader below is still set up.
    if (settings.packageMode) {
        CCResPathManager::sharedManager()->SetResMode(true, "", cc::kPackageName, cc::packageKeyIndex());
    } else if (!settings.pathConfigFile.empty()) {
        CCResPathManager::sharedManager()->SetResMode(false, settings.pathConfigFile.c_str(), cc::kPackageName,
                                                      cc::packageKeyIndex());
    }
    const cc::ResourceServer server = cc::configuredResourceServer();
    CResDownloader* downloader = CResDownloader::shared();
    downloader->SetCaFile(server.caFile);
    downloader->Init(server.address.c_str());
}

void CGameStateManager::InitGameRes() {
    // With a logo, the first update only clears this flag and the second one initialises. If
    // CreateGameLogo could not make the picture, the flag is still false and the first update
    // initialises.
    if (m_bLogoShowFlag) {
        // The logo gets one whole frame on screen before the heavy initialisation.
        m_bLogoShowFlag = false;
        return;
    }
    if (m_bGameInited) return;
    // Set before the work, so a nested call during the initialisation returns at once.
    m_bGameInited = true;
    // Order: resource paths, game tables, network, events, scripts, windows, audio,
    // player data. Directory mode without a path configuration has no registry to fill.
    const cc::StartupSettings& settings = cc::startupSettings();
    if (settings.packageMode || !settings.pathConfigFile.empty()) CCResPathManager::sharedManager()->Init();
    CGameTableManager::SharedManager()->Init();
    CNetworkManager::SharedManager()->Init();
    CGameEventSystem::SharedManager()->Init();
    CScriptSystem::SharedManager()->Init();
    // The window services run scripts through CScriptSystem, so the script system has to be
    // initialised before this.
    CUIWindowManager::SharedManager()->Init(cc::GameWindowServices());
    CGameAudioManager::SharedManager()->Init();
    CPlayerData::SharedData()->Init();

    bool channelLogo = HaveChannelLogo();
    // The game logo stays until here, so it covers the screen through all the initialisation
    // above.
    RemoveGameLogo();
    if (channelLogo) {
        CreateChannelLogo();
    } else {
        CGameEventSystem::SharedManager()->PushCommand(GED_APPLICATION_INITED);
    }
}

// Clears the flag only, which makes a later update run the whole InitGameRes sequence again.
void CGameStateManager::ReleaseGameRes() { m_bGameInited = false; }

void CGameStateManager::CreateGameLogo() {
    eng::Layer* root = CUIWindowManager::SharedManager()->GetUIRootLayer();
    if (!root) return;
    eng::Sprite* logo = createLogoSprite("logo.jpg");
    if (!logo) return;
    eng::Label* label = eng::Label::create(kLoadingText, "Arial", 28);
    if (label) {
        // Centres the label across the picture. The anchor of -0.5 shifts it by half its own
        // height, so a label 40 high spans 20 to 60. As a child of the logo it is removed together
        // with it.
        label->setPosition(logo->getContentSize().width * 0.5f, 0.0f);
        label->setAnchorPoint(eng::Vec2{0.5f, -0.5f});
        logo->addChild(label, 1);
    }
    root->addChild(logo, 0, kGameLogoTag);
    // Set only once the logo is really in the scene; the early returns above leave no frame to
    // wait for.
    m_bLogoShowFlag = true;
}

bool CGameStateManager::HaveChannelLogo() const {
    return ChannelLogoFile(BasePlatform::sharedPlatform()->getPlatFormType()) != nullptr;
}

void CGameStateManager::CreateChannelLogo() {
    eng::Layer* root = CUIWindowManager::SharedManager()->GetUIRootLayer();
    const char* file = ChannelLogoFile(BasePlatform::sharedPlatform()->getPlatFormType());
    if (!root || !file) return;
    eng::Sprite* logo = createLogoSprite(file);
    if (!logo) return;
    root->addChild(logo, 0, kChannelLogoTag);
    // Starts the count in update. The sum begins at zero, as update clears it whenever the logo's
    // time is up.
    m_bChannelShowFlag = true;
}

void CGameStateManager::RemoveGameLogo() {
    if (eng::Layer* root = CUIWindowManager::SharedManager()->GetUIRootLayer()) {
        root->removeChildByTag(kGameLogoTag, true);
    }
}

void CGameStateManager::RemoveChannelLogo() {
    if (eng::Layer* root = CUIWindowManager::SharedManager()->GetUIRootLayer()) {
        root->removeChildByTag(kChannelLogoTag, true);
    }
    // Pushed even without a root layer, because start-up with a channel logo ends here.
    CGameEventSystem::SharedManager()->PushCommand(GED_APPLICATION_INITED);
}

void CGameStateManager::AppEnterForeground() {
    if (CGameStateBase* current = GetCurrGameState()) current->AppEnterForeground();
}

void CGameStateManager::AppEnterBackground() {
    // The application object tells only the audio and state managers about the background, so the
    // network manager is told from here.
    CNetworkManager::SharedManager()->AppEnterBackground();
    // The current state hears of it too: the run state notes the time, so that its
    // one-day rule on return measures the time spent in the background.
    if (CGameStateBase* current = GetCurrGameState()) current->AppEnterBackground();
}
