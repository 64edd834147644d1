// The window manager: owns the UI root layer, placed and scaled over the real window by
// the device configuration, and the game's windows shown on it. Updated every frame.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class CUIWindowManager : public eng::Node {
public:
    static CUIWindowManager* SharedManager();
    static void purgeShared();

    // Start-up: the root layer in the running scene, then the windows and their scripts.
    void Init();
    // Creates the root layer once, adds it to the scene (the running one when null) and
    // places it.
    void CreateUIRootLayer(eng::Scene* scene);
    // Scales and places the root layer by the device configuration's UI window rectangle.
    void UpdateUIRootLayer();
    eng::Layer* GetUIRootLayer() const { return m_pRootLayer; }

    // On leaving a playing state: hides every window and frees window resources.
    void ReleaseAllUIRes();

    void update(float dt) override;

private:
    CUIWindowManager() = default;
    ~CUIWindowManager() override;

    eng::Layer* m_pRootLayer = nullptr;
};
