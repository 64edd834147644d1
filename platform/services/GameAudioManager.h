// The game's single entry to sound: one looping background music that cross-fades between
// tracks, and one-shot sound effects by file or by the keys of the game table "audio",
// each behind a switch the player controls. Updated every frame to advance the fade.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class AudioPlayer;
}

class CGameAudioManager : public eng::Node {
public:
    static constexpr float kDefaultFadeTime = 0.8f;
    // The fade state when no fade runs.
    static constexpr float kIdle = -1.0f;

    static CGameAudioManager* SharedManager();
    static void PurgeShared();

    // Loads the effect keys of the "audio" table (key column 1, file column 2), in file
    // order up to the first missing row; the first row of a key keeps it.
    void Init();

    // Advances the fade: (0, 1] fades the playing music out, and when it reaches 0 the
    // current music starts; (-1, 0] fades it in; -1 is idle.
    void update(float dt) override;

    // Plays the file, looping: at once when nothing plays, else after the playing music
    // has faded out over `fadeTime` seconds. With music off the file is only remembered.
    void SetBackgroundMusic(const std::string& file, float fadeTime);
    // Stops the music at once (`fadeTime` <= 0) or with a fade-out; nothing starts after.
    void StopBackgroundMusic(float fadeTime);

    // `n` is passed on to the player unchanged. Nothing plays while effects are off; an
    // unknown key plays nothing.
    void PlayEffect(const std::string& file, unsigned n);
    void PlayEffectWithKey(const std::string& key, unsigned n);
    // The sound file of a key, or null.
    const std::string* GetAudioResNameByKey(const std::string& key) const;

    void SetBackgroundMusicEnable(bool on);
    void SetEffectEnable(bool on);
    bool IsBackgroundMusicEnable() const { return m_bMusicEnabled; }
    bool IsEffectEnable() const { return m_bEffectEnabled; }

    // The application going to the background pauses music and effects; coming back
    // resumes each only while its switch is on.
    void AppEnterBackground();
    void AppEnterForeground();

    const std::string& GetCurrentMusic() const { return m_currentMusic; }
    float GetFade() const { return m_fFade; }
    float GetFadeTime() const { return m_fFadeTime; }

private:
    CGameAudioManager() = default;
    static eng::AudioPlayer* player();
    void setVolume(float volume);

    std::string m_currentMusic;
    float m_fFade = kIdle;
    float m_fFadeTime = kDefaultFadeTime;
    bool m_bMusicEnabled = true;
    bool m_bEffectEnabled = true;
    std::map<std::string, std::string> m_effectNames;
};
