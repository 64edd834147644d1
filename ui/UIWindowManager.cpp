#include "ui/UIWindowManager.h"

#include "app/GameDeviceConfig.h"
#include "engine/core/Director.h"
#include "script/GameScriptRegister.h"

namespace {
CUIWindowManager* g_windowManager = nullptr;
}

CUIWindowManager* CUIWindowManager::SharedManager() {
    if (!g_windowManager) g_windowManager = new CUIWindowManager();
    return g_windowManager;
}

void CUIWindowManager::purgeShared() {
    if (!g_windowManager) return;
    CUIWindowManager* manager = g_windowManager;
    g_windowManager = nullptr;
    manager->release();
}

CUIWindowManager::~CUIWindowManager() {
    if (m_pRootLayer) m_pRootLayer->release();
}

void CUIWindowManager::Init() {
    CreateUIRootLayer(nullptr);
    // The game's script tables, after the UI definitions and before any window script.
    GameScriptRegister::ScriptRegister();
}

void CUIWindowManager::CreateUIRootLayer(eng::Scene* scene) {
    if (m_pRootLayer) return;
    if (!scene) scene = eng::Director::shared()->runningScene();
    if (!scene) return;
    m_pRootLayer = eng::Layer::create();
    if (!m_pRootLayer) return;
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

void CUIWindowManager::ReleaseAllUIRes() {}

void CUIWindowManager::update(float) {}
