/*
 * Checks the gold a player gathers while idle: the rate per minute under the old and new rules,
 * and the amount for a span of minutes. Cases change progress, stage and talent data directly and
 * read the rate again after each change.
 */
#include <doctest/doctest.h>

#include "data/skills/TalentSkill.h"
#include "data/stages/StageData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Talents.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/IdleGold.h"
#include "support/game/NewPlayer.h"

namespace {

std::shared_ptr<TalentSkill> Collecting() {
    return Running<Talents>().GetTalentSkillByKey(TalentType::eTimeCollect);
}

}  // namespace

TEST_CASE("idle gold a minute adds the waves passed to the talent, and the new rule reads the stage's hourly amount") {
    NewPlayer game;
    const IdleGold& gold = Running<IdleGold>();
    PlayerProgress& progress = Running<PlayerProgress>();
    const StageCatalogue& stages = Running<StageCatalogue>();
    REQUIRE(Collecting());
    // No stage or wave has been passed yet, so the talent's base value stands alone.
    CHECK(gold.GetTimeCollecGoldVal(false) == doctest::Approx(Collecting()->mBaseVal_));

    REQUIRE(stages.GetAllStagesCount() > 15);
    const auto first = stages.GetStageData(0);
    const auto second = stages.GetStageData(1);
    first->mGoldRiseVal_ = 0.125f;
    second->mGoldRiseVal_ = 1.f / 3.f;
    progress.mAchieveStage_ = 1;
    progress.mAchieveWave_ = 2;
    // Stage 0 counts in full, 0.125 for each of its waves, and stage 1 adds two waves at a third
    // each.
    const float expected = Collecting()->mBaseVal_ + 0.125f * first->mWaveCount_ + 2.f / 3.f;
    const float rate = gold.GetTimeCollecGoldVal(false);
    CHECK(rate == doctest::Approx(expected).epsilon(0.001));
    CHECK(rate * 100.f == doctest::Approx(std::round(rate * 100.f)));  // no more than two decimals

    // With stage 20 reached, the hourly amount is read from index 14: 90 / 60 = 1.5 a minute.
    progress.mAchieveStage_ = 20;
    stages.GetStageData(14)->mGoldCountPerHour_ = 90;
    CHECK(gold.GetTimeCollecGoldVal(true) == doctest::Approx(1.5f));

    // Progress past the last stage falls back to that stage's amount instead of reading beyond the
    // list.
    progress.mAchieveStage_ = 10'000;
    CHECK(gold.GetCurStageGoldCountPerHour() ==
          stages.GetStageData(stages.GetAllStagesCount() - 1)->mGoldCountPerHour_);
}

TEST_CASE("minutes of idle gold round to thousands, half up, and never below a thousand") {
    NewPlayer game;
    Collecting()->mBaseVal_ = 0;  // a new player then collects 0 + 1 gold a minute
    const IdleGold& gold = Running<IdleGold>();
    // 1499 and 1500 sit on either side of the halfway point. 250 would round to 0, so it shows the
    // lower limit of 1000.
    const std::pair<int, int> cases[] = {{1499, 1000}, {1500, 2000}, {250, 1000}, {12'600, 13'000}};
    for (const auto& [minutes, rounded] : cases) {
        CAPTURE(minutes);
        CHECK(gold.CalculateTimeGoldCount(minutes, false) == minutes);
        CHECK(gold.CalculateTimeGoldCount(minutes, true) == rounded);
    }
}
