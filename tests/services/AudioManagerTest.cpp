// The audio manager on the virtual clock: cross-fades frame by frame (binary-exact dt and
// fade times, read from the recording player's volume history), stopping, the two
// switches, effects by file and by the keys of the "audio" table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NativeInit.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/EngineFixture.h"
#include "platform/services/GameAudioManager.h"
#include "res/GameTableManager.h"

namespace {

using Calls = std::vector<std::string>;
using Volumes = std::vector<float>;

// Puts the shared audio manager on the engine's scheduler and checks what it tells the recording
// player. A test makes requests to the manager, steps frames of a chosen length, then compares the
// player's calls and volumes with the expected lists. The two lists have separate read positions,
// so each volume change can be checked once as a number and once as a call in order with the stops
// and starts. Requests that fade show nothing until a frame is stepped, while immediate stops and
// first starts are visible at once.
class AudioManagerTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The manager's fades advance only through this per-frame update; false registers it
        // unpaused.
        eng::Director::shared()->scheduler()->scheduleUpdate(manager(), -1020, false);
        // The first frame after the director starts has no time.
        frames.step(0.125);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the manager leaves the scheduler before the
        // program's state is reset and the engine fixture goes down.
        eng::Director::shared()->scheduler()->unscheduleUpdate(manager());
        cardcore_reset();
        EngineFixture::TearDown();
    }

    CGameAudioManager* manager() { return CGameAudioManager::SharedManager(); }

    // What the player was told since the last call.
    Calls newCalls() {
        // The recorded list is only read, never cleared, so audio.called() can still search the
        // whole test's history. Reading moves the position to the end, and a second read without
        // new calls gives an empty list.
        Calls calls(audio.calls.begin() + static_cast<long>(seenCalls), audio.calls.end());
        seenCalls = audio.calls.size();
        return calls;
    }
    Volumes newVolumes() {
        Volumes volumes(audio.volumes.begin() + static_cast<long>(seenVolumes), audio.volumes.end());
        seenVolumes = audio.volumes.size();
        return volumes;
    }

    // Plays a.mp3 with nothing playing before, and forgets those calls.
    void playFirstTrack() {
        // With nothing playing, the track starts inside this call, so no frame is needed and the
        // fade time has no effect.
        manager()->SetBackgroundMusic("a.mp3", 0.5f);
        // Calls left unread by the test would appear here and fail the comparison, so drain them
        // with newCalls() first. Volumes are not drained.
        ASSERT_EQ(newCalls(), Calls{"playBackgroundMusic a.mp3 loop"});
    }

    size_t seenCalls = 0;
    size_t seenVolumes = 0;
};

