/*
 * Moves the stage progress, the pass times and the account's rank between the running game's
 * objects and three fields of ArchiveData. Each section has one key function for both directions,
 * wrapped in a SectionLayout that the public methods call. Two sections do more than copy: the
 * stage section brings older data up to date while it reads, and the rank section goes through a
 * temporary list.
 */
#include "save/sections/progress/ProgressSections.h"

#include "game/session/SessionFlags.h"
#include "game/session/StageRecords.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/Rankings.h"
#include "save/files/SectionLayout.h"

namespace {

void StageKeys(Section& keys) {
    auto& progress = Running<PlayerProgress>();
    keys.Key("AchieveStage", progress.mAchieveStage_);
    keys.Key("AchieveWave", progress.mAchieveWave_);
    // Written but never read back as a value: its mere presence tells a later load that the stage
    // number is already shifted.
    keys.Put("IsInsertStartStage", true);
    // Without the key, the section is from before a stage was put in front of all the others.
    if (keys.IsReading() && !json::Find(keys.Object(), "IsInsertStartStage")) {
        // Must follow the read of AchieveStage, which would overwrite the shift. An old section
        // with stage 5 ends up at 6, and the next save adds the marker, so the shift happens once.
        ++progress.mAchieveStage_;
        Manager<StageRecords>().mFirstPassFirstStage_ = true;
    }
}

void PassTimeKeys(Section& keys) {
    const auto entryKeys = [](Section& element, int& stage, int& time) {
        element.Key("StageIndex", stage);
        element.Key("PassTime", time);
    };
    keys.Objects("FirstPassStageRank", Manager<StageRecords>().mFirstPassStageRankDic, entryKeys);
    keys.Objects("FastestPassStageRank", Manager<StageRecords>().mFastestPassStageRankDic, entryKeys);
}

void ScoreKeys(Section& keys, std::pair<int, Rankings::ExRankData>& score) {
    keys.Key("ScoreIndex", score.first);
    keys.Key("ScoreValue", score.second.mHighestScore_);
    keys.Optional("TimeValue", score.second.mTime_);
}

void RankKeys(Section& keys) {
    auto& progress = Running<PlayerProgress>();
    keys.Key("PlayerRankLevel", progress.mRankLevel_);
    keys.Key("PlayerRankExp", progress.mRankExp_);

    auto& best = Running<Rankings>().mExRankDataDic_;
    // A map's keys cannot be changed in place, and ScoreKeys fills in both halves of a pair, so
    // the scores pass through a list of pairs.
    std::vector<std::pair<int, Rankings::ExRankData>> scores(best.begin(), best.end());
    // The scores in the game are cleared only once the list has come through; otherwise they stay
    // as they are.
    if (!keys.Objects("RankScore", scores, ScoreKeys, Section::Stray::eSkipped)) return;
    best.clear();
    // If a board is listed twice, its first score stays, since try_emplace does not replace.
    for (const auto& [board, score] : scores) best.try_emplace(board, score);
}

constexpr SectionLayout kStage{&ArchiveData::_mStageProgressData_, "LoadStageProgressData Error", StageKeys};
constexpr SectionLayout kPassTimes{&ArchiveData::_mStageRankData_, "LoadStageRankData Error", PassTimeKeys};
constexpr SectionLayout kRank{&ArchiveData::_mRankData_, "LoadRankData Error", RankKeys};

}  // namespace

void ProgressSections::SaveStageProgress(ArchiveData* data, bool isDirectSave) {
    kStage.Save(data, isDirectSave);
}

void ProgressSections::LoadStageProgressData(ArchiveData* data) {
    kStage.Load(data);
}

void ProgressSections::SaveStageRankData(ArchiveData* data, bool isDirectSave) {
    kPassTimes.Save(data, isDirectSave);
}

void ProgressSections::LoadStageRankData(ArchiveData* data) {
    kPassTimes.Load(data);
}

void ProgressSections::SaveRankData(ArchiveData* data, bool isDirectSave) {
    if (!*SessionFlags::ApplicationIsQuit) kRank.Save(data, isDirectSave);
}

void ProgressSections::LoadRankData(ArchiveData* data) {
    kRank.Load(data);
}
