/*
 * Sets up the director, runs an empty scene, hangs the UI root layer on it and shows the logo,
 * then passes five singletons to the scheduler, whose updates drive the game from there on. The
 * steps depend on each other: the root layer needs the scene, and the logo needs the root layer.
 */
#include "app/AppDelegate.h"

#include "app/GameStateManager.h"
#include "common/GameDeviceConfig.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "platform/services/GameAudioManager.h"
#include "ui/UIWindowManager.h"

int CAppDelegate::s_nUpdatePriority = CAppDelegate::kFirstUpdatePriority;

void CAppDelegate::PushScheduler(eng::Object* object) {
    // After a reset, the launch gives the network manager -1024, the state manager -1023 and so on
    // up to -1020 for the audio manager.
    eng::Director::shared()->scheduler()->scheduleUpdate(object, s_nUpdatePriority, false);
    ++s_nUpdatePriority;
}

bool CAppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::shared();
    director->setOpenGLView(eng::GLView::shared());
    director->setDisplayStats(CGameDeviceConfig::IsDisplayFPS());
    director->setAnimationInterval(1.0 / CGameDeviceConfig::GetFPS());
    director->enableRetinaDisplay(CGameDeviceConfig::EnableRetinaDisplay());

    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    CUIWindowManager::SharedManager()->CreateUIRootLayer(scene);

    // Made before the state manager is scheduled, so its first update finds the logo flag set and
    // puts off the heavy initialisation.
    CGameStateManager::SharedManager()->CreateGameLogo();

    PushScheduler(CNetworkManager::SharedManager());
    PushScheduler(CGameStateManager::SharedManager());
    PushScheduler(CUIWindowManager::SharedManager());
    PushScheduler(CGameEventSystem::SharedManager());
    PushScheduler(CGameAudioManager::SharedManager());
    return true;
}

void CAppDelegate::applicationDidEnterBackground() {
    eng::Director::shared()->stopAnimation();
    CGameAudioManager::SharedManager()->AppEnterBackground();
    CGameStateManager::SharedManager()->AppEnterBackground();
}

void CAppDelegate::applicationWillEnterForeground() {
    CGameAudioManager::SharedManager()->AppEnterForeground();
    eng::Director::shared()->startAnimation();
    // Comes last because the run state may switch to Login here.
    CGameStateManager::SharedManager()->AppEnterForeground();
}
