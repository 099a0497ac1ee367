/*
 * Flies one battle, swaps its looping map for each backdrop in turn, and measures a screenshot of
 * each for brightness.
 */
#include <doctest/doctest.h>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/map/BattleMaps.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"

namespace {

/// Of the screen's pixels, from 0 for black to 1 for white.
double MeanLight(const Screenshot& screen) {
    // The weights add up to 1, so a white pixel of 255 in each channel adds 255, and the division
    // brings the mean back to 1.
    double sum = 0;
    for (const engine::Pixel& pixel : screen.Pixels().pixels)
        sum += 0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b;
    return sum / 255.0 / static_cast<double>(screen.Pixels().pixels.size());
}

}  // namespace

TEST_CASE("every backdrop stays dark behind a fight") {
    Journey game = Journey::InBattle(Journey::Stage{5, 5});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    game.RunSeconds(2);
    int backdrops = 0;
    for (const std::string& path : Assets::List("Maps")) {
        // A backdrop's path has one slash, as in "Maps/Name"; anything in a deeper folder is
        // passed over.
        if (std::ranges::count(path, '/') > 1) continue;
        CAPTURE(path);
        ++backdrops;
        Manager<BattleMaps>().RefreshLoopMapSystem(path);
        game.RunSeconds(1.5);
        const Screenshot screen;
        screen.Keep(fmt::format("fight-{}", path.substr(path.find('/') + 1)));
        CHECK(MeanLight(screen) < 0.3);
    }
    // Without this, an empty list would pass, as the loop would check nothing.
    CHECK(backdrops >= 10);
}
