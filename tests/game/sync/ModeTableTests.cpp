/*
 * Checks the catalogue's lookups for the proving ground and the expedition, mostly at and past the
 * ends of their tables. Expected values are taken from the loaded tables wherever possible, so the
 * cases survive a change of balance. What a miss returns differs by lookup: some give a blank
 * record and others a null pointer, and callers have to know which.
 */
#include <doctest/doctest.h>

#include "data/activities/TrialFieldData.h"
#include "data/expedition/ExpeditionDifficultyData.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "support/game/NewPlayer.h"

TEST_CASE("the proving ground's lookups answer blanks past their tables") {
    NewPlayer game;
    ModeCatalogue& modes = Running<ModeCatalogue>();
    CHECK_FALSE(modes.GetTrialFieldPlaneData(0).mTrialFieldPlaneModelPath_.empty());
    CHECK_FALSE(modes.GetTrialFieldPlaneData(0).mTrialFieldPlaneModeShadowPath_.empty());
    // Emptying the running catalogue's own dictionary turns row 0, found just above, into a miss.
    // The answer is then a record with an empty path.
    modes.mTrialFieldPlaneDataDic_.clear();
    CHECK(modes.GetTrialFieldPlaneData(0).mTrialFieldPlaneModelPath_.empty());

    const int levels = static_cast<int>(modes.mTrialFieldUpgradeDataDic_.size());
    REQUIRE(levels > 1);
    CHECK(modes.GetTrialFieldUpgradeData(1)->mUpAtkNum_ > modes.GetTrialFieldUpgradeData(0)->mUpAtkNum_);
    // Rows count from 0, so the size is the first index past the end. This lookup answers null
    // there, whereas the rival lookup below answers an object with an empty name and a score of 0.
    CHECK(modes.GetTrialFieldUpgradeData(levels) == nullptr);

    const int rivals = static_cast<int>(modes.mTrialFieldRankAIDataDic_.size());
    REQUIRE(rivals > 0);
    CHECK_FALSE(modes.GetTrialFieldRankAIData(0)->mEnglishName_.empty());
    const auto blank = modes.GetTrialFieldRankAIData(rivals);
    REQUIRE(blank);
    CHECK(blank->mEnglishName_.empty());
    CHECK(blank->mScore_ == 0);
}

TEST_CASE("the expedition's tier for an attack is the one below the first that recommends as much or more") {
    NewPlayer game;
    ModeCatalogue& modes = Running<ModeCatalogue>();
    const auto& tiers = modes.mExpeditionAutoDifficultyDataDic_;
    REQUIRE(tiers.size() > 3);
    const auto recommended = [&](int row) { return tiers.at(row)->mRecommendAtk_; };
    // An attack below the first tier has no tier beneath it, so it is held at tier 0.
    CHECK(modes.GetExpeditionAutoDifficultyIndexNumByAtk(recommended(0) - 1) == tiers.at(0));
    // One above tier 2's figure makes tier 3 the first to recommend as much or more, and the one
    // below that is tier 2. This needs tier 3 to recommend more than tier 2.
    CHECK(modes.GetExpeditionAutoDifficultyIndexNumByAtk(recommended(2) + 1) == tiers.at(2));
    // No tier is expected to recommend a million, so the search runs off the end and the last tier
    // is the answer.
    CHECK(modes.GetExpeditionAutoDifficultyIndexNumByAtk(1'000'000) == std::prev(tiers.end())->second);
    CHECK(modes.GetExpeditionAutoDifficultyData(1) == tiers.at(1));
    CHECK(modes.GetExpeditionDifficultyData(100) == nullptr);
}
