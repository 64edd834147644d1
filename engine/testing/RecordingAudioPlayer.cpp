/*
 * Plays nothing, but logs each call as a line of text and keeps the state a player would have.
 * Tests can check either the order of calls or the resulting music, volume and effects. A call is
 * logged even when it changes no state, such as a pause with no music playing.
 */
#include "engine/testing/RecordingAudioPlayer.h"

#include <cstdio>

namespace eng::testing {

void RecordingAudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    calls.push_back("playBackgroundMusic " + file + (loop ? " loop" : " once"));
    music = file;
    musicLoops = loop;
    playing = true;
    paused = false;
}

void RecordingAudioPlayer::stopBackgroundMusic(bool releaseData) {
    calls.push_back(std::string("stopBackgroundMusic") + (releaseData ? " release" : ""));
    playing = false;
    paused = false;
    // Without release the file name stays in music after the stop, so playing is what tells
    // whether it runs.
    if (releaseData) music.clear();
}

void RecordingAudioPlayer::pauseBackgroundMusic() {
    calls.push_back("pauseBackgroundMusic");
    if (playing) paused = true;
}

void RecordingAudioPlayer::resumeBackgroundMusic() {
    calls.push_back("resumeBackgroundMusic");
    paused = false;
}

void RecordingAudioPlayer::setBackgroundMusicVolume(float v) {
    char line[64];
    // The log shows the value as passed and the fields hold it clamped to 0..1: 1.5 is logged as
    // 1.5 but stored as 1.
    std::snprintf(line, sizeof line, "setBackgroundMusicVolume %g", v);
    calls.push_back(line);
    volume = v < 0 ? 0 : v > 1 ? 1 : v;
    volumes.push_back(volume);
}

unsigned RecordingAudioPlayer::playEffect(const std::string& file, bool loop, unsigned n) {
    calls.push_back("playEffect " + file + (loop ? " loop " : " once ") + std::to_string(n));
    // The counter only moves forward, so stopping an effect does not free its id for the next one.
    unsigned id = nextId_++;
    effects[id] = Effect{file, loop, n, false};
    return id;
}

void RecordingAudioPlayer::stopEffect(unsigned id) {
    calls.push_back("stopEffect " + std::to_string(id));
    // Erasing an unknown or already stopped id does nothing.
    effects.erase(id);
}

void RecordingAudioPlayer::stopAllEffects() {
    calls.push_back("stopAllEffects");
    effects.clear();
}

void RecordingAudioPlayer::pauseAllEffects() {
    calls.push_back("pauseAllEffects");
    for (auto& [id, effect] : effects) effect.paused = true;
}

void RecordingAudioPlayer::resumeAllEffects() {
    calls.push_back("resumeAllEffects");
    for (auto& [id, effect] : effects) effect.paused = false;
}

void RecordingAudioPlayer::end() {
    calls.push_back("end");
    ended = true;
    // The volume and the recorded calls survive, so a test can still read them after the end.
    playing = paused = false;
    music.clear();
    effects.clear();
}

// rfind from position 0 can match only at the start of the line, so "playEffect a" finds
// "playEffect a.ogg once 1" but "a.ogg" does not.
bool RecordingAudioPlayer::called(const std::string& prefix) const {
    for (const std::string& line : calls)
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace eng::testing
