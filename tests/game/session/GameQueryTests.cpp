/*
 * Checks the answers that menus and battles ask of the session: power, page targets, new marks,
 * the plane flown and war zones. Most cases set fields of the running managers directly and then
 * compare what a query derives from them. The last case works on real files in the data folder,
 * where the order of the two replacements matters.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "data/skills/StageSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/GameQueries.h"
#include "game/session/PlaneSelection.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/WarZones.h"
#include "game/state/PlayerProgress.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/LoginState.h"
#include "support/game/NewPlayer.h"
#include "tables/StageSkill.h"

TEST_CASE("a new player's power is the plane's attack and health, the first figure playing no effect") {
    NewPlayer game;
    const PlayerStats& stats = Running<PlayerStats>();
    const float expected = static_cast<float>(stats.GetPlayerBaseAttackValue()) * 1.8f +
                           static_cast<float>(stats.GetPlayerBaseMaxHp()) * 1.15f;
    GameQueries& queries = Manager<GameQueries>();
    // Zero means that no power has been worked out yet; the first call stores its figure here, and
    // a repeated call must return the same one.
    CHECK(queries.mTempPower_ == 0);
    const int power = queries.Power();
    // A lower bound, because the sum covers only base attack and health; for example, an expected
    // 230.2 asks for at least 231.
    CHECK(power >= static_cast<int>(std::ceil(expected)));
    CHECK(queries.mTempPower_ == power);
    CHECK(queries.Power() == power);
}

TEST_CASE("the targets of the main menu's pages turn its pages") {
    NewPlayer game;
    RefreshWatch pages("Topbar_SkipToPage");
    GameQueries& queries = Manager<GameQueries>();
    for (const int target : {0, 3, 6, 7, 9}) queries.GoToTarget(target);
    // Five targets give only four page turns: 0 and 3 turn to pages of their own number, two of
    // the others share page 1, and one sends no page at all.
    CHECK(pages.Texts() == std::vector<std::string>{"0", "3", "1", "1"});
}

TEST_CASE("stage skills are new until seen, but never on the first stage; a stage lists what it unlocks") {
    NewPlayer game;
    // The stage is read from the table, so the case still holds when the unlock stage is changed
    // there.
    const int stage = Cell(tables::StageSkill::UnlockStage, tables::StageSkill::row::FireChain);
    const SharedList<StageSkill> unlocked = GameQueries::getUnluckStageSkills(stage);
    REQUIRE_FALSE(unlocked.empty());
    bool hasFireChain = false;
    for (const auto& skill : unlocked) {
        // The flag starts false, so the check fails both when the skill is missing from the list
        // and when it is listed as an improvement.
        if (skill->mDataIndex_ == tables::StageSkill::row::FireChain) hasFireChain = !skill->IsImproved();
    }
    CHECK(hasFireChain);
    GameQueries& queries = Manager<GameQueries>();
    CHECK(queries.IsShowNewMark(unlocked));
    *SessionFlags::IsUseTcp = false;
    // Marking the same list as seen is what takes the new mark away.
    Manager<PlayerHistory>().SetNewMarked(unlocked);
    CHECK_FALSE(queries.IsShowNewMark(unlocked));
}

TEST_CASE("an archive's stage 11 goes back to stage 10 at its first wave") {
    NewPlayer game;
    PlayerProgress& progress = Running<PlayerProgress>();
    progress.mAchieveStage_ = 11;
    progress.mAchieveWave_ = 4;
    GameQueries::CheckWrongStage();
    CHECK(progress.mAchieveStage_ == 10);
    CHECK(progress.mAchieveWave_ == 0);
    // Stage 12 is left as it is, which shows that the correction is not a cap at 10 for whatever
    // lies above.
    progress.mAchieveStage_ = 12;
    GameQueries::CheckWrongStage();
    CHECK(progress.mAchieveStage_ == 12);
}

TEST_CASE("after the revival with a lent plane, the plane flown reads as 11 outside the menu") {
    NewPlayer game;
    PlaneSelection& planes = Manager<PlaneSelection>();
    planes.mShowTutorialPlaneControl_ = 1;
    planes.mTrialPlaneRevivedTag_ = true;
    // The lent plane counts only in battle: with the same two fields set, the normal state further
    // down gives the player's own selection again.
    Manager<CurrentBattle>().SetGameState(GameState::ePlaying);
    CHECK(planes.GetCurSelectedPlaneIndex() == 11);
    Manager<CurrentBattle>().SetGameState(GameState::eNormal);
    CHECK(planes.GetCurSelectedPlaneIndex() == planes.mCurSelectedPlaneIndex_);
}

TEST_CASE("a ranking without a partition of its own takes the login's, after the login's prefix") {
    NewPlayer game;
    WarZones& zones = Manager<WarZones>();
    // With no partition known the answer is the text -1. Once 7 is stored for the ranking and the
    // prefix is eu, the two are joined to eu7.
    CHECK(zones.GetPlayerWarZoneID(RankType::RT_Endless) == "-1");
    zones.SetPlayerWarZoneID(RankType::RT_Endless, 7);
    LoginState::WARZONE_PREFIX = "eu";
    CHECK(zones.GetPlayerWarZoneID(RankType::RT_Endless) == "eu7");
}

#include <filesystem>
#include <fstream>

#include "engine/core/runtime/Engine.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/session/TestEntries.h"

TEST_CASE("the test entries grant at once, and the replaced test file keeps its backup") {
    NewPlayer game;
    // The grant is measured as a difference, so keys that the new player may already hold do not
    // matter.
    const int keys = NewPlayer::CountOf(ItemType::eKeyEpic);
    TestEntries::AddNewItem(11, static_cast<int>(ItemType::eKeyEpic), 3);
    CHECK(NewPlayer::CountOf(ItemType::eKeyEpic) == keys + 3);
    TestEntries::DoTestPop();
    CHECK(Manager<BattleResult>().IsUnluckStage);
    CHECK(Manager<SettlementMarks>().IsPopUpRate);

    const auto folder = Engine::Current().DataFolder() / "GameArchives" / "Test";
    // The first replacement finds no earlier file, so there is nothing to back up. The second
    // moves the existing one to testbak, and the temporary name must be gone afterwards.
    TestEntries::TestReplace();
    CHECK(std::filesystem::exists(folder / "test"));
    CHECK_FALSE(std::filesystem::exists(folder / "testbak"));
    TestEntries::TestReplace();
    CHECK(std::filesystem::exists(folder / "testbak"));
    CHECK_FALSE(std::filesystem::exists(folder / "testtemp"));
}
