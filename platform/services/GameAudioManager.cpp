/*
 * Plays one looping music track and one-shot effects through the engine's audio player, and
 * changes tracks with a single counter, m_fFade. SetBackgroundMusic() and StopBackgroundMusic()
 * record the wanted track, or none, and set the counter to 1 when playing music has to fade.
 * update() then counts it down to -1, and at 0 stops the old track and starts the recorded one.
 * Effect keys resolve to files only after Init() has read the table.
 */
#include "platform/services/GameAudioManager.h"

#include <cmath>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Services.h"
#include "res/GameTableManager.h"

namespace {

CGameAudioManager* g_audioManager = nullptr;

constexpr int kKeyColumn = 1;
constexpr int kFileColumn = 2;

}  // namespace

CGameAudioManager* CGameAudioManager::SharedManager() {
    if (!g_audioManager) g_audioManager = new CGameAudioManager();
    return g_audioManager;
}

void CGameAudioManager::PurgeShared() {
    if (!g_audioManager) return;
    CGameAudioManager* manager = g_audioManager;
    // Cleared before release(), so a SharedManager() call made meanwhile cannot return the old
    // manager. A manager created later has no effect keys until Init() runs on it.
    g_audioManager = nullptr;
    manager->release();
}

eng::AudioPlayer* CGameAudioManager::player() { return eng::services().audio; }

void CGameAudioManager::Init() {
    CGameTableManager* tables = CGameTableManager::SharedManager();
    for (int line = 0;; ++line) {
        const LoadTable::Row* row = tables->GetTableDataByIndex(_TABLE_AUDIO, line);
        if (!row) break;
        const char* key = row->GetString(kKeyColumn);
        const char* file = row->GetString(kFileColumn);
        if (key && file) m_effectNames.emplace(key, file);
    }
}

void CGameAudioManager::setVolume(float volume) {
    // |fade| passes 1 on the last step of a fade-in; the player takes 0..1.
    player()->setBackgroundMusicVolume(volume > 1.0f ? 1.0f : volume);
}

void CGameAudioManager::update(float dt) {
    if (m_fFade <= kIdle) return;
    // Without a positive fade time a fade runs its whole way in one frame.
    const float step = m_fFadeTime > 0.0f ? dt / m_fFadeTime : 2.0f;
    // With a fade time of 0.8 and frames of 0.4 the step is 0.5: the counter goes 1, 0.5, 0, -0.5,
    // -1 and the volume 0.5, 0, 0.5, 1. A full change of tracks therefore takes twice the fade
    // time.
    if (m_fFade > 0.0f) {
        m_fFade -= step;
        setVolume(std::fabs(m_fFade));
        if (m_fFade <= 0.0f) {
            player()->stopBackgroundMusic(true);
            // Music switched off during the fade-out stays off.
            if (!m_currentMusic.empty() && m_bMusicEnabled) player()->playBackgroundMusic(m_currentMusic, true);
        }
        // A step of 2 goes from 1 to -1 in this one call: the tracks are swapped, the volume is
        // already full and the fade ends here.
        if (m_fFade <= kIdle) m_fFade = kIdle;
        return;
    }
    m_fFade -= step;
    setVolume(std::fabs(m_fFade));
    if (m_fFade <= kIdle) m_fFade = kIdle;
}

void CGameAudioManager::SetBackgroundMusic(const std::string& file, float fadeTime) {
    if (file.empty() || file == m_currentMusic) return;
    m_currentMusic = file;
    m_fFadeTime = fadeTime;
    if (!m_bMusicEnabled) return;
    if (!player()->isBackgroundMusicPlaying()) {
        player()->playBackgroundMusic(file, true);
        return;
    }
    // The new file is not started here. update() reads m_currentMusic when the fade-out ends, so
    // another call before then replaces the track that will start.
    m_fFade = 1.0f;
}

void CGameAudioManager::StopBackgroundMusic(float fadeTime) {
    if (player()->isBackgroundMusicPlaying()) {
        if (fadeTime <= 0.0f) {
            player()->stopBackgroundMusic(true);
        } else {
            m_fFade = 1.0f;
            m_fFadeTime = fadeTime;
        }
    }
    // With no name left, update() starts nothing at 0 but still counts on to -1, which brings the
    // volume back to full for the next track.
    m_currentMusic.clear();
}

void CGameAudioManager::SetBackgroundMusicEnable(bool on) {
    if (on == m_bMusicEnabled && on == player()->isBackgroundMusicPlaying()) return;
    m_bMusicEnabled = on;
    if (on) {
        // SetBackgroundMusic() ignores a file that is already current, so the name is taken out
        // first and handed back in. An empty name plays nothing.
        const std::string music = m_currentMusic;
        m_currentMusic.clear();
        SetBackgroundMusic(music, m_fFadeTime);
    } else {
        // m_currentMusic is kept, so switching music on again can restart the same track.
        player()->stopBackgroundMusic(true);
    }
}

void CGameAudioManager::SetEffectEnable(bool on) {
    m_bEffectEnabled = on;
    if (!on) player()->stopAllEffects();
}

void CGameAudioManager::PlayEffect(const std::string& file, unsigned n) {
    if (!m_bEffectEnabled) return;
    player()->playEffect(file, false, n);
}

void CGameAudioManager::PlayEffectWithKey(const std::string& key, unsigned n) {
    if (!m_bEffectEnabled) return;
    if (const std::string* file = GetAudioResNameByKey(key)) PlayEffect(*file, n);
}

const std::string* CGameAudioManager::GetAudioResNameByKey(const std::string& key) const {
    auto found = m_effectNames.find(key);
    return found == m_effectNames.end() ? nullptr : &found->second;
}

void CGameAudioManager::AppEnterBackground() {
    player()->pauseBackgroundMusic();
    player()->pauseAllEffects();
}

void CGameAudioManager::AppEnterForeground() {
    if (m_bMusicEnabled) player()->resumeBackgroundMusic();
    if (m_bEffectEnabled) player()->resumeAllEffects();
}
