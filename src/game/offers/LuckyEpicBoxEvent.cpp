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

bool IsEventOn() {
    const auto& event = Running<TimedOffers>().mLuckyEpicBoxData;
    const uint64_t now = Calendar::GetTimeStamp(true);
    return event && now >= event->starttime() && now < event->endtime();
}

}  // namespace

void LuckyEpicBoxEvent::CheckToAddOpenCount(int count) {
    if (!IsEventOn()) return;
    mLuckyEpicBoxOpenCount_ += count;
    EventSections::SaveLuckyEpicBoxData(CurrentArchive(), true);
    UI_Manager::Refresh("RefreshCountEipcBoxState");
    analytics::TrackEvent("open_epicchest_times", fmt::format("value,{}", count));
}

bool LuckyEpicBoxEvent::CanEpicBoxRewardGet() const {
    const auto& prizes = Running<ShopCatalogue>().mShopEpicAwardDataList;
    if (Running<PlayerProgress>().mAchieveStage_ < kFirstStageWithPrizes || !IsEventOn() || prizes.empty())
        return false;
    const int openedInCycle = mLuckyEpicBoxOpenCount_ - prizes.back()->mCount_ * mLuckyEpicBoxGetAllTimes_;
    return std::ranges::any_of(prizes, [&](const auto& prize) {
        return prize->mCount_ <= openedInCycle &&
               std::ranges::count(mLuckyEpicBoxRewardGettedIndexs_, prize->mIndex_) == 0;
    });
}
