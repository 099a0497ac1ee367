/*
 * Prepares proving-ground battles and keeps the player's progress there. A choice of level is
 * passed on to the stage catalogue and the current battle, scores are kept per level and summed
 * for the ranking, and a record from the server replaces the local values.
 */
#include "game/modes/TrialField.h"

#include "data/stages/StageData.h"
#include "framework/collections/Lookup.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/Rankings.h"
#include "protocol/common/Modes.pb.h"

void TrialField::SetCurrentTrialFieldModeIndex(int level) {
    StageCatalogue& stages = Running<StageCatalogue>();
    const std::shared_ptr<StageData> stage = stages.GetTrialFieldStageData(level);
    // Checked before anything is written, so a failed choice leaves the earlier selection and the
    // battle's mode consistent.
    if (!stage) return;
    mTrialFieldCurrentSelectLevelNum_ = level;
    CurrentBattle& battle = Manager<CurrentBattle>();
    // The battle gets the stage's own index here, not the level number.
    battle.mActivityModeType_ = stage->mIndex_;
    stages.SetCurrentTrialFieldStageData(level);
    battle.mGameModeType_ = GameModeType::eActivityMode;
}

int TrialField::TrialFieldCurrentPassLevelNum() const {
    // Levels count from 0, so with 30 stages a stored 30 is read as 29. The stored value itself is
    // not cut.
    return std::min(mTrialFieldCurrentPassTallLevelNum_, Running<StageCatalogue>().GetTrialFieldStageDataCount() - 1);
}

int TrialField::GetTrialFieldLevelTallScoreByLevelNum(int level) const {
    return FindOrEmpty(mTrialFieldLevelTallScoreDic_, level);
}

void TrialField::UpdateTrialFieldLevelTallScore(int level, int score) {
    // Must come before operator[], which adds the level with a best of 0: a first score below 0
    // would otherwise lose against that 0.
    const bool isFirst = !mTrialFieldLevelTallScoreDic_.contains(level);
    int& best = mTrialFieldLevelTallScoreDic_[level];
    if (isFirst || score > best) best = score;
}

int TrialField::GetTrialFieldTotalScore() const {
    int total = 0;
    for (const auto& [level, score] : mTrialFieldLevelTallScoreDic_) total += score;
    return total;
}

void TrialField::SetTrialFieldData(const TrialFieldData* data) {
    if (!data) return;
    mTrialFieldCurrentPassTallLevelNum_ = data->currentpasstalllevelnum();
    ConvertTo({data->leveltallscore().data(), static_cast<size_t>(data->leveltallscore_size())});
    mTrialFieldPlaneHpLv_ = data->planehplv();
    mTrialFieldPlaneAtkLv_ = data->planeatklv();
    mTrialFieldPlaneScoreLv_ = data->planescorelv();
    if (data->isclearrank()) Running<Rankings>().RemoveRankScoreDicByIndex(Rankings::kTrialFieldRanking);
}

void TrialField::ConvertTo(std::span<const uint32_t> scores) {
    mTrialFieldLevelTallScoreDic_.clear();
    // The position in the list is the level: the scores 70, 90 become level 0 with 70 and level 1
    // with 90.
    for (int level = 0; level < std::ssize(scores); ++level) mTrialFieldLevelTallScoreDic_[level] = scores[level];
}
