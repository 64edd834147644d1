// The game-state manager: owns the four game states, switches between them, and drives
// the one-time initialisation of every subsystem over the first frames, with the start-up
// logo and the channel logo on screen meanwhile.
#pragma once

#include "app/GameStateBase.h"
#include "engine/scene/Node.h"

class CGameStateManager : public eng::Node {
public:
    // The process-wide manager is SharedManager(); a manager made directly starts without
    // states (Init registers them).
    CGameStateManager() = default;

    static CGameStateManager* SharedManager();
    static void purgeShared();

    // Creates and registers the Download, Login, Run and Combat states.
    void Init();
    // Stores the state in its type's slot; false (not stored) for a type outside 0..3 or
    // a slot already taken.
    bool RegisterGameState(CGameStateBase* state);
    CGameStateBase* GetGameState(int type) const;
    CGameStateBase* GetCurrGameState() const;
    int GetCurrGameStateType() const { return m_nCurrState; }

    void ChangeGameState(int type);
    void update(float dt) override;

    void InitGameConfig();
    void InitGameRes();
    void ReleaseGameRes();

    void CreateGameLogo();
    void CreateChannelLogo();
    bool HaveChannelLogo() const;
    void RemoveGameLogo();
    void RemoveChannelLogo();

    void AppEnterForeground();
    void AppEnterBackground();

    static constexpr int kGameLogoTag = 199999;
    static constexpr int kChannelLogoTag = 199998;
    static constexpr float kChannelLogoSeconds = 1.0f;

    static bool m_bGameInited;
    static bool m_bLogoShowFlag;
    static bool m_bChannelShowFlag;
    static float m_fChannelShowTime;

private:
    ~CGameStateManager() override;

    int m_nCurrState = -1;
    int m_nRequestState = -1;
    CGameStateBase* m_states[kGameStateCount] = {};
    bool m_bConfigInited = false;
};

// The channel logo picture of a distribution channel, or null when it has none.
const char* ChannelLogoFile(int platformType);
