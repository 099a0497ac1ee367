/*
 * Turns table rows into lists of shared stage records, hands them out by index and keeps one of
 * them as the stage being played. Lookups by index go through a bounds check that gives null, so a
 * setter with a bad index leaves no current stage. The records are shared, so a setter that
 * changes the current stage also changes the record in its list. SetCurrentPvpData and
 * SetExpeditionActivityExtraData only swap the waves of a stage that is already chosen, and do
 * nothing if its activity type is another.
 */
#include "game/state/battle/StageCatalogue.h"

#include "data/Tables.h"
#include "data/expedition/ExpeditionDifficultyData.h"
#include "data/expedition/ExpeditionEventData.h"
#include "data/rules/Draws.h"
#include "data/stages/StageData.h"
#include "data/table/GameDataContainer.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/modes/PvpDuel.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/record/BattleRecorder.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "tables/Activity.h"
#include "tables/FirstPlayStage.h"
#include "tables/HonorRoadStage.h"
#include "tables/Stage.h"

namespace {

using Stage = StageCatalogue::Stage;
using StageList = StageCatalogue::StageList;

constexpr int kHomelandWaves = 6;
/// The harder expeditions take the player to have this much more attack.
constexpr int kHardExpeditionAttack = 1000;
constexpr int kHardestExpeditionAttack = 1600;
/// Parts the draw of an expedition cell's formation from the battle's own stream of the same seed.
constexpr uint64_t kFormationSalt = 0x5EC0'F0E1'A7C3'11D5ULL;

Stage StageAt(const StageList& stages, int index) {
    return index >= 0 && index < std::ssize(stages) ? stages[index] : nullptr;
}

// Makes one record per row, in row order, so a record's position in the result equals its table
// row. The record is already in the list when `read` fills it in.
template <class Read>
StageList ReadStages(const GameDataContainer& container, int table, Read read) {
    StageList stages;
    for (int row = 0; row < container.GetGameDataCount(table); ++row) {
        read(*stages.emplace_back(std::make_shared<StageData>()), row);
    }
    return stages;
}

StageList ReadActivityRows(const GameDataContainer& container, int table, bool isFirstPlay) {
    return ReadStages(container, table,
                      [&](StageData& stage, int row) { stage.InitDataFromOrvel(container, table, row, isFirstPlay); });
}

// Gives back a list by value, so the current stage can clear or replace its own without emptying
// the catalogue's. An unlisted kind gives an empty list.
WaveDataList PvpWaves(PvpLevelDataType kind) {
    const PvpCatalogue& duels = Running<PvpCatalogue>();
    switch (kind) {
        case PvpLevelDataType::eCoinLevel:
            return duels.mPvpCoinLevelWaveDataList_;
        case PvpLevelDataType::eDiamondLevel:
            return duels.mPvpDiamondLevelWaveDataList_;
        case PvpLevelDataType::eCoinBossLevel:
            return duels.mPvpCoinBossLevelWaveDataList_;
        case PvpLevelDataType::eDiamondBossLevel:
            return duels.mPvpDiamondBossLevelWaveDataList_;
        default:
            return {};
    }
}

// The handicap makes the lookup of the scaling treat the player as stronger: with a best attack of
// 500, difficulty 1 looks up 1500, difficulty 2 looks up 2100 and any other difficulty 500.
int ExpeditionAttack(int difficulty) {
    const int handicap = difficulty == 1 ? kHardExpeditionAttack : difficulty == 2 ? kHardestExpeditionAttack : 0;
    return Manager<ExpeditionRun>().mCurrentMaxAtkByTimes_ + handicap;
}

}  // namespace

// Both lists share the same records, but only rows with a sort id of 0 or more enter the campaign.
// A campaign index can therefore differ from the table row: with sort ids 0, -1 and 1, the third
// row is at campaign index 1 and at show index 2.
void StageCatalogue::InitStageData() {
    const GameDataContainer& numbers = Tables().Set(DataSet::eMain);
    const auto read = [&](StageData& stage, int row) { stage.Init(numbers, tables::Stage::kNumber, row); };
    mAllStageDataList_.clear();
    for (const Stage& stage : ReadStages(numbers, tables::Stage::kNumber, read)) {
        mShowStageDataList_.push_back(stage);
        if (stage->mSortId_ >= 0) mAllStageDataList_.push_back(stage);
    }
}

