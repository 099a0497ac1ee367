// Battles against another side won honestly on a server that judges them, flown by the pilot, flown again by the judge
// to the game's very report, and booked as that flight gave.

#include <doctest/doctest.h>

#include <algorithm>
#include <memory>

#include "app/LocalServer.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/HomeRaidRules.h"
#include "backend/world/Raider.h"
#include "engine/core/scene/Scenes.h"
#include "game/session/Calendar.h"
#include "journeys/JudgedRelaunch.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "support/LogWatch.h"
#include "support/client/FlownAlike.h"
#include "support/client/GameJudge.h"
#include "support/client/KeptBattleCases.h"
#include "support/client/ServerStore.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/homeland/RaidTarget.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

/// Far enough on for the home base and its raids.
constexpr int kRaidStage = 16;
/// The level of every plane of the player's, at which the pilot outguns a base's three decks.
constexpr int kPlaneLevel = 100;

/// A player at the home base whose planes are raised, on the game's own server with the game's judge beside it.
struct JudgedByGame : PlayPageFixture {
    std::shared_ptr<backend::BattleJudge> judge = GameJudge();

    JudgedByGame() {
        REQUIRE(judge);
        REQUIRE(judge->Flies(backend::judged::kRaid));
        InHangar::ReachStage(kRaidStage);
        InHangar::OnServer([](backend::Ledger& ledger) {
            for (const auto& [row, level] : ledger.All(backend::Holding::ePlane))
                ledger.SetLevel(backend::Holding::ePlane, row, std::max<int64_t>(level, kPlaneLevel));
        });
        RelaunchJudgedBy(game, judge);
    }
};

/// The base of that player as the store holds it.
HomelandPlayer BaseOf(const std::string& uuid) {
    backend::Database db(ServerStore());
    return backend::HomeBases::Load(db, uuid).value_or(HomelandPlayer{});
}

}  // namespace

TEST_CASE_FIXTURE(JudgedByGame,
                  "a raid won over all three decks by the pilot is flown again to its report, and its victim loses "
                  "the score and the production that the flight took") {
    bool computer = false;
    SUBCASE("on a player's base") {}
    SUBCASE("on a computer's opponent") {
        computer = true;
    }
    const LogWatch unflown("was not flown");
    const KeptBattleCases cases({PlaneTcp::VerifyInvadeResult});
    const std::string target = ChooseRaidTarget(game, computer);
    // The victim's production runs, with gold to take.
    constexpr int kStock = 10'000;
    if (!computer) {
        backend::Database db(ServerStore());
        HomelandPlayer victim = backend::HomeBases::Load(db, target).value();
        victim.set_endtimestamp(Calendar::GetTimeStamp(false) + 3600);
        victim.mutable_totalofflinereward()->set_gold(kStock);
        backend::HomeBases::Save(db, target, victim);
    }
    const HomelandPlayer victimBefore = BaseOf(target);
    const int scoreBefore = BaseOnServer().Record().rankscore();
    game.Tap("UI_HomeAtk/Btn_StartGame_Free");

    REQUIRE(game.RunUntil([] { return playthrough::InScene("Scene_Game"); }, 60));
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    REQUIRE(pilot.FlyUntil([&] { return game.IsOpen("UI_Home_ATK_End"); }, 300));
    if (game.IsFingerDown()) game.LiftFinger();
    REQUIRE(game.RunUntil([&] { return !cases.All().empty(); }, 30));
    game.RunSeconds(2);

    const Judge::BattleCase raid = cases.Only();
    PlaneTcp::ReqVerifyInvadeResult told;
    REQUIRE(told.ParseFromString(raid.report().body()));
    CHECK(std::vector<bool>(told.defeatarray().begin(), told.defeatarray().end()) ==
          std::vector<bool>{true, true, true});
    CHECK(told.isdefeated());
    FlownAlike(raid);
    CHECK(unflown.Count() == 0);

    // Booked as the flight gave: the raider's score rose by what three decks give, and the victim lost what three
    // decks take of its score and of its production under way.
    const int gain = backend::home_raids::ScoreOfDecks(backend::home_raids::kDecks);
    CHECK(gain > 0);
    CHECK(BaseOnServer().Record().rankscore() == scoreBefore + gain);
    if (computer) return;
    const HomelandPlayer victim = BaseOf(target);
    const int loss = std::min(gain, std::max(victimBefore.rankscore(), 0));
    CHECK(victim.rankscore() == victimBefore.rankscore() - loss);
    REQUIRE(victim.attackinformation_size() == victimBefore.attackinformation_size() + 1);
    const HomelandAttackInformation& struck = victim.attackinformation(victim.attackinformation_size() - 1);
    CHECK(struck.isdefeated());
    CHECK(struck.deltascore() == loss);
    REQUIRE(victim.offlinerewardarray_size() == victimBefore.offlinerewardarray_size() + 1);
    const HomelandOfflineReward& taken = victim.offlinerewardarray(victim.offlinerewardarray_size() - 1);
    CHECK(taken.isdestroy());
    CHECK(taken.reward().gold() == kStock * backend::home_raids::kDecks * backend::Raider::kLootPercentPerDeck / 100);
    CHECK(victim.totalofflinereward().gold() == kStock - taken.reward().gold());
}
