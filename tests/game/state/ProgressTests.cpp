/*
 * Covers the progress that outlasts a battle: bonuses from granted planes and pilots, the plane a
 * battle flies, rank experience, the talent ladder and the made-up player name. Apart from the
 * talent draw, which works on a plain value, the cases build a NewPlayer first and reach the
 * shared state through Running<> and Manager<>. They write many fields directly, so the order
 * matters: a plane bonus is read again only after the sum has been marked stale.
 */
#include <doctest/doctest.h>

#include <thread>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/rules/TalentDraw.h"
#include "data/skills/TalentSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/PlaneSelection.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "support/game/NewPlayer.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

TEST_CASE("a granted plane's bonuses for the fleet count at once, and its own only when it is flown") {
    NewPlayer game;
    using enum PlaneExtraABType;
    Roster& roster = Running<Roster>();
    const auto plane = roster.GetPlaneDataByType(PlaneType::PlaneComet);
    plane->mLv_ = 5;
    // The entries split the conditions: 3 for the fleet at level 5, 20 for the plane itself, and
    // 100 for the fleet that waits for level 6. A sum with the 100 in it would mean that the
    // active level was ignored.
    plane->mABList_ = {{{.mABValue_ = 3, .mActiveLv_ = 5, .mEffectAllTag_ = true}, pabDodge},
                       {{.mABValue_ = 20, .mActiveLv_ = 5}, pabDodge},
                       {{.mABValue_ = 100, .mActiveLv_ = 6, .mEffectAllTag_ = true}, pabDodge}};
    CHECK(roster.GetPlaneAttributeVal(pabDodge) == 0);
    Running<Storage>().AddBaseItemToStorage(Storage::CreateBaseItem(tables::Plane::kNumber, 1, 1), true);
    // The sum was already read as 0 above, so a grant through Storage refreshes it without a call
    // to SetPlaneAbUpdateDirty.
    CHECK(roster.GetPlaneAttributeVal(pabDodge) == 3);
    Manager<PlaneSelection>().mCurSelectedPlaneIndex_ = 1;
    // The selection was written straight into its field, so the sum is marked stale by hand; it
    // then gives 3 + 20.
    roster.SetPlaneAbUpdateDirty();
    CHECK(roster.GetPlaneAttributeVal(pabDodge) == 23);
}

TEST_CASE("a granted pilot's bonus counts from the stage that opens pilots") {
    NewPlayer game;
    constexpr auto kDodge = PilotExtraABType::eDodge;
    Roster& roster = Running<Roster>();
    roster.GetCurPilotDataByType(PilotType::PilotIndex2)->mABList_ = {
        {{.mABValue_ = 7, .mEffectAllTag_ = true}, kDodge}};
    CHECK_FALSE(roster.GetAllPilotAttribute().contains(kDodge));
    Running<Storage>().AddBaseItemToStorage(Storage::CreateBaseItem(tables::Pilot::kNumber, 2, 1), true);
    CHECK(roster.GetAllPilotAttribute().at(kDodge) == 7);
    // The collected attributes hold the 7 as soon as the pilot is granted, but this query stays at
    // 0 until the stage is reached.
    CHECK(roster.GetPilotAttributeVal(kDodge) == 0);
    Running<PlayerProgress>().mAchieveStage_ = UnlockStages::UL_PilotUpgrade;
    CHECK(roster.GetPilotAttributeVal(kDodge) == 7);
}

TEST_CASE("a battle may lend the player another plane") {
    NewPlayer game;
    PlaneSelection& selection = Manager<PlaneSelection>();
    CurrentBattle& battle = Manager<CurrentBattle>();
    const auto flown = [] { return Running<Roster>().GetPlayerPlaneData()->mDataIndex_; };
    // Each source has its own index, so the number read back tells which one won: 2 is selected, 3
    // belongs to endless runs, 0 to the first play.
    selection.mCurSelectedPlaneIndex_ = 2;
    selection.EndlessRunningPlaneIndex = 3;
    battle.mFirstPlayTag_ = true;
    battle.SetGameState(GameState::ePlaying);
    CHECK(flown() == 0);
    // After the revival with a lent plane the index reads as 11, whichever plane was lent.
    selection.mTrialPlaneRevivedTag_ = true;
    CHECK(flown() == 11);
    selection.mShowTutorialPlaneControl_ = 1;
    CHECK(flown() == 11);
    battle.mGameModeType_ = GameModeType::eEndlessMode;
    CHECK(flown() == 3);
    // The tags are still set here; leaving play is enough to bring the selected plane back.
    battle.SetGameState(GameState::eNormal);
    CHECK(flown() == 2);
}

TEST_CASE("rank experience carries over, and stops one short at the top") {
    NewPlayer game;
    PlayerProgress& progress = Running<PlayerProgress>();
    const RefreshWatch rankUps("RandLevelUp");
    // Pays for ranks 0 and 1 and leaves 20. It is added in two calls, so the first 10 must be kept
    // for the second.
    const int gain = PlayerProgress::GetRankUpgradeExp(0) + PlayerProgress::GetRankUpgradeExp(1) + 20;
    progress.AddRankExp(10);
    progress.AddRankExp(gain - 10);
    CHECK(progress.mRankLevel_ == 2);
    CHECK(progress.mRankExp_ == 20);
    CHECK(progress.GetTotalExpVal() == gain);
    CHECK(rankUps.Texts().size() == 2);

    progress.AddRankExp(100'000'000);
    CHECK(progress.mRankLevel_ == 99);
    CHECK(progress.mRankExp_ == progress.GetCurRankUpgradeExp() - 1);
}