void StageCatalogue::InitActivityModeGameData(const GameDataContainer& container) {
    namespace activity = tables::Activity;
    mActivityModeDataList_ = ReadActivityRows(container, activity::kNumber, false);
    for (const Stage& stage : mActivityModeDataList_) {
        // The trial field list holds the same records under an index of its own, which counts
        // trial field rows only.
        if (stage->mActivityType_ == ActivityType::eTrialField) mTrialFieldDataList_.push_back(stage);
    }
    mActivityModeDataList_.at(activity::row::Chase)->mIsChaseStage_ = true;

    // The zones are a chain.
    int zone = activity::row::Zone1;
    // Follows each zone's link to the next level and marks the rows it passes. It stops at a
    // negative row, or at a row that is already marked, so a chain that loops back still ends. A
    // link past the end of the table throws from `at`.
    while (zone >= 0 && !std::exchange(mActivityModeDataList_.at(zone)->mIsIllegalZoneStage_, true)) {
        zone = container.GetGameDataElement(activity::kNumber, zone, activity::NextLevel.index).row;
    }
}

void StageCatalogue::InitFirstPlayStageData(const GameDataContainer& container) {
    mFirstPlayModeDataList_ = ReadActivityRows(container, tables::FirstPlayStage::kNumber, true);
}

void StageCatalogue::InitHonorRoadStageData(const GameDataContainer& container) {
    constexpr int kTable = tables::HonorRoadStage::kNumber;
    mHonorRoadStageDataList_ = ReadStages(
        container, kTable, [&](StageData& stage, int row) { stage.InitDataFromHonorRoad(container, kTable, row); });
}

Stage StageCatalogue::GetStageData(int index) const {
    return StageAt(mAllStageDataList_, index);
}

Stage StageCatalogue::GetActivityStageData(int index) const {
    return StageAt(mActivityModeDataList_, index);
}

Stage StageCatalogue::GetFirstPlayModeStageData(int index) const {
    return StageAt(mFirstPlayModeDataList_, index);
}

Stage StageCatalogue::GetTrialFieldStageData(int index) const {
    return StageAt(mTrialFieldDataList_, index);
}

// The empty check also keeps the modulo from dividing by zero. With 5 stages, index 7 gives stage
// 2.
Stage StageCatalogue::GetHonorRoadStageData(int index) const {
    if (mHonorRoadStageDataList_.empty()) return nullptr;
    return StageAt(mHonorRoadStageDataList_, index % std::ssize(mHonorRoadStageDataList_));
}

Stage StageCatalogue::GetCurrentStageData() const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const bool isEndless = battle.IsMode(GameModeType::eEndlessMode) && battle.GetGameState() != GameState::eNormal;
    return isEndless ? Manager<EndlessWaves>().mEndlessFakeStageData_ : mCurrentStageData_;
}

// The empty check must come before the clamp, whose upper bound would otherwise be -1 and lie
// below its lower one. Progress past the last stage gives the last stage.
Stage StageCatalogue::GetAchievedMaxStageData() const {
    if (mAllStageDataList_.empty()) return nullptr;
    return mAllStageDataList_[std::clamp(Running<PlayerProgress>().mAchieveStage_, 0, GetAllStagesCount() - 1)];
}

// With waves of 10, 15 and 20, index 1 gives 25, index 2 gives 45, and an index past the end also
// gives 45.
int StageCatalogue::GetStageWaveCountByIndex(int index) const {
    if (index <= 0) return 0;
    int waves = 0;
    for (int i = 0; i <= index && i < GetAllStagesCount(); ++i) waves += mAllStageDataList_[i]->mWaveCount_;
    return waves;
}

