/*
 * Copies the numbers of the wave that is starting into the fields that the battle reads, from the
 * endless wave in endless mode and otherwise from the current stage's wave list. Both paths
 * restart the count of dropped recovery pick-ups and can roll for an extra gem.
 */
#include "game/state/battle/WaveValues.h"

#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/StageCatalogue.h"

void WaveValues::initNewWaveSomeVar() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eEndlessMode)) {
        TakeEndlessWave();
        Running<BattleDrops>().RefreshEndlessDropInfo();
        return;
    }
    const auto stage = Running<StageCatalogue>().mCurrentStageData_;
    const int index = battle.GetCurrentWaveIndex();
    if (stage && index >= 0 && index < std::ssize(stage->mBattleWaveDataList_)) {
        TakeStageWave(*stage->mBattleWaveDataList_[index]);
    }
}

// The table gives enemy changes in percent, so 150 becomes a factor of 1.5.
void WaveValues::TakeStageWave(const BattleWaveData& wave) {
    mCurDroppedHpRecoveryObjectCount_ = 0;
    mCurDropHpRecoveryObjectVal_ = wave.mWaveRecoverHpDropRate_;
    mCurMaxDroppedHpRecoveryObjectCount_ = wave.mWaveRecoverHpDropMaxCount_;
    mStageEnemyHpRiseFactor_ = wave.mWaveEnemyHpChangeValue_ / 100.f;
    mStageEnemyAtkRiseFactor_ = wave.mWaveEnemyAttackChangeValue_ / 100.f;
    mStageGoldValue_ = wave.mWaveGoldDropCount_;
    mStageGoldValueOfSage_ = wave.mWaveGoldDropCountOfSage_;
    RollGems(wave.mWaveExp_);
}

void WaveValues::TakeEndlessWave() {
    const EndlessWaves& endless = Manager<EndlessWaves>();
    const EndlessWaves::EndlessWaveData* running = endless.RunningEndlessWave();
    // With no endless wave running, a default record stands in; both enemy factors then become 0,
    // the experience stays at 1 and no gem is rolled.
    const EndlessWaves::EndlessWaveData wave = running ? *running : EndlessWaves::EndlessWaveData{};

    mCurDroppedHpRecoveryObjectCount_ = 0;
    mCurDropHpRecoveryObjectVal_ = wave.mRecoveryDropRate_;
    mCurMaxDroppedHpRecoveryObjectCount_ = wave.mRecoveryDropMaxCount_;
    // Endless ratios are factors already and are not divided by 100: 1.5 with an extra 0.2 gives
    // 1.7.
    mStageEnemyHpRiseFactor_ = running ? wave.mHpRatio_ + endless.EndlessWaveExtraHpFactor() : 0.f;
    mStageEnemyAtkRiseFactor_ = running ? wave.mAtkRatio_ + endless.EndlessWaveExtraAtkFactor() : 0.f;
    mStageGoldValue_ = wave.mGoldTotalValue_;
    mStageGoldValueOfSage_ = wave.mGoldTotalValueOfSage_;
    mStageExpValue_ = 1;
    if (running) RollGems(wave.mWaveExp_);
}

// A rise of 30 wins on rolls 0 to 29, so 10 gems become 11. A miss leaves mIsHasPropExpAddition_
// as it was.
void WaveValues::RollGems(int gems) {
    BattleLevel& level = Running<BattleLevel>();
    mStageExpValue_ = gems;
    // From 0 to 100, so even a chance of 100 can fail.
    if (Random::Range(0, 101) < level.mExpRisePercent_) {
        level.mIsHasPropExpAddition_ = true;
        ++mStageExpValue_;
    }
}
