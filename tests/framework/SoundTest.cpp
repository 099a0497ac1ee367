/*
 * Checks which sound requests reach an audio source, and when. The fixture listens to AudioOutput
 * and lists the source of each play in order, so a test asks SoundManager for sounds, steps the
 * engine and compares that list. Effects wait for a step, while music and single sounds start
 * within the call.
 */
#include <doctest/doctest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "framework/sound/SoundManager.h"
#include "support/TestEngine.h"

namespace {

struct SoundFixture {
    SoundFixture() {
        clip->samples.resize(10);
        Use<AudioOutput>().onPlayed.Add([this](AudioSource& source, const AudioClip&) { played.push_back(source); });
    }

    TestEngine game;
    // Members are built in the order written, so the engine exists before the manager is asked
    // for.
    Handle<SoundManager> sounds = SoundManager::GetInstance();
    SoundManager::Clip clip = std::make_shared<AudioClip>();
    std::vector<Handle<AudioSource>> played;
};

}  // namespace

TEST_CASE_FIXTURE(SoundFixture, "an effect that is asked for ten times in a frame plays once on each source") {
    // One request passes false and nine pass true, which leaves one play for each of the two
    // sources.
    for (int i = 0; i < 10; ++i) sounds->PlaySound(clip, i > 0);
    CHECK(played.empty());
    game.Step(2);
    CHECK(played == std::vector{sounds->mSoundAudioSource_, sounds->mSoundAudioSourceNoTimeScale_});
}

TEST_CASE_FIXTURE(SoundFixture, "muting refuses new effects and holds back those already asked for") {
    sounds->PlaySound(clip, true);
    sounds->SetSoundMute(true);
    sounds->PlaySound(clip, false);
    sounds->PlaySingleSound(clip);
    game.Step();
    CHECK(played.empty());
    // Only the request from before the mute is still waiting; the two made during it were dropped.
    sounds->SetSoundMute(false);
    game.Step();
    CHECK(played == std::vector{sounds->mSoundAudioSource_});
}

TEST_CASE_FIXTURE(SoundFixture, "the same clip again leaves the music alone, but stops a single sound") {
    for (int i = 0; i < 2; ++i) {
        sounds->PlayMusic(clip);
        sounds->PlaySingleSound(clip);
    }
    // The first round plays both; the second starts neither and stops the single sound.
    CHECK(played.size() == 2);
    CHECK(sounds->mMusicAudioSource_->IsPlaying());
    CHECK_FALSE(sounds->mSingleAudioSource_->IsPlaying());
}

TEST_CASE_FIXTURE(SoundFixture, "music that is asked for while muted begins when the mute ends") {
    sounds->SetMusicMute(true);
    sounds->PlayMusicAsyncFormResources("bgm/title");
    game.Step();
    CHECK(played.empty());
    sounds->SetMusicMute(false);
    CHECK(sounds->mMusicAudioSource_->IsPlaying());
}
