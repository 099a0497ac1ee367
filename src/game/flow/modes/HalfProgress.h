#pragma once

#include <memory>
#include <vector>

#include "game/Facets.h"

class ArchiveData;
class ChapterHalfProgressContinue;

/// A facet of GameManager: what the player held at the middle of the furthest stage, for a battle that starts there.
class HalfProgress {
public:
    /// Takes it from the running battle, unless that was itself started midway.
    void SetHalfProgress();
    /// Makes one up for the current stage.
    void RandHalfProgress();
    void ClearHalfProgress();

    /// Writes nothing outside the modes of the main stages.
    void SaveHalfProgressData(ArchiveData* data, bool isDirectSave) const;
    void LoadHalfProgressData(const ArchiveData* data);

    /// 0 for none.
    int mHalfStartStage = 0;
    int mChapterHalfPlayerLevel = 0;
    int mChapterHalfPlayerExp = 0;
    /// As BattleTally::mMasterOption_.
    int mChapterHalfMasterOption = 0;
    /// Rows of the stage skills.
    std::vector<int> mCahpterHalfGettedStageSkillIndexList_;
    /// Those that are taken, but still on their way to the plane.
    std::vector<int> mFlyingStageSkillIndexList_;

    /// The failures after which a midway start is offered, and those so far.
    int mHalfStageGoalRandFailedNum = 0;
    int mHalfStageFialedCount = 0;
    /// The server's record of that offer.
    std::shared_ptr<ChapterHalfProgressContinue> mChapterHalfProgress;
};
