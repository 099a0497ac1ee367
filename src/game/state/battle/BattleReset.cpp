/*
 * Brings the state of a battle to its starting point. A start resets the wave's values, level,
 * skills, drops, bonuses and score. The partial start clears the tally of kills, gold and hits and
 * charges the pilot's skill. A resume forgets held skills, coins and gems, then rebuilds the drops
 * from the saved battle.
 */
#include "game/state/battle/BattleReset.h"

#include "data/hangar/PilotData.h"
#include "data/skills/PilotSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/score/BattleScore.h"
#include "game/session/Calendar.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/WaveValues.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/stats/EquipmentBonuses.h"

namespace {

/// The battle counts the pilot skill's energy in tenths.
constexpr int kEnergyUnits = 10;
constexpr size_t kVideoRerollsField = 2;

// Shared by start and resume. Skills put into HeldSkills before either call are lost, so restored
// ones have to go in afterwards.
void ForgetSkillsAndPickups() {
    Running<BattleLevel>().mSavedLevelUpInfoList_.clear();
    Running<BattleDrops>().ForgetCoinsAndGems();

    HeldSkills& skills = Running<HeldSkills>();
    skills.mAllGettedStageSkillDic_.clear();
    skills.mAllGettedStageSkillTypeList_.clear();
    skills.mAllGettedStageSkillTypeListWithExpedition_.clear();
    skills.InitExcludeStageSkillSet();
}

void ResetLevel() {
    const bool fromHalfWay = Manager<CurrentBattle>().mStageHalfStartTag;
    const HalfProgress& half = Manager<HalfProgress>();
    BattleLevel& level = Running<BattleLevel>();
    // A normal start begins at 1, not at the field's default of 0, for which
    // GetPlayerMaxExpInBattleScene would give a need of 0.
    level.mPlayerLevelInBattleScene_ = fromHalfWay ? half.mChapterHalfPlayerLevel : 1;
    level.mPlayerExpInBattleScene_ = fromHalfWay ? half.mChapterHalfPlayerExp : 0;
    level.mIsPlayerLvMax_ = false;
    level.mExpRisePercent_ = 0;
    level.mIsHasPropExpAddition_ = false;
}

// Takes the third field of a comma-separated setting. "1,2,4" sets the count to 4; "1,2" has too
// few fields and "1,2,x" no number there, so both leave the count as it was.
void ReadVideoRerolls() {
    const std::string setting = RemoteText("levelskill_refresh");
    const auto fields = Split(setting, ',');
    if (fields.size() <= kVideoRerollsField) return;
    int& rerolls = Running<BattleTally>().mRefreshSkillByVideoTimes_;
    rerolls = TryParse<int>(fields[kVideoRerollsField]).value_or(rerolls);
}

}  // namespace

void BattleReset::InitWhenBattleStart() {
    // The wave's values as a battle starts, whatever the battle before left: a stage with no wave of its own, as a
    // scroll map, would else take its coins' worth and its heals from the last wave of that other battle.
    WaveValues& wave = Running<WaveValues>();
    wave = WaveValues();
    // Set apart from the assignment above, so that both factors start at 0 whatever defaults
    // WaveValues has.
    wave.mStageEnemyHpRiseFactor_ = 0.f;
    wave.mStageEnemyAtkRiseFactor_ = 0.f;
    ResetLevel();
    ForgetSkillsAndPickups();

    BattleTally& tally = Running<BattleTally>();
    tally.mDevilSelectedTime_ = 0;
    tally.mHpRecoverRisePercent_ = 0;
    tally.mGameTime_ = 0;
    tally.mPvpSkillCount_ = 0;

    Running<BattleDrops>().mPlayerGoldInBattleScene_ = 0;
    // Resets the drop counts and refills the list. Coins and gems were already forgotten above,
    // because this call does not touch their sets.
    Running<BattleDrops>().InitDropInfo();
    Running<EquipmentBonuses>().RefreshSkillAddtion();
    Manager<CollectedItems>().mFirstRewardDic_.clear();
    ReadVideoRerolls();
    Manager<BattleScore>().ClearNormalLevelAboutData();
    Manager<CurrentBattle>().mStartBattleTimestamp_ = Calendar::GetTimeStamp(false);
}

// Writes other fields of the tally than InitWhenBattleStart does, so neither method can stand in
// for the other.
void BattleReset::InitWhenBattleStartPartial() {
    BattleTally& tally = Running<BattleTally>();
    tally.mMasterOption_ = 0;
    tally.mGoldInBattle_ = 0;
    tally.mRevivedTag = false;
    tally.mKillMonsterCountInBattle_ = 0;
    tally.mKillBossCountInBattle_ = 0;
    tally.mExpInBattle_ = 0;
    tally.mHunrtTimesInBattle_ = 0;

    // The skill starts charged.
    const auto pilot = Running<Roster>().GetCurPilotData();
    // A skill that costs 50 energy starts with 500 units. Without a pilot, or for a pilot without
    // a skill, the energy is 0.
    tally.mPilotSkillEnergyInBattle_ =
        pilot && pilot->mPilotSkill_ ? pilot->mPilotSkill_->mCostEnergy_ * kEnergyUnits : 0;
}

// Calls neither ResetLevel nor InitDropInfo, so the level, the experience and the gold picked up
// stay as they are. The queue of levels awaiting a skill is emptied, though, and has to be
// refilled after this call if it is to survive.
void BattleReset::InitWhenBattleResume() {
    ForgetSkillsAndPickups();
    // Recounts items and equipment from the saved goods, so the limits take in what dropped before
    // the break.
    Running<BattleDrops>().RestoreDropInfo();
    Running<EquipmentBonuses>().RefreshSkillAddtion();
}
