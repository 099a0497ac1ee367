/*
 * Checks that an unfinished battle is taken up again after a relaunch, and that one saved under
 * another game version is not. Both cases start from HurtInWaveFive, which plays to a known wave,
 * set of skills and loss of hit points, and then look into the stored archive or change it before
 * they relaunch. LogInAndPlay is the journey's way into battle and decides between resuming and
 * starting anew. The battle's wave counter runs two ahead of the number that WaitForWave takes: it
 * is 5 once wave 3 has come.
 */
#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "data/skills/StageSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/state/battle/HeldSkills.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "support/player/Journey.h"

namespace {

constexpr int kStage = 1;
constexpr auto kSkill = StageSkillType::ePlayerAtkUpNormal;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// What the login and the play page do: resume the saved battle if there is one, or else start a new one.
void LogInAndPlay() {
    Manager<PlayerArchive>().LoadOrCreateArchieve("player");
    auto& saved = Manager<SavedBattle>();
    // Read before the code below sets the saved flag for a new battle, which would otherwise look
    // like one to resume.
    Battle().mResumeGameTag = saved.mInBattleTag_;
    if (Battle().mResumeGameTag) return;
    Battle().SetCurrentStageIndex(kStage);
    // Set before the save, so that the stored battle counts as one in progress at the next login.
    saved.mInBattleTag_ = true;
    saved.SaveBattleAndDetail();
}

/// A battle whose plane has two levels of a skill, and is hurt, when the wave counter reaches 5.
struct HurtInWaveFive : Journey {
    HurtInWaveFive() {
        Begin({.chooseBattle = LogInAndPlay});
        // Passes through waves 0, 1 and 2 without fighting them. The skill is added in the last
        // two only, which gives its two levels.
        for (int wave = 0; wave < 3; ++wave) {
            WaitForWave(wave);
            REQUIRE(RunUntil([] { return static_cast<bool>(Battle().mCurrentWaveController_); }));
            if (wave > 0) Running<HeldSkills>().AddStageSkillToPlayer(StageSkill::Create(kSkill), false, false);
            // Removed at once, so that the next pass waits for the new wave's controller and does
            // not find the old one.
            Battle().mCurrentWaveController_->GetNode().DestroyNow();
            Manager<WaveProgress>().DoNextWaveLogic();
        }
        WaitForWave(3);
        REQUIRE(Battle().mCurrentWave_ == 5);
        Battle().mPlayer_->ChangePlayerHp(-37);
    }

    void RelaunchUntilLoggedIn() {
        Relaunch();
        REQUIRE(RunUntil([] { return CurrentArchive() != nullptr; }));
    }
};

}  // namespace

TEST_CASE_FIXTURE(HurtInWaveFive, "a battle that was quit in wave 5 resumes there with its skills and hit points") {
    const int hp = Battle().mPlayer_->GetHp();
    REQUIRE(hp < Battle().mPlayer_->GetMaxHp());
    // Nothing depends on a save at quitting, which a killed program would not make.
    ArchiveData stored("player");
    stored.Load();
    // The archive is read while the game still runs, so this is what had been stored by then. With
    // 63 hit points left, the text is {"PlayerHp":63}.
    CHECK(stored._mBattleDetailData_ == fmt::format(R"({{"PlayerHp":{}}})", hp));
    // One less than the counter's 5: a resumed battle starts at 4 and gets to 5 when its wave
    // comes.
    CHECK(stored._mBattleData_.find(R"("CurrentWave":4,)") != std::string::npos);

    // The second round quits a battle that was itself resumed, which must neither double the
    // skills nor change the hit points.
    for (int quit = 0; quit < 2; ++quit) {
        CAPTURE(quit);
        RelaunchUntilLoggedIn();
        CHECK(Battle().mResumeGameTag);
        CHECK(Battle().mCurrentWave_ == 4);
        WaitForWave(3);
        CHECK(Battle().mCurrentWave_ == 5);
        CHECK(Battle().mCurrentStageIndex_ == kStage);
        CHECK(Manager<SavedBattle>().mGettedStageSkillIndexList_ == std::vector<int>(2, static_cast<int>(kSkill)));
        CHECK(std::ranges::count(Running<HeldSkills>().mAllGettedStageSkillTypeList_, kSkill) == 2);
        CHECK(Battle().mPlayer_->GetHp() == hp);
    }
}

TEST_CASE_FIXTURE(HurtInWaveFive, "a battle that another version saved is not resumed") {
    Restart();
    ArchiveData stored("player");
    stored.Load();
    // Only the version changes and the rest of the save stays, so the version alone accounts for a
    // battle that is not resumed.
    stored.SetGameVersion(9);
    stored.Save();
    RelaunchUntilLoggedIn();
    CHECK_FALSE(Battle().mResumeGameTag);
    CHECK(Manager<SavedBattle>().mGettedStageSkillIndexList_.empty());
}
