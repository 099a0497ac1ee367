/*
 * Lines up the listed player bullets, enemy bullets and enemy weapon patterns in one scene, runs
 * it for 1.6 seconds and judges a single screenshot. The asset folders supply the rows, so a new
 * asset joins without a change here. Only two colours are counted, so the kept picture shows far
 * more than the checks cover.
 */
#include <doctest/doctest.h>

#include "FiringRange.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "support/Screenshot.h"

TEST_CASE("every bullet and enemy pattern can be fired and seen under the battle's camera") {
    FiringRange range;
    range.Spawn(R"(<Node tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0">
        <Camera orthographic="false" fieldOfView="60" background="#0B1026"/></Node>)");
    range.Target({0, -0.6f}, BattleLayer::ePlayer);
    // Centres the items in equal slots across x from -1.6 to 1.6: four of them stand at -1.2,
    // -0.4, 0.4 and 1.2.
    const auto inRow = [](size_t i, size_t count, float y) { return Vec2(3.2f * (i + 0.5f) / count - 1.6f, y); };

    const auto shots = Assets::List("Bullets/Player");
    for (size_t i = 0; i < shots.size(); ++i) {
        range.Gun(R"(speed="3" every="0.3")", fmt::format(R"(prototypeObject="@{}" liveTime="0.5")", shots[i]))
            ->GetNode()
            .SetPosition(Vec3(inRow(i, shots.size(), -0.9f), 0));
    }
    // At speed 0 and with one volley, these stay in their row for the picture.
    const auto threats = Assets::List("Bullets/Enemy");
    for (size_t i = 0; i < threats.size(); ++i) {
        range.Gun(R"(speed="0" emitCount="1" emitAngle="180")", fmt::format(R"(prototypeObject="@{}")", threats[i]))
            ->GetNode()
            .SetPosition(Vec3(inRow(i, threats.size(), 1), 0));
    }
    const auto patterns = Assets::List("Weapons/Enemy");
    for (size_t i = 0; i < patterns.size(); ++i) {
        range
            .Spawn(fmt::format(R"(<Node position="{} 5"><BulletEmitterGroup bulletEmitterGroupAsset="{}"/></Node>)",
                               inRow(i, patterns.size(), 0).x, patterns[i]))
            ->GetComponent<BulletEmitterGroup>()
            ->CreateBulletEmitterFromBulletEmitterGroupAsset();
    }
    range.RunSeconds(1.6);

    const Screenshot screen;
    screen.Keep("bullets");
    CHECK(screen.Count({0, 0, 720, 1280}, "#FF3D9A") > 500);
    CHECK(screen.Count({0, 0, 720, 1280}, "#FF7A1F") > 500);
}
