/*
 * Starts the game, revives it after a lost GL context, and takes it down again. Whether the
 * director already has a view decides between a first start and a reload. Shutdown stops the
 * scheduled updates, then resets the singletons, then deletes the application object; the reset
 * can also be used alone and puts the static start-up values back too.
 */
#include "app/NativeInit.h"

#include "app/AppDelegate.h"
#include "app/GameStateManager.h"
#include "combat/CombatDispatcher.h"
#include "common/Method.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "engine/res/TextureCache.h"
#include "engine/ui/NotificationCenter.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "platform/BasePlatform.h"
#include "platform/VXAccountManager.h"
#include "platform/VXCCAPI.h"
#include "platform/services/GameAudioManager.h"
#include "platform/services/VXAnnouncement.h"
#include "platform/services/VXBulletin.h"
#include "platform/services/VXHelp.h"
#include "platform/services/VXOfficialTips.h"
#include "platform/services/VXStatisticState.h"
#include "platform/services/WordFilterManager.h"
#include "player/PlayerData.h"
#include "player/UserData.h"
#include "player/UserDocument.h"
#include "res/GameTableManager.h"
#include "res/ResDownloader.h"
#include "res/ResPathManager.h"
#include "res/TextureSetManager.h"
#include "res/ThreadPool.h"
#include "script/ScriptSystem.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "ui/MultiStringParser.h"
#include "ui/UIDataCache.h"
#include "ui/UIDataSerializer.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWindowManager.h"

namespace {
// Lives for the rest of the process, like the other long-lived objects.
CAppDelegate* g_application = nullptr;
}

CAppDelegate* cardcore_application() { return g_application; }

extern "C" void cardcore_native_init(int width, int height) {
    eng::Director* director = eng::Director::shared();
    // The launch gives the director its view, so a missing view means the game has not been
    // started. Once there is one, the width and height passed in are not used.
    if (director->openGLView()) {
        // The process survived and only the GL context was recreated.
        eng::Renderer* renderer = eng::services().renderer;
        // GL objects die with their context, so primitives, shaders and textures are all made
        // again and the cached state is dropped. The event is posted after that, so its listeners
        // find the resources reloaded.
        renderer->reinitPrimitives();
        renderer->invalidateStateCache();
        renderer->reloadDefaultShaders();
        eng::TextureCache::shared()->reloadAll();
        eng::NotificationCenter::shared()->post("event_come_to_foreground", nullptr);
        director->setGLDefaultValues();
        return;
    }
    // Comes before the run, so the view has its size when the launch passes it to the director.
    eng::GLView::shared()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    g_application = new CAppDelegate();
    g_application->run();
}

void cardcore_shutdown() {
    if (g_application) {
        // The launch scheduled these; the scheduler's counts must go with them.
        eng::Scheduler* scheduler = eng::Director::shared()->scheduler();
        // The same five objects that applicationDidFinishLaunching schedules; keep the two lists
        // in step. One that was already purged is made again here and released by the reset below.
        eng::Object* scheduled[] = {CNetworkManager::SharedManager(), CGameStateManager::SharedManager(),
                                    CUIWindowManager::SharedManager(), CGameEventSystem::SharedManager(),
                                    CGameAudioManager::SharedManager()};
        for (eng::Object* object : scheduled) scheduler->unscheduleUpdate(object);
    }
    cardcore_reset();
    delete g_application;
    g_application = nullptr;
}

// Does not unschedule any updates; cardcore_shutdown does that before calling it.
void cardcore_reset() {
    CCombatDispatcher::purgeShared();
    CPlayerData::PurgeShared();
    CUserData::purgeShared();
    CUserDocument::Purge();
    CGameStateManager::purgeShared();
    CUIWindowManager::purgeShared();
    CUIInterfaceManager::purgeManager();
    CUIDataCache::purgeDataCache();
    CUIDataSerializerImpl::purgeDataSerializerImpl();
    CCMultiStringParser::purgeSharedParserCache();
    CSkeletonDataCache::purgeSharedCache();
    CSkeletonDataSerializerImpl::purgeSharedImpl();
    CGameAudioManager::PurgeShared();
    CWordFilterManager::purgeShared();
    CScriptSystem::purgeShared();
    CGameEventSystem::purgeShared();
    CNetworkManager::purgeShared();
    CGameTableManager::purgeShared();
    CGameTableDataPool::purgeShared();
    CCTextrueSetManager::purgeManager();
    CCResPathManager::purgeManager();
    // The pool first: a request it still runs completes into nothing.
    CThreadPool::purge();
    CResDownloader::purge();
    VXAccountManager::purge();
    VXCCAPI::purgeShared();
    VXStatisticState::purgeShared();
    CVXOfficialTips::purgeOfficialTips();
    CVXBulletin::purgeBulletin();
    CVXAnnouncement::purgeAnnouncement();
    VXHelp::purgeShared();
    BasePlatform::purgeShared();
    CMethod::purgeImpl();
    // A new manager would skip InitGameRes if this stayed true.
    CGameStateManager::m_bGameInited = false;
    CGameStateManager::m_bLogoShowFlag = false;
    CGameStateManager::m_bChannelShowFlag = false;
    CGameStateManager::m_fChannelShowTime = 0.0f;
    // The next launch then hands out the same priorities, starting from -1024.
    CAppDelegate::resetUpdatePriority();
}
