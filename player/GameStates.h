// What the answer handlers ask of the game states: which state the game is in, a switch to
// another, and the run state's stamina countdown. The game-state manager (app) installs its
// own when the program starts; with none installed the handlers leave the states alone.
#pragma once

// The four kinds of game state; the game is in at most one at a time.
enum GameStateType : int {
    GameState_Download = 0,
    GameState_Login = 1,
    GameState_Run = 2,
    GameState_Combat = 3,
};

constexpr int kGameStateCount = 4;

namespace cc {

class GameStates {
public:
    virtual ~GameStates() = default;
    // The current state's type (-1 before the first switch).
    virtual int CurrentState() = 0;
    virtual void ChangeState(int type) = 0;
    // The seconds until the run state's next stamina point.
    virtual void SetStaminaSurplusTime(float seconds) = 0;
};

// Stays owned by the caller; null removes it.
void SetGameStates(GameStates* states);
GameStates* GetGameStates();

}  // namespace cc
