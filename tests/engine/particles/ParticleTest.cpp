/*
 * Checks how many particles an effect holds, when it reports its end, which clock it follows and
 * in which space its particles move. The fixture spawns an effect from XML attributes and counts
 * its stop events, and the tests let the engine run for a set time. Loading again points the
 * fixture at a new effect but leaves the former ones running in the same engine, and their stops
 * go into the same count.
 */
#include <doctest/doctest.h>

#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "support/TestEngine.h"

using namespace engine;
using doctest::Approx;

namespace {

struct Effects {
    void Load(const std::string& fields, const std::string& below = {}) {
        node = engine.Spawn("<Node><ParticleSystem " + fields + "/>" + below + "</Node>");
        system = node->GetComponent<ParticleSystem>();
        system->onStopped.Add([this] { ++stops; });
    }

    int stops = 0;
    TestEngine engine;
    Handle<Node> node;
    Handle<ParticleSystem> system;
};

}  // namespace

TEST_CASE_FIXTURE(Effects, "bursts and rates give the right number of particles") {
    // Each effect runs for one second, and the life of 9 keeps its particles from dying before
    // they are counted. The looping burst fires at 0, 0.3, 0.6 and 0.9, which makes 20. With the
    // delay, the burst at 0.6 would be due at 1.1, too late. A rate of 21 over half a second gives
    // 10.5, of which 10 are whole.
    const std::pair<std::string, int> cases[] = {
        {"bursts='0 5; 0.5 3; 2 100'", 8},
        {"bursts='0 5' loop='true' duration='0.3'", 20},
        {"bursts='0 5; 0.6 1' delay='0.5'", 5},
        {"rate='21' duration='0.5'", 10},
        {"rate='1000' loop='true' maxParticles='40'", 40},
        {"bursts='0 5' playOnEnable='false'", 0},
    };
    for (const auto& [fields, count] : cases) {
        CAPTURE(fields);
        Load("life='9' " + fields);
        engine.RunSeconds(1);
        CHECK(system->ParticleCount() == count);
    }
}

TEST_CASE_FIXTURE(Effects, "an effect stops once, after the last particle of its layers that do not loop") {
    // The delayed layer emits at 0.5 and its particle dies at 1.0, long after that of the root.
    // The looping layer has no end and must not hold the stop back.
    Load("bursts='0 1' life='0.1'",
         "<Node><ParticleSystem bursts='0 1' delay='0.5' life='0.5'/></Node>"
         "<Node><ParticleSystem rate='9' loop='true'/></Node>");
    engine.RunSeconds(0.7);
    system->Pause();
    engine.RunSeconds(5);
    system->Play();
    engine.RunSeconds(0.25);
    CHECK(stops == 0);
    // 0.7 and 0.25 seconds have been played; the five seconds of the pause do not count.
    CHECK(system->PlaybackTime() == Approx(0.95f));
    engine.RunSeconds(0.15);
    CHECK(stops == 1);
    engine.RunSeconds(2);
    CHECK(stops == 1);
}

TEST_CASE_FIXTURE(Effects, "only a real-time effect plays in a paused game, and none draws on the game's chance") {
    Time::SetScale(0.f);
    // A copy of the generator, taken before the effects choose their random lives. If they drew
    // from the shared one, it would be ahead of this copy at the end.
    RandomSource untouched = Random::Source();
    Load("bursts='0 9' life='0.1 0.3'");
    Load("bursts='0 9' life='0.1 0.3' realTime='true'");
    engine.RunSeconds(1);
    // Both effects were loaded and both are counted, so a single stop means that the one without
    // real time has not moved on.
    CHECK(stops == 1);
    CHECK_FALSE(system->IsPlaying());
    CHECK(Random::Source().NextBits() == untouched.NextBits());
}

TEST_CASE_FIXTURE(Effects, "particles follow their node only in local space, and scale with it in both") {
    for (const auto& [space, x] : {std::pair("eLocal", 10.f), std::pair("eWorld", 0.f)}) {
        Load(fmt::format("bursts='0 1' life='9' speed='1' spread='0' space='{}'", space));
        node->SetLocalScale(Vec3(2.f));
        engine.Step(61);
        node->SetPosition({10.f, 0.f, 0.f});
        // The particle flew for one second at speed 1 and the scale of 2 doubles its way, hence a
        // height of 2 in both spaces. The node moved to 10 only afterwards, which carries the
        // local particle along and leaves the other at 0.
        const Vec3 center = system->WorldBounds()->Center();
        CHECK(center.x == Approx(x));
        CHECK(center.y == Approx(2.f));
    }
}
