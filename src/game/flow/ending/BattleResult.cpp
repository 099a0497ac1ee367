/*
 * Carries a finished battle over into the player's lasting state. BeforeBackMainMenuCallback
 * settles the stage progress first, where SettleFurthestStage calls PassStage once all waves are
 * done, and then the chests, kills and tasks. ClearDataWhenBattleQuit deals with the chests and
 * the equipment drops alone. IsUnluckStage and IsCompletedAllStage are raised on the way and not
 * lowered again by this code.
 */
#include "game/flow/ending/BattleResult.h"

#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/state/rewards/TimedChests.h"

namespace {

/// The first rows of the activities are the two daily ones.
constexpr int kDailyActivities = 2;

void CreditDayAndWeek(DailyTaskType task, int count = 1) {
    CreditDailyTask(task, count);
    CreditWeekTask(task, count);
}

}  // namespace

void BattleResult::BeforeBackMainMenuCallback() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsNormalModeType()) {
        // A replay of an earlier stage leaves the progress alone: with the furthest stage at 7, a
        // battle on stage index 6 only earns the task.
        if (battle.mCurrentStageIndex_ >= Running<PlayerProgress>().mAchieveStage_) SettleFurthestStage();
        CreditDayAndWeek(DailyTaskType::ePlayNormalGame);
    }
    mFirstPlayBackTag = battle.mFirstPlayTag_;
    Running<TimedChests>().StoreBattleTimeLimitBoxes();
    CountKills();
    CountModeTasks();
    if (const auto time = BattleScreen().GameTime()) Running<BattleTally>().mGameTime_ = *time;
    battle.mStageHalfStartTag = false;
}

void BattleResult::ClearDataWhenBattleQuit() {
    Running<TimedChests>().ClearBattleTimeLimitBox();
    if (Manager<CurrentBattle>().IsNormalModeType()) {
        // Equipment dropped in the battle raises the sweeps' limit: 15 and 3 pieces make 18.
        mDropEquipMaxCount_ += Running<BattleDrops>().mDroppedEquipCountInBattleScene_;
    }
}

void BattleResult::SettleFurthestStage() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    PlayerProgress& progress = Running<PlayerProgress>();
    progress.mAchieveStage_ = battle.mCurrentStageIndex_;
    // A worse attempt keeps the better wave: after 12, an attempt that reaches 9 leaves 12.
    progress.mAchieveWave_ = std::max(progress.mAchieveWave_, battle.GetCurrentWaveIndex());
    if (progress.mAchieveWave_ >= battle.WaveCount()) PassStage();
    SaveSection(ArchiveSection::eStageProgress);
    // Comes after PassStage, so the index may already be that of the next stage.
    Manager<FailureOffer>().NoteResult(battle.mCurrentStageIndex_, IsUnluckStage);
}

void BattleResult::PassStage() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    PlayerProgress& progress = Running<PlayerProgress>();
    ++progress.mAchieveStage_;
    progress.mAchieveWave_ = 0;
    analytics::SetUserProperty("level_nopayment", progress.mAchieveStage_);
    // The last stage has no next one: of 40 stages, index 38 moves on to 39, but index 39 stays
    // and marks the campaign complete.
    if (battle.mCurrentStageIndex_ < Running<StageCatalogue>().GetAllStagesCount() - 1) {
        IsUnluckStage = true;
        ++battle.mCurrentStageIndex_;
    } else {
        IsCompletedAllStage = true;
        SaveSection(ArchiveSection::eOtherInfo);
    }
    battle.SetCurrentStageIndex(battle.mCurrentStageIndex_);
}

void BattleResult::CountKills() {
    const int bosses = Running<BattleTally>().mKillBossCountInBattle_;
    const int others = Running<BattleTally>().mKillMonsterCountInBattle_;
    // Without a kill nothing is credited or saved.
    if (bosses + others <= 0) return;
    CreditDayAndWeek(DailyTaskType::eKillBoss, bosses);
    CreditDayAndWeek(DailyTaskType::eKillEnemy, others);
    CreditNoviceTask(NoviceSevenDayTaskType::NST_eKillBoss, bosses);
    CreditNoviceTask(NoviceSevenDayTaskType::NST_eKillEnemy, others);

    int& total = Running<PlayerProfile>().mTotalKillCount_;
    // A negative total is left as it is and not saved.
    if (total < 0) return;
    total += bosses + others;
    SaveSection(ArchiveSection::ePlayerInfo);
}

void BattleResult::CountModeTasks() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eEndlessMode)) {
        CreditDayAndWeek(DailyTaskType::ePlayEndlessGame);
        CreditNoviceTask(NoviceSevenDayTaskType::NST_ePlayEndlessGame);
    } else if (battle.IsMode(GameModeType::eActivityMode)) {
        CreditDayAndWeek(DailyTaskType::ePlayActivityGame);
        // Rows 0 and 1 count for the novice task of the activities; from row 2 on only a scroll
        // map stage counts, for another task.
        if (battle.mActivityModeType_ < kDailyActivities) {
            CreditNoviceTask(NoviceSevenDayTaskType::NST_ePlayActivityGame);
        } else if (battle.IsScrollMapStage()) {
            CreditNoviceTask(NoviceSevenDayTaskType::NST_ePlayIllegalWarZone);
        }
    }
}
