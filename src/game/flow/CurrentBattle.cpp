#include "game/flow/CurrentBattle.h"

#include "data/stages/StageData.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/battle/StageCatalogue.h"

void CurrentBattle::SetCurrentStageIndex(int index) {
    mCurrentStageIndex_ = index;
    NotBuiltYet("GameRunningData::SetCurrentStageData");
}

void CurrentBattle::SetCurrentActivityModeType(int type, bool SrcSet) {
    mActivityModeType_ = type;
    NotBuiltYet("GameRunningData::SetCurrentActivityStageData");
    mGameModeType_ = GameModeType::eActivityMode;
    if (SrcSet) mSrcActivityModeType_ = type;
}

void CurrentBattle::SetCurrentFirstPlayModeIndex(int index) {
    mCurrentStageIndex_ = index;
    NotBuiltYet("GameRunningData::SetCurrentFirstPlayModeStageData");
}

std::shared_ptr<StageData> CurrentBattle::CurrentStage() const {
    return Running<StageCatalogue>().GetCurrentStageData();
}

ActivityType CurrentBattle::CurrentStageKind() const {
    const auto stage = CurrentStage();
    return stage ? stage->mActivityType_ : ActivityType::eNormal;
}

bool CurrentBattle::IsActivity(ActivityType kind) const {
    return IsMode(GameModeType::eActivityMode) && CurrentStageKind() == kind;
}

void CurrentBattle::SetGameState(GameState state) {
    mGameStateV_ = state;
    if (state != GameState::eEndPlay) return;
    for (const char* name : {BattleRoutine::kStartGame, BattleRoutine::kNextWave, BattleRoutine::kStartEndlessGame,
                             BattleRoutine::kNextEndlessWave, BattleRoutine::kNextPvpWave}) {
        Host().StopRoutine(name);
    }
}

void CurrentBattle::UpdateRunningStageProgress() {
    const auto stage = CurrentStage();
    if (!stage || (stage->mActivityType_ != ActivityType::eNormal && stage->mActivityType_ != ActivityType::eEndless))
        return;
    mRunningStageProgress = std::clamp(static_cast<float>(mCurrentWave_ - 1) / stage->mWaveCount_, 0.f, 1.f);
}

void CurrentBattle::SetPlayerControlMode(PlayerControlMode mode) {
    mPlayerControlMode_ = mode;
    if (mPlayer_) NotBuiltYet("Player::mControlMode_");
}

void CurrentBattle::SetPilotSkillMode(PilotSkillMode mode) {
    mPilotSkillMode_ = mode;
    NotBuiltYet("GameManager::SaveSettingInfo");
    UI_Manager::Refresh("UI_InGame_ChangePilotSkillMode");
}

void CurrentBattle::UpdateBattleTimer() {
    if (mBattleTimer_ >= 0.f && mGameStateV_ == GameState::ePlaying) mBattleTimer_ += Time::Delta();
}
