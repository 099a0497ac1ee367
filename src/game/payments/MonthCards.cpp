#include "game/payments/MonthCards.h"

#include <chrono>

#include "framework/NotBuiltYet.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"

namespace {

constexpr std::chrono::milliseconds kCardPeriod = std::chrono::days(MonthCards::MonthCardDays);

bool IsRunning(int64_t purchaseDate) {
    const auto now = static_cast<int64_t>(Manager<Calendar>().mSyncTime_);
    return purchaseDate != 0 && purchaseDate + kCardPeriod.count() >= now;
}

}  // namespace

bool MonthCards::IsDiscountCardVip() const {
    return Running<Purchases>().mCardVipGotTag_ || IsRunning(mMonthCardPurcchasingDate_) ||
           mDiscountsCardFoeverPurchaseDate_ > 0;
}

bool MonthCards::IsHonorCardVip() const {
    return Running<Purchases>().mHonorCardVipGotTage_ || IsRunning(mDistinguishedMonthCardPurchasingDate_) ||
           IsHonorCardVipForever();
}

bool MonthCards::IsSuperMonthCard() const {
    return (IsDiscountCardVip() || mDiscountsCardFoeverPurchaseDate_ > 0) &&
           (IsHonorCardVip() || IsHonorCardVipForever());
}

bool MonthCards::IsSilverVip() const {
    const Purchases& medals = Running<Purchases>();
    return (medals.mMedalGotTagNew_ == 1 || medals.mMedalGotTag_ == 1 || IsDiscountCardVip()) && !IsHonorCardVip();
}

bool MonthCards::IsGoldVip() const {
    const Purchases& medals = Running<Purchases>();
    return medals.mMedalGotTagNew_ == 2 || medals.mMedalGotTag_ == 2 || IsHonorCardVip();
}

void MonthCards::MonthCardPurchasingDate(int64_t date) {
    if (date < 0) return;
    mMonthCardPurcchasingDate_ = date;
    if (date != 0) NotBuiltYet("GameManager::GeneratorMonthCardMailReward");
}

void MonthCards::DistingusishedMonthCardPurchasingDate(int64_t date) {
    if (date < 0) return;
    mDistinguishedMonthCardPurchasingDate_ = date;
    if (date != 0) NotBuiltYet("GameManager::GeneratorDistinguishedMonthCardMailReward");
}
