/*
 * Checks that InitForgingData can run repeatedly without adding kinds, and that each run picks the
 * energy row anew from the player's progress.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "support/game/NewPlayer.h"

TEST_CASE("the forging kinds are built once, and the energy settings follow the stage and wave passed") {
    NewPlayer game;
    ForgingEnergy& forging = Running<ForgingEnergy>();
    PlayerProgress& progress = Running<PlayerProgress>();
    forging.InitForgingData();
    REQUIRE(forging.mForgingDatasList_.size() == 4);
    for (size_t kind = 0; kind < forging.mForgingDatasList_.size(); ++kind) {
        CHECK(forging.mForgingDatasList_[kind].mDataIndex_ == static_cast<int>(kind));
        CHECK_FALSE(forging.mForgingDatasList_[kind].mSelectTargetList.empty());
    }
    CHECK(forging.mForgingDatasList_.front().mCostItem->mCount_ == 300);
    CHECK(forging.mForging_CheckDataIndex_ == 0);

    // The wave must be passed, not just reached: at stage 4, wave 10 still gives row 0 and wave 11
    // gives row 1. Stage 99 lies beyond the last threshold and stays on row 3.
    struct Case {
        int stage, wave, row;
    };
    // Rows from stages 1, 5, 10 and 15, the second to fourth after waves 10, 20 and 30 of the stage before.
    for (const auto& [stage, wave, row] :
         {Case{0, 0, 0}, Case{4, 10, 0}, Case{4, 11, 1}, Case{10, 0, 2}, Case{99, 0, 3}}) {
        CAPTURE(stage);
        CAPTURE(wave);
        progress.mAchieveStage_ = stage;
        progress.mAchieveWave_ = wave;
        forging.InitForgingData();
        CHECK(forging.mForging_CheckDataIndex_ == row);
    }
    // This value belongs to row 3, which the last case left selected, so the order of the cases
    // matters.
    CHECK(forging.mForging_BossRiseEnergyV_ == doctest::Approx(2.f));
    CHECK(forging.mForgingDatasList_.size() == 4);
}
