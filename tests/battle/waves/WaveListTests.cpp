/*
 * Goes through the game's own list of waves, first to check that each loads and that its
 * formations end within the plane's reach, then to let the later ones fly and fight for a few
 * seconds. The first test only computes places from the data, while the second runs the waves in a
 * battlefield and keeps a picture of each.
 */
#include <doctest/doctest.h>

#include "../enemies/Arena.h"
#include "battle/waves/WaveController.h"
#include "battle/waves/WaveFormations.h"
#include "data/scene/BulletGroupList.h"
#include "engine/assets/Assets.h"
#include "game/flow/StageAssets.h"
#include "support/Screenshot.h"

namespace {

/// Where a counted enemy must end up for the plane to hit it, so that its wave can end.
bool Hittable(Vec2 place) {
    // The limits are inclusive: (1.75, 2.75) passes, while (1.8, 3) is too far to the side.
    return std::abs(place.x) <= 1.75f && place.y >= 2.75f && place.y <= 5.05f;
}

/// The raiders of a defend stage march on, and a boss wave brings its own places.
bool KeepsItsPlaces(std::string_view path) {
    return !Contains(path, "/Relay/") && !Contains(path, "/Bosses/") && !Contains(path, "/Skyball/");
}

/// The asset of a listed wave: "Assets/Resources/Waves/Orbit/Gyre.prefab" is Waves/Orbit/Gyre.
std::string AssetOf(std::string_view listed) {
    // The path must contain "Waves/". Without it the search gives npos, and substr throws.
    const std::string_view below = listed.substr(listed.find("Waves/"));
    return std::string(below.substr(0, below.rfind('.')));
}

}  // namespace

TEST_CASE("every listed wave loads, and its formations end where the plane can hit them") {
    Arena arena;
    const auto list = Assets::Load<BulletGroupList>("ScenePrefab/GameWaves/GameWaveList");
    // Keeps a truncated or empty list from passing, as the loop below would then check little or
    // nothing.
    REQUIRE(list->assetPaths.size() >= 93);
    for (const std::string& path : list->assetPaths) {
        CAPTURE(path);
        const Handle<Node> wave = StageAssets::LoadWave(path);
        REQUIRE(wave);
        const auto formations = wave->GetComponent<WaveFormations>();
        // Waves without formations, and those that set their own places, are tested for loading
        // only.
        if (!formations || !KeepsItsPlaces(path)) continue;
        for (const Formation& formation : formations->mFormations_) {
            REQUIRE(formation.ship);
            for (int index = 0; index < formation.count; ++index) {
                const Vec2 place = formation.PlaceOf(index);
                CHECK_MESSAGE(Hittable(place), place.x, " ", place.y);
            }
        }
    }
}

TEST_CASE("the formations after the boss block fly in and fight without a fault") {
    Battlefield arena;
    arena.Spawn(
        R"(<Node tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0"><Camera background="#0B1026"/></Node>)");
    // Gives the enemies something to aim at, so that their attacks run too.
    arena.Target({0, -0.8f});
    const auto list = Assets::Load<BulletGroupList>("ScenePrefab/GameWaves/GameWaveList");
    // Indexes count from 0, so this begins with the 65th entry. Inserting waves earlier in the
    // list shifts which ones are flown here.
    for (size_t index = 64; index < list->assetPaths.size(); ++index) {
        CAPTURE(list->assetPaths[index]);
        const auto wave = arena.Spawn(fmt::format(R"(<Include path="{}"/>)", AssetOf(list->assetPaths[index])))
                              ->GetComponent<WaveController>();
        arena.RunSeconds(5);
        // Nothing shoots at the wave, so after five seconds it must still have enemies. A zero
        // would mean that they never arrived or were lost.
        CHECK(wave->mEnemyCount_ > 0);
        Screenshot().Keep(fmt::format("wave-{}", index));
        // The wave is removed at once and half a second passes, so that the next one starts
        // without it.
        wave->GetNode().DestroyNow();
        arena.RunSeconds(0.5);
    }
}
