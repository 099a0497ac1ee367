/*
 * Flies a new player's first battle by touch until its case has been kept, and throws if 600
 * seconds of flying bring none.
 */
#include "FirstBattle.h"

#include <stdexcept>

#include "protocol/tcp/ReqType.pb.h"
#include "support/client/BattleCases.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

constexpr double kBattleSeconds = 600;

}  // namespace

Judge::BattleCase FlownFirstBattle() {
    BattleCases cases(1, {PlaneTcp::NormalLevelEnterNew}, {PlaneTcp::NormalLevelOverAboutData});
    Journey game;
    game.Begin();
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    if (!pilot.FlyUntil(
            [&] {
                // The lesson is followed from inside the condition, so it moves on at each check
                // while the pilot flies.
                game.FollowLesson();
                return cases.Last().has_value();
            },
            kBattleSeconds)) {
        throw std::runtime_error("the first battle sent no report");
    }
    const std::optional<Judge::BattleCase> flown = cases.Last();
    if (!flown) throw std::runtime_error("the first battle's case was not kept");
    return *flown;
}
