/*
 * Keeps a battle in two archive sections, a full one and a small one for the hit points, and reads
 * both back into the managers that run the game. BattleKeys drives the full section both ways.
 * When reading, ReadEntry goes first and may end the read; after it come the course, the tallies,
 * the start, the endless run and the lists. Key serves both directions, while a separate Put and
 * Get mark a value whose reading differs from its writing.
 */
#include "save/sections/battle/BattleSections.h"

#include "battle/player/Player.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/score/BattleScore.h"
#include "game/session/PlaneSelection.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "save/files/SectionLayout.h"
#include "save/sections/battle/SkillListKey.h"

namespace {

/// Reads what is needed to start the battle anew, and says whether there is more to resume.
bool ReadEntry(Section& keys) {
    auto& saved = Manager<SavedBattle>();
    keys.Get("InBattleTag", saved.mInBattleTag_);
    // Without a battle to resume, the read ends here and the other managers keep what they hold.
    if (!saved.mInBattleTag_) return false;

    auto& battle = Manager<CurrentBattle>();
    keys.Get("GameModeType", battle.mGameModeType_);
    keys.Get("CurrentStageIndex", battle.mCurrentStageIndex_);
    keys.Get("CurrentWave", battle.mCurrentWave_);
    // CourseKeys stores one less than the running wave. Wave 5 is stored as 4 and comes back as 4;
    // wave 1 is stored as 0 and is lifted to 1 here, so the counter never starts below 1.
    battle.mCurrentWave_ = std::max(battle.mCurrentWave_, 1);
    keys.Get("BattleDataInitTag", saved.mBattleDataInitTag_);
    return saved.mBattleDataInitTag_;
}

// The values under Put were already read by ReadEntry, so they are only written here. Reading them
// again would undo the lower bound on the wave.
void CourseKeys(Section& keys) {
    auto& saved = Manager<SavedBattle>();
    auto& battle = Manager<CurrentBattle>();
    keys.Put("InBattleTag", saved.mInBattleTag_);
    keys.Put("BattleDataInitTag", saved.mBattleDataInitTag_);
    keys.Key("TrialPlaneRevivedTag", Manager<PlaneSelection>().mTrialPlaneRevivedTag_);
    keys.Put("CurrentStageIndex", battle.mCurrentStageIndex_);
    // The subtraction is made on the stored value alone; the live counter must not change, since
    // the fight goes on.
    keys.Put("CurrentWave", battle.mCurrentWave_ - 1);
    keys.Key("CurrentWaveSecondStep", battle.mCurrentWaveSecondStep_);
    keys.Key("EnemyBulletSpeedDownFactor", battle.mEnemyBulletSpeedDownFactor_);
    keys.Key("KillEnemyRecoveryHpVal", battle.mKillEnemyRecoveryHpVal_);
    keys.Key("PlayerRemainingRebornTime", battle.mPlayerRemainingRebornTime_);
    keys.Key("ExtraGenxingUsedTag", saved.mExtraGenxingUsedTag_);
}

// All groups write into the same flat section, so a key name used here must not recur in another
// group. The values come from three objects: the level, the drops and the tally.
void TallyKeys(Section& keys) {
    auto& level = Running<BattleLevel>();
    auto& tally = Running<BattleTally>();
    keys.Key("PlayerLevelInBattleScene", level.mPlayerLevelInBattleScene_);
    keys.Key("PlayerExpInBattleScene", level.mPlayerExpInBattleScene_);
    keys.Key("PlayerGoldInBattleScene", Running<BattleDrops>().mPlayerGoldInBattleScene_);
    keys.Key("DevilSelectedTime", tally.mDevilSelectedTime_);
    keys.Key("IsPlayerLvMax", level.mIsPlayerLvMax_);
    keys.Key("HpRecoverRisePercent", tally.mHpRecoverRisePercent_);
    keys.Key("ExpRisePercent", level.mExpRisePercent_);
    keys.Key("MasterOption", tally.mMasterOption_);
    keys.Key("GoldInBattle", tally.mGoldInBattle_);
    keys.Key("RevivedTag", tally.mRevivedTag);
    keys.Key("KillMonsterCountInBattle", tally.mKillMonsterCountInBattle_);
    keys.Key("KillBossCountInBattle", tally.mKillBossCountInBattle_);
    // The expedition's section stores this same field under PilotSkillEnergyInBattle, so the two
    // names are not interchangeable.
    keys.Key("CfPilotSkillEnergyInBattle", tally.mPilotSkillEnergyInBattle_);
    keys.Key("ExpInBattle", tally.mExpInBattle_);
    keys.Key("RefreshSkillByVideoTimes", tally.mRefreshSkillByVideoTimes_);
}

void StartKeys(Section& keys) {
    auto& saved = Manager<SavedBattle>();
    auto& battle = Manager<CurrentBattle>();
    keys.Key("SelectedTalentRandSkillTag", saved.mSelectedTalentRandSkillTag_);
    keys.Key("SelectedPlaneSkillRandSkillTag", saved.mSelectedPlaneSkillRandSkillTag_);
    keys.Key("SelectedEndlessRandSkillTag", saved.mSelectedEndlessRandSkillTag_);
    keys.Key("StartBattleTimestamp", battle.mStartBattleTimestamp_);
    // Put is enough, as ReadEntry has read the mode before this runs.
    keys.Put("GameModeType", battle.mGameModeType_);
    keys.Key("BattleTime", battle.mBattleTimer_);
}

void EndlessKeys(Section& keys) {
    auto& run = Manager<EndlessRun>();
    keys.Key("EndlessRemainingSelectPlaneTimes", run.EndlessChangePlaneRemainingTime);
    keys.Key("EndlessRunningPlaneIndex", Manager<PlaneSelection>().EndlessRunningPlaneIndex);
    keys.Key("EndlessMapIndex", Manager<EndlessMaps>().mEndlessMapIndex_);
    // Written from the running index but read into the resume index. A run saved at 7 comes back
    // with mResumeEndlessWaveIndex at 7, while mEndlessRunnningWaveIndex is left for the code that
    // resumes the run.
    keys.Put("EndlessRunningWaveIndex", run.mEndlessRunnningWaveIndex);
    keys.Get("EndlessRunningWaveIndex", run.mResumeEndlessWaveIndex);
    keys.Key("EndlessSelectedPlaneIndexes", run.mEndlessRebirthedPlaneIndexes_);
}

void DropKeys(Section& keys, std::array<int, 4>& drop) {
    // The names follow the positions in the array and refer to its elements, so reading fills the
    // drop itself. A drop of 2, 15, 3, 0 has TypeIndex 2, DataIndex 15, Count 3 and DropType 0.
    // Changing the order of the names would change the meaning of stored drops.
    auto& [table, row, count, dropType] = drop;
    keys.Key("TypeIndex", table);
    keys.Key("DataIndex", row);
    keys.Key("Count", count);
    keys.Optional("DropType", dropType);
}

void WaveKeys(Section& keys, BattleScore::NormalLevelWaveData& wave) {
    keys.Key("ShowWaveId", wave.mShowWaveId_);
    keys.Key("WaveIndex", wave.mWaveIndex);
}

void ListKeys(Section& keys) {
    auto& saved = Manager<SavedBattle>();
    auto& score = Manager<BattleScore>();
    // Works on a copy, so that saving does not take the plane's own skills out of the live list.
    // With 4, 9 and 12 gained and 9 belonging to the plane, 4 and 12 are written. The copy goes
    // back into SavedBattle only when SkillListKey returns true.
    auto gained = WithoutPlaneSkills(saved.mGettedStageSkillIndexList_);
    if (SkillListKey(keys, "StageSkills", gained)) saved.mGettedStageSkillIndexList_ = gained;
    keys.Objects("DropItems", saved.mDropItemList_, DropKeys, Section::Stray::eSkipped);
    SkillListKey(keys, "TalentRandSkillIndexList", saved.mTalentRandSkillIndexList_);
    SkillListKey(keys, "PlaneSkillRandSkillIndexList", saved.mPlaneSkillRandSkillIndexList_);
    SkillListKey(keys, "EndlessRandSkillIndexList1", saved.mEndlessRandSkillIndexList1_);
    SkillListKey(keys, "EndlessRandSkillIndexList2", saved.mEndlessRandSkillIndexList2_);
    keys.Objects("NormalLevelWaveDataList", score.mNormalLevelWaveDataList_, WaveKeys, Section::Stray::eSkipped);
    keys.Key("EvilDealCount", score.mEvilDealCount_);
}

void BattleKeys(Section& keys) {
    // ReadEntry is called only when reading; when writing, the test stops at its first half and
    // every group below is stored.
    if (keys.IsReading() && !ReadEntry(keys)) return;
    CourseKeys(keys);
    TallyKeys(keys);
    StartKeys(keys);
    EndlessKeys(keys);
    ListKeys(keys);
}

void DetailKeys(Section& keys) {
    // The hit points come from the live plane, and without a plane none are written. Reading puts
    // them into SavedBattle rather than the plane, so a load needs no plane.
    if (const auto plane = Manager<CurrentBattle>().mPlayer_) keys.Put("PlayerHp", plane->GetHp());
    keys.Get("PlayerHp", Manager<SavedBattle>().mPlayerHp_);
}

// Saved at the start of every wave, while the fight goes on.
constexpr SectionLayout kBattle{&ArchiveData::_mBattleData_, "LoadBattleData Error", BattleKeys, true};
constexpr SectionLayout kDetail{&ArchiveData::_mBattleDetailData_, "LoadBattleDetailData Error", DetailKeys};

}  // namespace

void BattleSections::SaveBattleData(ArchiveData* data, bool isDirectSave) {
    const auto& battle = Manager<CurrentBattle>();
    // Returning here leaves the stored section as it was; it is not emptied.
    if (battle.mFirstPlayTag_ || battle.IsMode(GameModeType::eActivityMode) ||
        battle.IsMode(GameModeType::eHonorRoadMode)) {
        return;
    }
    kBattle.Save(data, isDirectSave);
}

void BattleSections::LoadBattleData(ArchiveData* data) {
    kBattle.Load(data);
}

void BattleSections::SaveBattleDetailData(ArchiveData* data, bool isDirectSave) {
    // Only the first-play tag is tested, so the hit points are also stored in the modes that
    // SaveBattleData passes over.
    if (!Manager<CurrentBattle>().mFirstPlayTag_) kDetail.Save(data, isDirectSave);
}

void BattleSections::LoadBattleDetailData(ArchiveData* data) {
    kDetail.Load(data);
}
