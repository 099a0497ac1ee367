/*
 * Looks for gaps in the scrolling backdrops by clearing the screen to pure green and counting
 * green pixels in screenshots. One map system is reused for every backdrop and speed, so Refresh
 * must follow each change of asset.
 */
#include <doctest/doctest.h>

#include "battle/map/loop/LoopMapSystem.h"
#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "support/Screenshot.h"
#include "support/game/TestGame.h"

TEST_CASE("every backdrop fills the battle's view, at any speed and after any number of passes") {
    TestGame game;
    game.Spawn(R"(<Node tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0">
        <Camera fieldOfView="56" background="#00FF00"/></Node>)");
    const auto map = game.Spawn("<Node><LoopMapSystem/></Node>")->GetComponent<LoopMapSystem>();

    int backdrops = 0;
    for (const std::string& path : Assets::List("Maps")) {
        // Below that level lie the clips.
        if (std::ranges::count(path, '/') > 1) continue;
        CAPTURE(path);
        ++backdrops;
        map->mLoopMapDataAsset_ = Assets::Load<LoopMapDataAsset>(path);
        map->Refresh();
        for (const int rate : {1, 30, 60, 200}) {
            map->mSpeedChangeRate_ = rate;
            game.Step(24);
            const Screenshot picture;
            picture.Keep(fmt::format("{}_{}", ReplaceAll(path, "/", "_"), rate));
            CHECK(picture.Count(Screen::kRect, "#00FF00") == 0);
        }
    }
    // Guards against a list that is empty or cut short, with which the loop would check nothing or
    // too little.
    CHECK(backdrops >= 8);
}
