#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/TutorialFlags.h"
#include "support/LogWatch.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

/// The steps of the splash, in the order in which they were reported.
std::vector<std::string> PreloadSteps(const LogWatch& watch) {
    std::vector<std::string> steps;
    for (const std::string& line : watch.Lines()) steps.push_back(line.substr(line.find("value,")));
    return steps;
}

bool InScene(std::string_view name) {
    return Scenes::CurrentName() == name;
}

}  // namespace

TEST_CASE("a new player goes through every step of the splash into the first battle, and after it to the menu") {
    const LogWatch preload("DoPreloadLogic value,");
    Journey game;
    game.Begin();
    CHECK(InScene("Scene_Boot"));
    game.WaitFor("UI_Splash");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    const std::vector<std::string> everyStep{"value,0", "value,1", "value,2", "value,3", "value,4",  "value,5",
                                             "value,6", "value,7", "value,8", "value,9", "value,10", "value,11"};
    CHECK(PreloadSteps(preload) == everyStep);
    const CurrentBattle& battle = Manager<CurrentBattle>();
    CHECK((battle.mFirstPlayTag_ && battle.GetCurrentStageIndex() == 0));

    // What is tested here is the way out of the battle, not its balance.
    const auto winsSafely = [&] { return plane::SetInvincible(true), InScene("Scene_MainMenu"); };
    REQUIRE(Pilot(game).FlyUntil(winsSafely, 400));
    CHECK(game.RunUntil([] { return Manager<TutorialFlags>().mBattleTutorialMoveTag_; }, 1));

    game.Relaunch();
    const LogWatch again("DoPreloadLogic value,");
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    CHECK(PreloadSteps(again) == everyStep);
    game.RunSeconds(5);
    CHECK(InScene("Scene_MainMenu"));
}
