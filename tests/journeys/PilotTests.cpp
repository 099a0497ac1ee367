#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

TEST_CASE("the pilot fights through the first waves by touch, and the same seed gives the same battle") {
    const auto fight = [](uint64_t seed) {
        Journey game = Journey::InBattle(Journey::Stage{0}, seed);
        CHECK(Pilot(game).FlyUntil([] { return Manager<CurrentBattle>().GetCurrentWaveIndex() == 4; }, 150));
        const Vec3 at = Player::Current()->GetNode().Position();
        return Format("frame {0}, at {1} {2}, {3} HP", Time::FrameCount(), at.x, at.y, Player::Current()->GetHp());
    };
    const std::string first = fight(5);
    CHECK(first == fight(5));
    CHECK(first != fight(6));
}
