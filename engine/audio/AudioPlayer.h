// The audio seam: one background music and any number of sound effects. A new music
// replaces the current one; "playing" holds from play until stop, paused or not; the music
// volume (0..1) persists across tracks. NullAudioPlayer keeps that state and makes no sound.
#pragma once

#include <string>

namespace eng {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;

    // Returns the effect's id (0 when it cannot play). `n` is passed through unchanged.
    virtual unsigned playEffect(const std::string& file, bool loop, unsigned n) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // Stops everything and frees what the player holds (the application's end).
    virtual void end() = 0;
};

class NullAudioPlayer : public AudioPlayer {
public:
    void playBackgroundMusic(const std::string&, bool) override { playing_ = true; }
    void stopBackgroundMusic(bool) override { playing_ = false; }
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return playing_; }
    void setBackgroundMusicVolume(float volume) override { volume_ = volume; }
    float backgroundMusicVolume() const override { return volume_; }
    unsigned playEffect(const std::string&, bool, unsigned) override { return ++lastId_; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void end() override { playing_ = false; }

private:
    bool playing_ = false;
    float volume_ = 1;
    unsigned lastId_ = 0;
};

}  // namespace eng
