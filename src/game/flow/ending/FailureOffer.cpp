/*
 * Counts failures on a stage and opens a pack offer once there are enough. NoteResult is the way
 * in: it asks IsRunningFor whether an offer still stands and calls Open on the second counted
 * failure. Results from kFirstStage on are saved.
 */
#include "game/flow/ending/FailureOffer.h"

#include "game/session/Calendar.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

constexpr int kFirstStage = 3;
constexpr int kFailuresNeeded = 2;
constexpr int64_t kOfferSeconds = 86400;

/// A paying player's pack is named after the chapter before which it ends; everyone else gets pack 0.
int PackFor(int stage, bool payer) {
    constexpr int kLastPack = 43;
    if (!payer) return 0;
    for (const int chapter : {8, 15, 29, 36}) {
        // A stage equal to a chapter belongs to the next pack: 7 gives 8, 8 gives 15, and 36 gives
        // 43.
        if (stage < chapter) return chapter;
    }
    return kLastPack;
}

}  // namespace

void FailureOffer::NoteResult(int stage, bool unlockedNext) {
    mReadyToPopStageFailedGift_ = false;
    if (stage < kFirstStage) return;
    // In the failure branch the increment is the second-to-last step of the condition, so a
    // failure during a running offer is not counted.
    if (unlockedNext) {
        mLevelFailTimes_ = 0;
        mPopedStageFailGiftTodayTag_ = false;
    } else if (!mPopedStageFailGiftTodayTag_ && !IsRunningFor(stage) && ++mLevelFailTimes_ >= kFailuresNeeded) {
        Open(stage);
    }
    SaveSection(ArchiveSection::eOtherInfo2);
}

bool FailureOffer::IsRunningFor(int stage) const {
    return stage == mCurStageFailedGiftIndex_ && mCurStageFailedGiftStartTime_ > 0 &&
           Calendar::GetTimeStamp(false) - mCurStageFailedGiftStartTime_ < kOfferSeconds;
}

void FailureOffer::Open(int stage) {
    mLevelFailTimes_ = 0;
    if (mIsPayPlayer_) mCurStageFailedGiftStartTime_ = Calendar::GetTimeStamp(false);
    mCurStageFailedGiftPayTag_ = mIsPayPlayer_;
    mCurStageFailedGiftIndex_ = stage;
    mReadyToPopStageFailedGift_ = true;
    analytics::TrackEvent(fmt::format("show_chapter{}_pack", PackFor(stage, mIsPayPlayer_)));
}
