/*
 * Works out the player's card and medal status from the flags in Purchases, the 30-day dates set
 * against the synced clock, and the dates of the cards bought for good. The two card checks join
 * these sources, and the ranks for silver, gold and both cards build on them, so a change in a
 * card check reaches all of those. The same dates give the text of the time that is left.
 */
#include "game/payments/MonthCards.h"

#include <chrono>

#include "framework/localization/Localizer.h"
#include "game/payments/Purchases.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"

namespace {

// Dates and the synced clock count milliseconds, so the 30 days become 2,592,000,000, more than 32
// bits hold.
constexpr std::chrono::milliseconds kCardPeriod = std::chrono::days(MonthCards::MonthCardDays);

// The last millisecond still counts: a card bought at t runs up to and including t plus the
// period. A date of 0 never runs.
bool IsRunning(int64_t purchaseDate) {
    const auto now = static_cast<int64_t>(Manager<Calendar>().mSyncTime_);
    return purchaseDate != 0 && purchaseDate + kCardPeriod.count() >= now;
}

constexpr int64_t kHourMillis = 3'600'000;
constexpr int64_t kDayMillis = 86'400'000;

std::string CountTime(std::string_view key, int64_t count) {
    return Format(Localizer::Get(key), count);
}

std::string RemainingText(int64_t purchaseDate) {
    const auto now = static_cast<int64_t>(Manager<Calendar>().mSyncTime_);
    int64_t remaining = 0;
    // Without a clock or a date the rest stays 0, and after the end it is negative; both give the
    // text for 0 days.
    if (now != 0 && purchaseDate >= 1) remaining = purchaseDate + kCardPeriod.count() - now;
    if (remaining >= 1000 && remaining < kDayMillis) {
        // Under a day: hours and minutes, and in the last hour minutes and seconds.
        const int64_t hours = remaining / kHourMillis;
        std::string text = remaining >= kHourMillis ? CountTime("Text_CountTime_Hour", hours) : std::string();
        // With 5,400,000 ms left, hours is 1 and this is 5400 - 3600 = 1800, shown as 1 hour and
        // 30 minutes. With 90,500 ms left it is 90, shown as 1 minute and 30 seconds.
        const int64_t secondsInHour = remaining / 1000 - hours * 3600;
        if (secondsInHour > 59) text += CountTime("Text_CountTime_Minute", secondsInHour / 60);
        if (remaining < kHourMillis && secondsInHour % 60 >= 1)
            text += CountTime("Text_CountTime_Second", secondsInHour % 60);
        return text;
    }
    // Whole days, rounded down: two and a half days show as 2.
    return CountTime("Text_CountTime_Day", remaining > 999 ? remaining / kDayMillis : 0);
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

bool MonthCards::IsBoughtMonthCard() const {
    return IsRunning(mMonthCardPurcchasingDate_);
}

bool MonthCards::IsBoughtDistinguishedMonthCard() const {
    return IsRunning(mDistinguishedMonthCardPurchasingDate_);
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

bool MonthCards::IsVip() const {
    const Purchases& medals = Running<Purchases>();
    return medals.mMedalGotTag_ > 0 || medals.mMedalGotTagNew_ > 0 || IsDiscountCardVip() || IsHonorCardVip();
}

bool MonthCards::IsNoVip() const {
    const Purchases& medals = Running<Purchases>();
    return medals.mMedalGotTag_ == 0 && medals.mMedalGotTagNew_ == 0 && !IsDiscountCardVip() && !IsHonorCardVip();
}

int MonthCards::MonthCardIndex() const {
    // Asked from the highest rank down, since a player with both cards would pass the lower tests
    // too.
    if (IsSuperMonthCard()) return 3;
    if (IsHonorCardVip()) return 2;
    return IsDiscountCardVip() ? 1 : 0;
}

void MonthCards::MonthCardPurchasingDate(int64_t date) {
    if (date < 0) return;
    mMonthCardPurcchasingDate_ = date;
    // A date of 0 is stored as well, which clears the card, but it prepares no mail.
    if (date != 0) Manager<VipMails>().GeneratorMonthCardMailReward();
}

void MonthCards::DistingusishedMonthCardPurchasingDate(int64_t date) {
    if (date < 0) return;
    mDistinguishedMonthCardPurchasingDate_ = date;
    if (date != 0) Manager<VipMails>().GeneratorDistinguishedMonthCardMailReward();
}

std::string MonthCards::GetMonthCardRemaindTimeStr() const {
    return RemainingText(mMonthCardPurcchasingDate_);
}

std::string MonthCards::GetDistinguishedMonthCardRemaindTimeStr() const {
    return RemainingText(mDistinguishedMonthCardPurchasingDate_);
}
