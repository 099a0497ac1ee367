/*
 * Stores the expedition's counters and skills through three layouts. Two of them share one archive
 * field and one set of counters and differ in where the skills come from, so the later save
 * replaces the earlier. Loading goes through the layout for the time between battles, whichever of
 * the two wrote the text. The third keeps its own archive field and fills separate fields of
 * ExpeditionRun.
 */
#include "save/sections/battle/ExpeditionSections.h"

#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/expedition/ExpeditionSkills.h"
#include "game/session/PlaneSelection.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "save/files/SectionLayout.h"
#include "save/sections/battle/SkillListKey.h"

namespace {

/// It has the keys of the server's record, so reading it leaves the trial plane's revival and the pilot's energy alone.
constexpr const char* kStartOfExpedition =
    R"({"SilverRevivedTag":false,"KillEnemyRecoveryHpVal":0,"PlayerLevelInBattleScene":1,"PlayerExpInBattleScene":0,)"
    R"("DevilSelectedTime":0,"IsPlayerLvMax":false,"HpRecoverRisePercent":0,"ExpRisePercent":0,"ExpInBattle":0,)"
    R"("PlayerRemainingRebornTime":0,"StageSkills":[]})";

// Shared by both layouts of _mExpeditionBattleData_, so that what one writes the other can read.
void CounterKeys(Section& keys) {
    auto& battle = Manager<CurrentBattle>();
    auto& level = Running<BattleLevel>();
    auto& tally = Running<BattleTally>();
    keys.Key("TrialPlaneRevivedTag", Manager<PlaneSelection>().mTrialPlaneRevivedTag_);
    keys.Key("KillEnemyRecoveryHpVal", battle.mKillEnemyRecoveryHpVal_);
    keys.Key("PlayerLevelInBattleScene", level.mPlayerLevelInBattleScene_);
    keys.Key("PlayerExpInBattleScene", level.mPlayerExpInBattleScene_);
    keys.Key("DevilSelectedTime", tally.mDevilSelectedTime_);
    keys.Key("IsPlayerLvMax", level.mIsPlayerLvMax_);
    keys.Key("HpRecoverRisePercent", tally.mHpRecoverRisePercent_);
    keys.Key("ExpRisePercent", level.mExpRisePercent_);
    keys.Key("ExpInBattle", tally.mExpInBattle_);
    keys.Key("PlayerRemainingRebornTime", battle.mPlayerRemainingRebornTime_);
    keys.Key("PilotSkillEnergyInBattle", tally.mPilotSkillEnergyInBattle_);
}

// Fit for saving only: the rows are a local list that is not copied back to HeldSkills.
void InBattleKeys(Section& keys) {
    CounterKeys(keys);
    std::vector<int> rows;
    for (const auto type : Running<HeldSkills>().mAllGettedStageSkillTypeListWithExpedition_) {
        rows.push_back(static_cast<int>(type));
    }
    rows = WithoutPlaneSkills(rows);
    SkillListKey(keys, "StageSkills", rows);
}

void BetweenBattlesKeys(Section& keys) {
    CounterKeys(keys);
    auto& skills = Manager<ExpeditionSkills>();
    // When reading, the list starts empty, so a section without StageSkills leaves the expedition
    // with no skills.
    std::vector<int> rows = keys.IsReading() ? std::vector<int>() : skills.GetAllExpeditionSkillTypeList();
    SkillListKey(keys, "StageSkills", rows);
    if (!keys.IsReading()) return;
    // Clearing first keeps the stored rows from being added on top of those already held. Each row
    // is then added by its own call: 3, 3, 8 adds row 3 twice and row 8 once.
    skills.ClearExpeditionSkills();
    for (const int row : rows) skills.AddSkillToPlayerWithOutGameScene(row);
}

// The names match the battle's counters, but the values go to fields of ExpeditionRun, so reading
// this record leaves the running battle's counters alone.
void ExtraKeys(Section& keys) {
    auto& run = Manager<ExpeditionRun>();
    keys.Key("SilverRevivedTag", run.mSilverRevivedTagE_);
    keys.Key("KillEnemyRecoveryHpVal", run.mKillEnemyRecoveryHpValE_);
    keys.Key("PlayerLevelInBattleScene", run.mPlayerLevelInBattleSceneE_);
    keys.Key("PlayerExpInBattleScene", run.mPlayerExpInBattleSceneE_);
    keys.Key("DevilSelectedTime", run.mDevilSelectedTimeE_);
    keys.Key("IsPlayerLvMax", run.mIsPlayerLvMaxE_);
    keys.Key("HpRecoverRisePercent", run.mHpRecoverRisePercentE_);
    keys.Key("ExpRisePercent", run.mExpRisePercentE_);
    keys.Key("ExpInBattle", run.mExpInBattleE_);
    keys.Key("PlayerRemainingRebornTime", run.mPlayerRemainingRebornTimeE_);
    // Keeps rows of an earlier read from surviving when the record has no StageSkills.
    if (keys.IsReading()) run.mGettedStageSkillIndexListE_.clear();
    SkillListKey(keys, "StageSkills", run.mGettedStageSkillIndexListE_);
}

constexpr SectionLayout kInBattle{&ArchiveData::_mExpeditionBattleData_, {}, InBattleKeys};
constexpr SectionLayout kBetweenBattles{&ArchiveData::_mExpeditionBattleData_, {}, BetweenBattlesKeys};
constexpr SectionLayout kExtra{&ArchiveData::_mExpeditionDataExtra_, {}, ExtraKeys};

}  // namespace

void ExpeditionSections::SaveExpeditionBattleData(ArchiveData* data, bool isDirectSave, bool isOutGame) {
    const auto& battle = Manager<CurrentBattle>();
    if (!battle.IsMode(GameModeType::eActivityMode)) return;
    // The kind is asked for only when there is a stage. In activity mode without a current stage,
    // the save goes ahead.
    if (battle.CurrentStage() && battle.CurrentStageKind() != ActivityType::eExpedition) return;
    (isOutGame ? kBetweenBattles : kInBattle).Save(data, isDirectSave);
}

void ExpeditionSections::LoadBattleExpeditionData(ArchiveData* data) {
    // An empty section drops the skills in memory but leaves the counters alone. A null archive
    // goes on to Load instead.
    if (data && data->_mExpeditionBattleData_.empty()) return Manager<ExpeditionSkills>().ClearExpeditionSkills();
    kBetweenBattles.Load(data);
}

// Changes only the stored text; the managers see the new state at the next load.
void ExpeditionSections::ResetExpeditionBattleData(ArchiveData* data, bool isDirectSave) {
    if (!data) return;
    data->_mExpeditionBattleData_ = kStartOfExpedition;
    if (isDirectSave) data->Save();
}

void ExpeditionSections::SaveBattleExpeditionDataExtra(ArchiveData* data, bool isDirectSave) {
    // The null test comes first, so a call without an archive does not use up the single write.
    // The exchange then returns false once and true from there on. The flag belongs to the object,
    // which is why this method is not static.
    if (data && !std::exchange(misSaveExtra_, true)) kExtra.Save(data, isDirectSave);
}

void ExpeditionSections::LoadBattleExpeditionDataExtra(ArchiveData* data) {
    kExtra.Load(data);
}
