/*
 * Keeps which battle is chosen and how far it has come. The stage's data is not held here: the
 * setters tell StageCatalogue which stage is current, and the questions about it read it back
 * through CurrentStage(), with a fallback answer when that is null. The state kept by SetGameState
 * also decides whether the battle's clock runs.
 */
#include "game/flow/CurrentBattle.h"

#include "battle/player/Player.h"
#include "data/stages/StageData.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/ArchiveSections.h"

void CurrentBattle::SetCurrentStageIndex(int index) {
    mCurrentStageIndex_ = index;
    // The catalogue has to switch first, because CurrentStage() reads from it. If it has no stage,
    // the earlier mode stays.
    Running<StageCatalogue>().SetCurrentStageData(index);
    if (const auto stage = CurrentStage()) mGameModeType_ = stage->mGameModeType_;
}

void CurrentBattle::SetCurrentActivityModeType(int type, bool SrcSet) {
    mActivityModeType_ = type;
    Running<StageCatalogue>().SetCurrentActivityStageData(type);
    mGameModeType_ = GameModeType::eActivityMode;
    if (SrcSet) mSrcActivityModeType_ = type;
}

void CurrentBattle::SetCurrentFirstPlayModeIndex(int index) {
    mCurrentStageIndex_ = index;
    Running<StageCatalogue>().SetCurrentFirstPlayModeStageData(index);
}

std::shared_ptr<StageData> CurrentBattle::CurrentStage() const {
    return Running<StageCatalogue>().GetCurrentStageData();
}

ActivityType CurrentBattle::CurrentStageKind() const {
    const auto stage = CurrentStage();
    return stage ? stage->mActivityType_ : ActivityType::eNormal;
}

bool CurrentBattle::IsDifficulty(StageDifficulty difficulty) const {
    const auto stage = CurrentStage();
    return stage && stage->mStageDf_ == difficulty;
}

bool CurrentBattle::IsScrollMapStage() const {
    const auto stage = CurrentStage();
    return stage && stage->mStageType_ == StageType::eScrollMap;
}

int CurrentBattle::WaveCount() const {
    const auto stage = CurrentStage();
    return stage ? stage->mWaveCount_ : 0;
}

std::shared_ptr<BattleWaveData> CurrentBattle::WaveRow(int index) const {
    const auto stage = CurrentStage();
    // The null case is part of normal use: with the wave counter still at 1, GetCurrentWaveIndex()
    // gives -1.
    if (!stage || index < 0 || index >= std::ssize(stage->mBattleWaveDataList_)) return nullptr;
    return stage->mBattleWaveDataList_[index];
}

bool CurrentBattle::IsActivity(ActivityType kind) const {
    return IsMode(GameModeType::eActivityMode) && CurrentStageKind() == kind;
}

void CurrentBattle::SetGameState(GameState state) {
    mGameStateV_ = state;
    if (state != GameState::eEndPlay) return;
    // Routines are stopped by name, so a new one that carries the battle on must be added here, or
    // it would outlive the end.
    for (const char* name : {BattleRoutine::kStartGame, BattleRoutine::kNextWave, BattleRoutine::kStartEndlessGame,
                             BattleRoutine::kNextEndlessWave, BattleRoutine::kNextPvpWave}) {
        Host().StopRoutine(name);
    }
}

void CurrentBattle::UpdateRunningStageProgress() {
    const auto stage = CurrentStage();
    if (!stage || (stage->mActivityType_ != ActivityType::eNormal && stage->mActivityType_ != ActivityType::eEndless))
        return;
    // The counter is 1 before the first wave, hence the subtraction: with 20 waves, counter 11
    // gives 10 / 20 = 0.5. Without the cast the division could drop the fraction. Other kinds of
    // stage return above and keep the last value.
    mRunningStageProgress = std::clamp(static_cast<float>(mCurrentWave_ - 1) / stage->mWaveCount_, 0.f, 1.f);
}

void CurrentBattle::SetPlayerControlMode(PlayerControlMode mode) {
    mPlayerControlMode_ = mode;
    if (mPlayer_) mPlayer_->mControlMode_ = mode;
}

void CurrentBattle::SetPilotSkillMode(PilotSkillMode mode) {
    mPilotSkillMode_ = mode;
    SaveSection(ArchiveSection::eSettings);
    UI_Manager::Refresh("UI_InGame_ChangePilotSkillMode");
}

void CurrentBattle::UpdateBattleTimer() {
    // A negative timer is switched off and stays so until it is set to 0 or more; outside ePlaying
    // it stands still.
    if (mBattleTimer_ >= 0.f && mGameStateV_ == GameState::ePlaying) mBattleTimer_ += Time::Delta();
}