TEST_CASE("the talent draw hands out what is due, and otherwise keeps the levels even") {
    using enum TalentType;
    // The levels are indexed by TalentType, and {} means nine zeros. In the sixth row the talents
    // at 4 are left out because they stand three above the one at 1, while the one at 3 is still
    // allowed.
    const struct {
        const char* name;
        std::array<int, 9> levels;
        int nextStep;
        bool isTimeCollectOpen;
        std::vector<TalentType> candidates;
    } cases[] = {
        {"the opening skill comes first", {}, 1, false, {eSelectSkill}},
        {"the patrol comes even before it", {}, 1, true, {eTimeCollect}},
        {"equipment is due from the tenth step", {1, 1, 1, 1, 1, 1, 0, 0, 1}, 10, true, {eRiseEquipment}},
        {"early steps bring new talents", {1, 1, 0, 1, 0, 1, 0, 0, 1}, 7, false, {eRisePropRecovery, eRiseSpeed}},
        {"or else any", {10, 1, 10, 10, 10, 1, 0, 0, 1}, 8, false, {eRiseAttack, eRiseLevelupRecovery}},
        {"none gets over two ahead", {4, 3, 4, 4, 4, 4, 1, 0, 1}, 26, false, {eRiseAttack, eRiseEquipment}},
        {"the ladder is finished", {}, -1, true, {}},
    };
    for (const auto& test : cases) {
        INFO(std::string(test.name));
        TalentDraw draw{.nextStep = test.nextStep, .isTimeCollectOpen = test.isTimeCollectOpen};
        for (int i = 0; i < std::ssize(test.levels); ++i) {
            const auto type = static_cast<TalentType>(i);
            // Types from eTimeCollect on have a single level, so a 1 there is already the top.
            draw.talents.push_back({type, test.levels[i], type >= eTimeCollect ? 1 : 10});
        }
        CHECK(draw.Candidates() == test.candidates);
    }
}

TEST_CASE("climbing the whole ladder raises every talent to its top") {
    NewPlayer game;
    Talents& talents = Running<Talents>();
    Running<Wallet>().mGold = 100'000'000;
    const auto climb = [&] {
        int steps = 0;
        // The cap of 200 ends the loop even if the conditions keep holding.
        for (; steps < 200 && talents.IsTalentAchieveUpgradeConditions(); ++steps) {
            talents.UpgaradeTalentSkill(static_cast<TalentType>(talents.GetRandTalentResult()));
        }
        return steps;
    };
    const int atRankZero = climb();
    CHECK(atRankZero > 0);
    CHECK(atRankZero < 10);

    Running<PlayerProgress>().mRankLevel_ = 99;
    Running<PlayerProgress>().mAchieveStage_ = UnlockStages::UL_Tanlent_TimeCollect;
    // A step raises one talent by one level, so the total is the same whatever order the random
    // draws take.
    CHECK(atRankZero + climb() == talents.mMaxTalentLevel_);
    for (const auto& [type, talent] : talents.GetAllTalentData()) CHECK(talent->mLv_ == talent->mMaxLv_);
}

TEST_CASE(
    "a made-up name comes from the game's clock and its seed: two devices that start together differ, and no "
    "name has a minus") {
    const auto nameOf = [](uint64_t seed, std::chrono::milliseconds later) {
        NewPlayer game(seed);
        game.Clock().Advance(later);
        const std::string name = Running<PlayerProfile>().PlayerName();
        // Once made up, it is kept.
        game.Clock().Advance(std::chrono::seconds(1));
        CHECK(Running<PlayerProfile>().PlayerName() == name);
        return name;
    };
    const std::string first = nameOf(1, {});
    CHECK(first.starts_with("Player"));
    // Real time passes while the game's clock does not, so an equal name next shows that the wall
    // clock plays no part.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    CHECK(nameOf(1, {}) == first);
    CHECK(nameOf(2, {}) != first);
    CHECK(nameOf(1, std::chrono::milliseconds(1)) != first);
    // The word and a number, never a minus, whatever the clock and the seed.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        const std::string name = nameOf(seed, std::chrono::hours(seed));
        CAPTURE(name);
        // "Player" takes six characters, so a longer name leaves at least one for the digit check,
        // which would pass on an empty rest.
        CHECK(name.size() > 6);
        CHECK(std::ranges::all_of(name.substr(6), [](unsigned char c) { return std::isdigit(c) != 0; }));
    }
    // A name that an earlier version made up is the player's, and stays as it was.
    NewPlayer game;
    Running<PlayerProfile>().SetPlayerName("Player-141767931");
    CHECK(Running<PlayerProfile>().PlayerName() == "Player-141767931");
}