void StageCatalogue::SetCurrentActivityStageData(int index) {
    mCurrentStageData_ = GetActivityStageData(index);
    // The chase record stays in the activity list between battles, so a record already marked
    // mIsSetNewValue_ is not multiplied again.
    if (!mCurrentStageData_ || index != tables::Activity::row::Chase || mCurrentStageData_->mIsSetNewValue_) return;

    // The chase pays more the further the player has come.
    StageData& chase = *mCurrentStageData_;
    const int reached = Running<PlayerProgress>().mAchieveStage_;
    // Both products start from the record's own values: a player at stage 5 turns a limit of 20
    // into 100, and one at stage 0 gets 0.
    chase.SetBaseDropRate(reached * chase.mBaseDropReate_);
    chase.SetItemDropMaxLimit(reached * chase.mItemDropMaxLimit_);
}

// Picks the stage and its single wave by the same index, but each wraps at the length of its own
// list: with 5 stages and 8 waves, index 9 plays stage 4 with wave 1.
void StageCatalogue::SetCurrentHonorRoadData(int index) {
    mCurrentStageData_ = GetHonorRoadStageData(index);
    if (!mCurrentStageData_ || mCurrentStageData_->mGameModeType_ != GameModeType::eHonorRoadMode) return;

    const WaveDataList& all = Running<ModeCatalogue>().mHonorRoadBattleWaveDataList_;
    WaveDataList& waves = mCurrentStageData_->mBattleWaveDataList_;
    // The record is shared with the honour road list and may still hold the wave of an earlier
    // choice, so it is emptied first. The wave count is then set from the list, 1 or 0.
    waves.clear();
    if (!all.empty()) waves.push_back(all[index % all.size()]);
    mCurrentStageData_->SetStageWaveCount(std::ssize(waves));
}

// Builds a new record on each call; it belongs to none of the lists, so nothing set on it outlasts
// the choice of another stage.
void StageCatalogue::SetCurrentHomelandData() {
    mCurrentStageData_ = std::make_shared<StageData>();
    mCurrentStageData_->mStageType_ = StageType::eNormalWave;
    mCurrentStageData_->mGameModeType_ = GameModeType::eHomelandMode;
    mCurrentStageData_->SetStageWaveCount(kHomelandWaves);
}

void StageCatalogue::SetCurrentPvpData(PvpLevelDataType kind) {
    if (!mCurrentStageData_ || mCurrentStageData_->mActivityType_ != ActivityType::ePvp) return;
    mCurrentStageData_->mBattleWaveDataList_ = PvpWaves(kind);
}

// Every early return leaves the current stage's waves as they were: no stage, another activity, an
// unknown event or an event without waves at this difficulty.
void StageCatalogue::SetExpeditionActivityExtraData(int replaceIndex, int difficulty) {
    if (!mCurrentStageData_ || mCurrentStageData_->mActivityType_ != ActivityType::eExpedition) return;
    const ModeCatalogue& modes = Running<ModeCatalogue>();
    const auto event = modes.GetExpeditionEventData(replaceIndex);
    if (!event) return;
    const WaveDataList& waves = event->GetBattleWaveData(difficulty);
    if (waves.empty()) return;

    // A seeded battle's formation is the seed's, so that the server's flight of it meets the same one.
    const std::optional<uint64_t> seed = BattleRecorder::NextSeed();
    // This generator is local, so a seeded draw takes no number from the shared source. Without a
    // seed it is built but not drawn from, and the shared source decides.
    RandomSource seeded(seed.value_or(0) ^ kFormationSalt);
    const int drawn = DrawPosition(waves.size(), seed ? seeded : Random::Source());
    Log::Info("-------AllCount{0}--index{1}", std::ssize(waves), drawn);
    // Without a matching scaling row the drawn wave keeps the enemy values it has.
    if (const auto scaling = modes.GetExpeditionAutoDifficultyIndexNumByAtk(ExpeditionAttack(difficulty))) {
        waves[drawn]->mWaveEnemyAttackChangeValue_ = scaling->mAtk_;
        waves[drawn]->mWaveEnemyHpChangeValue_ = scaling->mHp_;
    }
    // Leaves the drawn wave as the only one, so it is what wave index 0 finds.
    mCurrentStageData_->mBattleWaveDataList_ = {waves[drawn]};
}
