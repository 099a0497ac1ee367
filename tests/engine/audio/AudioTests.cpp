/*
 * Checks mixing, the voice limit, playback time and clip loading. The level tests pull samples out
 * of the engine's mixer themselves and look at the last one, and the test clip holds one constant
 * level, so a sum of voices can be worked out by hand. Mixing moves playback on, so the order and
 * length of the LevelAfter calls within a test matter. Frame steps are the second clock, used
 * where a test watches IsPlaying.
 */
#include <doctest/doctest.h>

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/runtime/Time.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

/// A tenth of a second at a quarter of full scale.
std::shared_ptr<AudioClip> SteadyClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = Mixer::kSampleRate;
    // INT16_MAX / 4 is 8191, a hair under a true quarter of full scale.
    clip->samples.assign(Mixer::kSampleRate / 10, INT16_MAX / 4);
    return clip;
}

/// The level that the device would play once the seconds have passed.
float LevelAfter(double seconds) {
    // Mixing uses up playback time, so successive calls continue from each other. The seconds must
    // cover at least one sample, or out.back() has nothing to read.
    std::vector<float> out(static_cast<size_t>(seconds * Mixer::kSampleRate));
    Use<AudioOutput>().GetMixer().Mix(out);
    // Rounding to thousandths hides the hair that the clip is short of a quarter, so that the
    // tests can compare with ==.
    return std::round(out.back() * 1000) / 1000;
}

}  // namespace

TEST_CASE("one-shots add up, follow their source's volume and pitch, and stop with it") {
    TestEngine game;
    const auto source = Node::Create()->AddComponent<AudioSource>();
    source->PlayOneShot(SteadyClip());
    source->PlayOneShot(SteadyClip());
    // Set after both shots began, half pitch stretches their 0.1 s to 0.2 s. The three mixes end
    // at 0.1, 0.19 and 0.21 s: 2 * 0.25 = 0.5, half of that at half volume, then silence.
    source->SetPitch(0.5f);
    CHECK(LevelAfter(0.1) == 0.5f);
    source->SetVolume(0.5f);
    CHECK(LevelAfter(0.09) == 0.25f);
    CHECK(LevelAfter(0.02) == 0.f);

    source->PlayOneShot(SteadyClip());
    source->SetEnabled(false);
    source->PlayOneShot(SteadyClip());
    CHECK(LevelAfter(0.01) == 0.f);
}

TEST_CASE("beyond the most voices the oldest one-shot gives way, and a loop stays") {
    TestEngine game;
    const auto loop = Node::Create()->AddComponent<AudioSource>();
    loop->SetClip(SteadyClip());
    loop->SetLoop(true);
    loop->Play();
    const auto shots = Node::Create()->AddComponent<AudioSource>();
    // The oldest shot is the loud one: had it survived, it would add 0.25. Without it the sum is
    // 0.25 + 31 * 0.25 * 0.02 = 0.405.
    shots->PlayOneShot(SteadyClip(), 1.f);
    for (size_t i = 1; i < Mixer::kMaxVoices + 8; ++i) shots->PlayOneShot(SteadyClip(), 0.02f);
    // The loop at a quarter of full scale, and the last 31 one-shots at a fiftieth of that each.
    CHECK(LevelAfter(0.05) == 0.405f);
}

TEST_CASE("a clip ends in real time with no device, and a loop comes back when its source is enabled again") {
    TestEngine game;
    // With game time stopped, frames still use up the clip, a sixtieth of a second each, so its
    // 0.1 s lasts six. Three before the pause and two after it leave it playing; two more end it.
    // The 30 paused frames do not count.
    Time::SetScale(0.f);
    const auto source = Node::Create()->AddComponent<AudioSource>();
    source->SetClip(SteadyClip());
    source->Play();
    game.Step(3);
    source->Pause();
    game.Step(30);
    source->Play();
    game.Step(2);
    CHECK(source->IsPlaying());
    game.Step(2);
    CHECK_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->SetEnabled(false);
    // The clip had already ended, so it is the enabling that starts it as a loop.
    source->SetEnabled(true);
    game.Step(60);
    CHECK(source->IsPlaying());
    CHECK(LevelAfter(1) == 0.25f);
}

TEST_CASE("the synthesised music loads by the names that the game plays, each a whole number of bars") {
    TestEngine game;
    struct Piece {
        const char* path;
        double tempo;
        int bars;
    };
    // Only the first entry names its type: the list's element type is deduced from it, and the
    // bare braces convert to it.
    for (const auto& [path, tempo, bars] : {Piece{"bgm/title", 112, 20},
                                            {"bgm/Menu", 96, 20},
                                            {"bgm/Battle1", 144, 24},
                                            {"bgm/Battle2", 132, 20},
                                            {"bgm/Boss", 162, 20},
                                            {"bgm/Attack", 126, 16}}) {
        CAPTURE(path);
        const auto piece = Assets::Load<AudioClip>(path);
        REQUIRE(piece);
        // Four beats to the bar: 24 bars at 144 beats a minute last 24 * 4 * 60 / 144 = 40 s.
        CHECK(piece->Length() == doctest::Approx(bars * 4 * 60.0 / tempo).epsilon(1e-4));
    }
}

TEST_CASE("a run that nobody hears reads each clip only as far as its length, the whole file's to the sample") {
    TestEngine game;
    std::map<std::string, std::pair<size_t, int>> decoded;
    for (const std::string& path : Assets::List("", AudioClip::kExtension)) {
        const auto clip = Assets::Load<AudioClip>(path);
        REQUIRE(clip);
        decoded[path] = {clip->samples.size(), clip->sampleRate};
    }
    // Without enough clips the loop below would pass while checking little.
    REQUIRE(decoded.size() > 100);
    // Two channels: only the whole decoder takes that apart, and it refuses it.
    using namespace std::string_literals;
    // The header holds zero bytes, so it needs the s suffix: as a plain C string it would end at
    // the first of them. The file comes after the listing, so the loop below does not meet it.
    game.AddFile("Stereo.wav",
                 "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0"
                 "data\x08\0\0\0"s +
                     std::string(8, '\0'));
    game.RestartUnseen();
    for (const auto& [path, whole] : decoded) {
        CAPTURE(path);
        const auto clip = Assets::Load<AudioClip>(path);
        REQUIRE(clip);
        CHECK(clip->samples.empty());
        CHECK(clip->Frames() == whole.first);
        CHECK(clip->sampleRate == whole.second);
    }
    const ExpectedError refused("Stereo.wav: it is not 16-bit mono");
    CHECK_FALSE(Assets::Load<AudioClip>("Stereo"));
}
