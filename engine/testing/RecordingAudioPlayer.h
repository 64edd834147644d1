// An audio player for tests: a log of every call ("playBackgroundMusic a.mp3 loop", …) and a
// state model: the music file, playing and paused flags, the volume and its history, and
// the effects that play, by id (ids count from 1).
#pragma once

#include "engine/audio/AudioPlayer.h"

#include <map>
#include <string>
#include <vector>

namespace eng::testing {

class RecordingAudioPlayer : public AudioPlayer {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        unsigned n = 0;
        bool paused = false;
    };

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return volume; }
    unsigned playEffect(const std::string& file, bool loop, unsigned n) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void end() override;

    // Whether some call line starts with the text.
    bool called(const std::string& prefix) const;

    std::vector<std::string> calls;
    std::string music;
    bool musicLoops = false;
    bool playing = false;
    bool paused = false;
    float volume = 1;
    std::vector<float> volumes;  // every volume set, in order (one per frame of a fade)
    std::map<unsigned, Effect> effects;  // the effects that play (or are paused)
    bool ended = false;

private:
    unsigned nextId_ = 1;
};

}  // namespace eng::testing