TEST_F(AudioManagerTest, ANewTrackCrossFadesOverTwoFadeTimes) {
    playFirstTrack();
    EXPECT_TRUE(audio.volumes.empty()) << "the first track starts at the volume there is";

    manager()->SetBackgroundMusic("b.mp3", 0.5f);
    EXPECT_TRUE(newCalls().empty()) << "nothing changes before the next frame";
    // The fade value is also the volume sent to the player. It starts at 1 and loses dt / fade
    // time per frame, here 0.125 / 0.5 = 0.25.
    EXPECT_EQ(manager()->GetFade(), 1.0f);

    // 0.125 s frames over a 0.5 s fade: a quarter of the way per frame.
    frames.run(3, 0.125);
    EXPECT_EQ(newVolumes(), (Volumes{0.75f, 0.5f, 0.25f}));
    EXPECT_EQ(audio.music, "a.mp3");
    frames.step(0.125);  // a.mp3 reaches 0 and b.mp3 starts in the same frame
    // Covers all four frames, since only the volumes were read after the third. Volume 0 is sent
    // before the stop and the start, so b.mp3 begins silent.
    EXPECT_EQ(newCalls(), (Calls{"setBackgroundMusicVolume 0.75", "setBackgroundMusicVolume 0.5",
                                 "setBackgroundMusicVolume 0.25", "setBackgroundMusicVolume 0",
                                 "stopBackgroundMusic release", "playBackgroundMusic b.mp3 loop"}));
    EXPECT_EQ(newVolumes(), Volumes{0.0f});
    // The way up takes another 0.5 s, so the whole change lasts eight frames, or 1 s.
    frames.run(4, 0.125);
    EXPECT_EQ(newVolumes(), (Volumes{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(manager()->GetFade(), CGameAudioManager::kIdle);
    EXPECT_EQ(newCalls().size(), 4u);
    frames.run(3, 0.125);
    EXPECT_TRUE(newCalls().empty()) << "idle after the fade-in";
    EXPECT_TRUE(audio.playing);
    EXPECT_EQ(audio.music, "b.mp3");
}

TEST_F(AudioManagerTest, TheSameTrackAgainNeitherRestartsNorFades) {
    playFirstTrack();
    // Asking for the track already playing must leave the fade idle; a restart would show up as
    // calls during the frames below.
    manager()->SetBackgroundMusic("a.mp3", 0.5f);
    manager()->SetBackgroundMusic("", 0.5f);
    frames.run(4, 0.125);
    EXPECT_TRUE(newCalls().empty());
    EXPECT_EQ(manager()->GetFade(), CGameAudioManager::kIdle);
    EXPECT_EQ(manager()->GetCurrentMusic(), "a.mp3");
}

TEST_F(AudioManagerTest, AFadeInEndsAtFullVolumeEvenWhenAFrameOvershoots) {
    playFirstTrack();
    manager()->SetBackgroundMusic("b.mp3", 0.5f);
    frames.run(4, 0.125);  // b.mp3 starts at volume 0
    // Drops the four fade-out volumes, so that the comparison below sees the fade-in alone.
    newVolumes();
    // 0.375 / 0.5 = 0.75 per frame: the first gives 0.75, the second is cut from 1.5 to 1 and ends
    // the fade.
    frames.step(0.375);  // three quarters at once
    frames.step(0.375);  // would be 1.5
    EXPECT_EQ(newVolumes(), (Volumes{0.75f, 1.0f}));
    EXPECT_EQ(newCalls().back(), "setBackgroundMusicVolume 1") << "the player is never given more than 1";
    EXPECT_EQ(manager()->GetFade(), CGameAudioManager::kIdle);
}

TEST_F(AudioManagerTest, WithoutAFadeTimeTheTrackChangesInOneFrame) {
    for (float fadeTime : {0.0f, -1.0f}) {
        // The second pass begins with b.mp3 still playing from the first. It has to be stopped and
        // its calls dropped, or playFirstTrack() would start a fade instead of playing at once.
        manager()->StopBackgroundMusic(0);
        frames.step(0.125);
        newCalls();
        playFirstTrack();
        manager()->SetBackgroundMusic("b.mp3", fadeTime);
        frames.step(0.125);
        // Zero and negative times skip both halves of the fade: full volume is set first, then the
        // tracks are swapped, with no silent step between.
        EXPECT_EQ(newCalls(), (Calls{"setBackgroundMusicVolume 1", "stopBackgroundMusic release",
                                     "playBackgroundMusic b.mp3 loop"}))
            << fadeTime;
        EXPECT_EQ(manager()->GetFade(), CGameAudioManager::kIdle) << fadeTime;
    }
}

TEST_F(AudioManagerTest, StoppingAtOnceOrWithAFadeOut) {
    playFirstTrack();
    manager()->StopBackgroundMusic(0);
    EXPECT_EQ(newCalls(), Calls{"stopBackgroundMusic release"});
    EXPECT_EQ(manager()->GetCurrentMusic(), "");

    // The stop also forgot the track name, so the same file starts again rather than being ignored
    // as already current.
    playFirstTrack();
    manager()->StopBackgroundMusic(2.0f);
    EXPECT_TRUE(newCalls().empty());
    frames.run(7, 0.25);  // 2 s over 0.25 s frames: an eighth per frame
    EXPECT_EQ(newVolumes(), (Volumes{0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f}));
    EXPECT_TRUE(audio.playing);
    // The eighth step takes the volume from 0.125 to 0, and only then is the player stopped.
    frames.step(0.25);
    EXPECT_FALSE(audio.playing);
    EXPECT_EQ(newCalls().back(), "stopBackgroundMusic release");
    // The fade goes on without music, back to full volume for the next track, and nothing
    // starts.
    frames.run(10, 0.25);
    EXPECT_FALSE(audio.playing);
    EXPECT_FALSE(audio.called("playBackgroundMusic b"));
    // Eight of the ten frames bring the volume from 0 back to 1. Without this the next track,
    // which starts at whatever volume is set, would be silent.
    EXPECT_EQ(audio.volume, 1.0f);
    EXPECT_EQ(manager()->GetFade(), CGameAudioManager::kIdle);

    // Nothing playing: nothing to stop.
    newCalls();
    manager()->StopBackgroundMusic(0);
    manager()->StopBackgroundMusic(1.0f);
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(AudioManagerTest, MusicSwitchedOffRemembersTheTrackForLater) {
    playFirstTrack();
    manager()->SetBackgroundMusicEnable(false);
    EXPECT_EQ(newCalls(), Calls{"stopBackgroundMusic release"});
    EXPECT_FALSE(manager()->IsBackgroundMusicEnable());

    // While music is off, a request only replaces the remembered name: no call is made and no fade
    // is left to run in the frames below.
    manager()->SetBackgroundMusic("b.mp3", 0.5f);
    manager()->SetBackgroundMusicEnable(false);  // already off and silent
    frames.run(2, 0.125);
    EXPECT_TRUE(newCalls().empty());
    EXPECT_EQ(manager()->GetCurrentMusic(), "b.mp3");

    // Switching on plays the latest remembered track immediately, without waiting for a frame.
    manager()->SetBackgroundMusicEnable(true);
    EXPECT_EQ(newCalls(), Calls{"playBackgroundMusic b.mp3 loop"});
    manager()->SetBackgroundMusicEnable(true);  // already on and playing
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(AudioManagerTest, MusicSwitchedOffDuringAFadeOutStartsNothingAtItsEnd) {
    playFirstTrack();
    manager()->SetBackgroundMusic("b.mp3", 0.5f);
    frames.step(0.125);
    manager()->SetBackgroundMusicEnable(false);
    // After one frame the volume is 0.75. Three more frames reach 0 and four reach 1 again, so
    // eight leave one to spare.
    frames.run(8, 0.125);
    EXPECT_FALSE(audio.playing);
    EXPECT_FALSE(audio.called("playBackgroundMusic b.mp3"));
    EXPECT_EQ(audio.volume, 1.0f);

    manager()->SetBackgroundMusicEnable(true);
    EXPECT_TRUE(audio.playing);
    EXPECT_EQ(audio.music, "b.mp3");
}

TEST_F(AudioManagerTest, EffectsByFileAndByKey) {
    setArchiveEntry("assets/audio.tab",
                    "#Id\tKey\tFile\r\nINT\tSTRING\tSTRING\r\n"
                    "1\tclick\tclick.wav\r\n"
                    "2\thit\thit.wav\r\n"
                    "3\tclick\tother.wav\r\n"  // a key's first row keeps it
                    "4\tcoin\tcoin.wav\r\n");
    // The order matters: the table text must be in the archive before the tables are loaded, and
    // they must be loaded before the audio manager's Init() takes its keys from them.
    CGameTableManager::SharedManager()->Init();
    manager()->Init();
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(manager()->GetAudioResNameByKey("click"), nullptr);
    EXPECT_EQ(*manager()->GetAudioResNameByKey("click"), "click.wav");
    EXPECT_EQ(*manager()->GetAudioResNameByKey("coin"), "coin.wav");
    EXPECT_EQ(manager()->GetAudioResNameByKey("missing"), nullptr);

    // A file name needs no row in the table. The number is passed on to the player as the last
    // part of the call, and an unknown key plays nothing.
    manager()->PlayEffect("boom.wav", 3);
    manager()->PlayEffectWithKey("hit", 1);
    manager()->PlayEffectWithKey("missing", 1);
    manager()->PlayEffectWithKey("", 1);
    EXPECT_EQ(newCalls(), (Calls{"playEffect boom.wav once 3", "playEffect hit.wav once 1"}));

    manager()->SetEffectEnable(false);
    EXPECT_EQ(newCalls(), Calls{"stopAllEffects"});
    EXPECT_TRUE(audio.effects.empty());
    // Effects asked for while switched off are dropped, not kept for later: after switching on,
    // only the new click is heard.
    manager()->PlayEffect("boom.wav", 1);
    manager()->PlayEffectWithKey("click", 1);
    EXPECT_TRUE(newCalls().empty());

    manager()->SetEffectEnable(true);
    manager()->PlayEffectWithKey("click", 2);
    EXPECT_EQ(newCalls(), Calls{"playEffect click.wav once 2"});
}

}  // namespace
