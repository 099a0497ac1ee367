/*
 * Checks how the next wave, endless map or world boss is chosen from a list. The wave cases set
 * mode, round and used waves, and then compare the candidates as text. Random choices are repeated
 * often enough to show every outcome, or are checked for properties that hold for any order, such
 * as no map twice in a row.
 */
#include <doctest/doctest.h>

#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/waves/WavePicks.h"
#include "support/LogWatch.h"
#include "support/game/TestGame.h"

using enum GameModeType;

TEST_CASE("a wave's candidates depend on the mode and on what was played") {
    TestGame game;
    StageData stage;
    stage.mBattleWaveDataList_.push_back(std::make_shared<BattleWaveData>());
    // In defend mode each round draws from its own block of this many waves.
    stage.mBattleWaveDataList_[0]->mSecondStepWaveRandomRange_ = 2;
    WavePicks& picks = Manager<WavePicks>();
    // Takes the used set by value, because a caller may pass the set in picks itself, which is
    // overwritten here. "none" stands for no list at all.
    const auto candidates = [&](GameModeType mode, std::string_view text, std::set<std::string> used, int round = 0) {
        Manager<CurrentBattle>().mGameModeType_ = mode;
        Manager<CurrentBattle>().mCurrentWaveSecondStep_ = round;
        picks.mUsedWaveIndexSet = std::move(used);
        const auto names = picks.GetRandomWaveListByGameModeType(text, stage, 0);
        return names ? Join(*names, " ") : "none";
    };

    CHECK(candidates(eNormalMode, "12/15/18", {"15"}) == "12 18");
    // A used wave is taken out once and not everywhere, so the second 15 remains. A list that
    // would end up empty is given whole, as the next check shows.
    CHECK(candidates(eNormalMode, "15/15/18", {"15"}) == "15 18");
    CHECK(candidates(eNormalMode, "15", {"15"}) == "15");
    // Boss mode offers the first four unused waves, and the call itself marks them as used. The
    // next check passes on the set it left and gets the other four.
    for (int i = 0; i < 10; ++i) CHECK(candidates(eBossMode, "1/2/3/4/5/6/7/8", {}) == "1 2 3 4");
    CHECK(candidates(eBossMode, "1/2/3/4/5/6/7/8", picks.mUsedWaveIndexSet) == "5 6 7 8");
    // Only two waves are unused, too few for a group of four, so the used set is disregarded.
    CHECK(candidates(eBossMode, "1/2/3", {"2"}) == "1 2 3");
    // Round 2 covers the third block, waves 5 and 6, and 6 has been used. Round 3 would start
    // after the sixth wave, so it logs an error and gives nothing.
    CHECK(candidates(eDefendMode, "1/2/3/4/5/6", {"6"}, 2) == "5");
    ExpectedError tooFew("随机关卡数量不足");
    CHECK(candidates(eDefendMode, "1/2/3/4/5/6", {}, 3) == "none");

    std::set<std::optional<int>> drawn;
    // One of the three parts is drawn, and one that is not a number gives no value. If the parts
    // are equally likely, 50 draws miss one of them about five times in a billion.
    for (int i = 0; i < 50; ++i) drawn.insert(picks.UseWaveName("3:4:x"));
    CHECK(drawn == std::set<std::optional<int>>{std::nullopt, 3, 4});
}

TEST_CASE("no endless map comes again within a cycle, or twice in a row") {
    TestGame game;
    EndlessMaps maps{};
    CHECK(maps.GetRandEndlessMapPath().empty());
    maps.mAllEndlessMapPathList_ = {"A", "B", "C"};
    std::vector<std::string> flown{maps.GetEndlessMapPath(1)};
    for (int i = 0; i < 30; ++i) flown.push_back(maps.GetRandEndlessMapPath());
    CHECK(flown[0] == "B");
    // The map fetched by index counts towards the cycle, so the two random ones after it must be
    // the other two.
    CHECK(std::set(flown.begin(), flown.begin() + 3).size() == 3);
    // Looks across the ends of cycles too, where a fresh shuffle could otherwise begin with the
    // map just flown.
    CHECK(std::ranges::adjacent_find(flown) == flown.end());
    CHECK(maps.mAllEndlessMapPathList_[maps.mEndlessMapIndex_] == flown.back());
}

TEST_CASE("a world boss that the stage does not list is its first one") {
    BattleMaps maps;
    maps.SwitchWorldBossIndex = 1;
    CHECK(maps.OfWorldBoss("a|b|c").path == "b");
    maps.SwitchWorldBossIndex = 5;
    CHECK(maps.OfWorldBoss("a|b|c").path == "a");
    CHECK(maps.OfWorldBoss("a|b|c").number == 0);
}
