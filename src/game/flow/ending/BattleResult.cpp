#include "game/flow/ending/BattleResult.h"

#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"

namespace {

/// The types of the daily and weekly tasks, and of a new player's tasks, that a battle advances.
enum class Task { eKillEnemy = 3, eKillBoss = 4, ePlayActivityGame = 12, ePlayNormalGame = 13, ePlayEndlessGame = 23 };
enum class NoviceTask {
    NST_ePlayActivityGame = 3,
    NST_ePlayEndlessGame = 4,
    NST_ePlayIllegalWarZone = 5,
    NST_eKillEnemy = 7,
    NST_eKillBoss = 8,
};

/// The first rows of the activities are the two daily ones.
constexpr int kDailyActivities = 2;

void Advance(Task task, int by = 1) {
    NotBuiltYet("GameRunningData::UpdateDailyTaskByType");
    NotBuiltYet("GameRunningData::UpdateWeekTaskProgress");
}

void Advance(NoviceTask task, int by = 1) {
    NotBuiltYet("GameRunningData::SetCompleteCountByTaskType");
}

}  // namespace

void BattleResult::BeforeBackMainMenuCallback() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsNormalModeType()) {
        if (battle.mCurrentStageIndex_ >= Running<PlayerProgress>().mAchieveStage_) SettleFurthestStage();
        Advance(Task::ePlayNormalGame);
    }
    mFirstPlayBackTag = battle.mFirstPlayTag_;
    CountKills();
    CountModeTasks();
    if (UI_Manager::GetInstance()->GetWindow("UI_InGame", UILayer::kCommon)) NotBuiltYet("UI_InGame::mGameTime_");
    battle.mStageHalfStartTag = false;
}

void BattleResult::ClearDataWhenBattleQuit() {
    NotBuiltYet("GameRunningData::ClearBattleTimeLimitBox");
    if (Manager<CurrentBattle>().IsNormalModeType()) {
        mDropEquipMaxCount_ += Running<BattleDrops>().mDroppedEquipCountInBattleScene_;
    }
}

void BattleResult::SettleFurthestStage() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    PlayerProgress& progress = Running<PlayerProgress>();
    progress.mAchieveStage_ = battle.mCurrentStageIndex_;
    progress.mAchieveWave_ = std::max(progress.mAchieveWave_, battle.GetCurrentWaveIndex());
    if (progress.mAchieveWave_ >= battle.WaveCount()) PassStage();
    NotBuiltYet("GameManager::SaveStageProgress");
    Manager<FailureOffer>().NoteResult(battle.mCurrentStageIndex_, IsUnluckStage);
}

void BattleResult::PassStage() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    PlayerProgress& progress = Running<PlayerProgress>();
    ++progress.mAchieveStage_;
    progress.mAchieveWave_ = 0;
    NotBuiltYet("KeloSdk::SetUserProperty");
    if (battle.mCurrentStageIndex_ < std::ssize(Running<StageCatalogue>().mAllStageDataList_) - 1) {
        IsUnluckStage = true;
        ++battle.mCurrentStageIndex_;
    } else {
        IsCompletedAllStage = true;
        NotBuiltYet("GameManager::SaveOtherInfo");
    }
    battle.SetCurrentStageIndex(battle.mCurrentStageIndex_);
}

void BattleResult::CountKills() {
    const int bosses = Running<BattleTally>().mKillBossCountInBattle_;
    const int others = Running<BattleTally>().mKillMonsterCountInBattle_;
    if (bosses + others <= 0) return;
    Advance(Task::eKillBoss, bosses);
    Advance(Task::eKillEnemy, others);
    Advance(NoviceTask::NST_eKillBoss, bosses);
    Advance(NoviceTask::NST_eKillEnemy, others);

    int& total = Running<PlayerProfile>().mTotalKillCount_;
    if (total < 0) return;
    total += bosses + others;
    NotBuiltYet("GameManager::SavePlayerInfo");
}

void BattleResult::CountModeTasks() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eEndlessMode)) {
        Advance(Task::ePlayEndlessGame);
        Advance(NoviceTask::NST_ePlayEndlessGame);
    } else if (battle.IsMode(GameModeType::eActivityMode)) {
        Advance(Task::ePlayActivityGame);
        if (battle.mActivityModeType_ < kDailyActivities) {
            Advance(NoviceTask::NST_ePlayActivityGame);
        } else if (battle.IsScrollMapStage()) {
            Advance(NoviceTask::NST_ePlayIllegalWarZone);
        }
    }
}
