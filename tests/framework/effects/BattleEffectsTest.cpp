/*
 * Plays three pooled effects at once under a tilted camera and samples the picture while they run:
 * something must be drawn at each stop, and one second later the picture must be plain background
 * and the effects inactive.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "framework/pools/PoolManager.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"

TEST_CASE("the battle's effects show under the tilted camera, leave nothing behind and return to their pools") {
    // Must match the camera's background below, because the pixel counts look for this colour.
    constexpr std::string_view kSpace = "#0B1026";
    const Rect screen{0, 0, 720, 1280};
    TestEngine engine;
    engine.Spawn("<Node position='0 -0.1 -5.64' rotation='-20 0 0'><Camera background='#0B1026'/></Node>");
    std::vector<Handle<Node>> effects;
    for (const auto& [name, y] : {std::pair("HitSpark", -0.1f), {"ExplosionSmall", 0.8f}, {"ExplosionLarge", 3.4f}}) {
        effects.push_back(
            PoolManager::GetInstance()->GetPoolObject(Assets::LoadPrefab(std::string("Effects/") + name)));
        effects.back()->SetPosition({0.f, y, 0.f});
    }

    // The steps add up, so the shots fall after 3, 8, 16, 28 and 48 frames.
    for (const int frames : {3, 5, 8, 12, 20}) {
        engine.Step(frames);
        const Screenshot shot;
        shot.Keep(fmt::format("effects-{:02}", Time::FrameCount()));
        CHECK(shot.Count(screen, kSpace) < screen.width * screen.height);
    }
    engine.RunSeconds(1);
    CHECK(Screenshot().Count(screen, kSpace) == screen.width * screen.height);
    for (const Handle<Node>& effect : effects) CHECK_FALSE(effect->IsActive());
}
