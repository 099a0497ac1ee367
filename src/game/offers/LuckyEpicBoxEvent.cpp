/*
 * Counts the epic chests opened while the event runs and tracks which prizes of the present cycle
 * are claimed. The open count is never reset here; progress within a cycle is that count less the
 * chests that completed cycles used up. CheckToAddOpenCount raises the count and BookClaim closes
 * cycles, and both save to the archive at once. The prizes must be in ascending order of their
 * counts, as the last one sets the length of a cycle.
 */
#include "game/offers/LuckyEpicBoxEvent.h"

#include "data/shop/ShopEpicAwardData.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/common/Draws.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/EventSections.h"

namespace {

constexpr int kFirstStageWithPrizes = 2;

/// A cycle that has begun again shows at least this much of the bar.
constexpr float kLeastBarAfterCycle = 0.05f;

}  // namespace

bool LuckyEpicBoxEvent::IsRunning() {
    const auto& event = Running<TimedOffers>().mLuckyEpicBoxData;
    const uint64_t now = Calendar::GetTimeStamp(true);
    // The start belongs to the event and the end does not; without event data it is off.
    return event && now >= event->starttime() && now < event->endtime();
}

int LuckyEpicBoxEvent::CycleProgress(const std::vector<std::shared_ptr<ShopEpicAwardData>>& prizes) const {
    if (prizes.empty()) return mLuckyEpicBoxOpenCount_;
    // With a last prize at 50 chests, 2 complete cycles and 120 chests opened, the present cycle
    // stands at 20.
    return mLuckyEpicBoxOpenCount_ - prizes.back()->mCount_ * mLuckyEpicBoxGetAllTimes_;
}

bool LuckyEpicBoxEvent::IsClaimed(int prize) const {
    return std::ranges::count(mLuckyEpicBoxRewardGettedIndexs_, prize) != 0;
}

float LuckyEpicBoxEvent::BarValue(const std::vector<int>& counts, int progress, int completedCycles) {
    if (counts.empty()) return 0.f;
    const int tiers = static_cast<int>(counts.size());
    // Finds the first prize whose count is not below the progress; a prize that is just reached
    // still measures its own share.
    int reached = 0;
    while (reached < tiers && counts[reached] < progress) ++reached;
    const int i = std::min(reached, tiers - 1);
    // For counts 10, 20 and 50 and a progress of 15, the second prize is next: 2/3 * 15/20 = 0.5.
    // Past the last prize the value exceeds 1 and is cut below.
    float value = counts[i] > 0 ? static_cast<float>(i + 1) / static_cast<float>(tiers) * static_cast<float>(progress) /
                                      static_cast<float>(counts[i])
                                : 0.f;
    if (completedCycles > 0 && value < kLeastBarAfterCycle) value = kLeastBarAfterCycle;
    return std::min(value, 1.f);
}

float LuckyEpicBoxEvent::BarValue(const std::vector<std::shared_ptr<ShopEpicAwardData>>& prizes) const {
    std::vector<int> counts;
    for (const auto& prize : prizes) counts.push_back(prize->mCount_);
    return BarValue(counts, CycleProgress(prizes), mLuckyEpicBoxGetAllTimes_);
}

void LuckyEpicBoxEvent::BookClaim(int prize, int prizeCount) {
    mLuckyEpicBoxRewardGettedIndexs_.push_back(prize);
    // The length of the list decides when the cycle is complete, so a prize must be booked once
    // per cycle. The open count is left alone: with 60 chests opened and a last prize at 50, the
    // next cycle begins at 10.
    if (static_cast<int>(mLuckyEpicBoxRewardGettedIndexs_.size()) >= prizeCount) {
        mLuckyEpicBoxRewardGettedIndexs_.clear();
        ++mLuckyEpicBoxGetAllTimes_;
    }
    EventSections::SaveLuckyEpicBoxData(CurrentArchive(), true);
}

void LuckyEpicBoxEvent::CheckToAddOpenCount(int count) {
    // Chests opened outside the event are not counted later either.
    if (!IsRunning()) return;
    mLuckyEpicBoxOpenCount_ += count;
    EventSections::SaveLuckyEpicBoxData(CurrentArchive(), true);
    UI_Manager::Refresh("RefreshCountEipcBoxState");
    analytics::TrackEvent("open_epicchest_times", fmt::format("value,{}", count));
}

bool LuckyEpicBoxEvent::CanEpicBoxRewardGet() const {
    const auto& prizes = Running<ShopCatalogue>().mShopEpicAwardDataList;
    // The empty check must come before prizes.back() below.
    if (Running<PlayerProgress>().mAchieveStage_ < kFirstStageWithPrizes || !IsRunning() || prizes.empty())
        return false;
    const int openedInCycle = mLuckyEpicBoxOpenCount_ - prizes.back()->mCount_ * mLuckyEpicBoxGetAllTimes_;
    return std::ranges::any_of(prizes, [&](const auto& prize) {
        // A prize is ready once its count is reached and its index is not among those claimed in
        // this cycle.
        return prize->mCount_ <= openedInCycle &&
               std::ranges::count(mLuckyEpicBoxRewardGettedIndexs_, prize->mIndex_) == 0;
    });
}
