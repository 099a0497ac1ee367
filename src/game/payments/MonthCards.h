#pragma once

#include <string>

#include "game/Facets.h"

/// A facet of GameManager: the cards that the player has bought for a month, or for good.
class MonthCards {
public:
    static constexpr int MonthCardDays = 30;

    /// Held as a subscription, bought for 30 days that run, or bought for good.
    bool IsDiscountCardVip() const;
    bool IsHonorCardVip() const;
    /// Bought for 30 days, and they run; the subscription and the card for good aside.
    bool IsBoughtMonthCard() const;
    bool IsBoughtDistinguishedMonthCard() const;
    bool IsDiscountCardVipForever() const { return mDiscountsCardFoeverPurchaseDate_ > 0; }
    bool IsHonorCardVipForever() const { return mHonorCardFoeverPurchaseDate_ > 0; }
    /// Both cards at once.
    bool IsSuperMonthCard() const;
    /// The medal of the first level, or the discount card, without the honour card.
    bool IsSilverVip() const;
    /// The medal of the second level, or the honour card.
    bool IsGoldVip() const;
    bool IsVip() const;
    bool IsNoVip() const;
    /// The rank that rankings and the player's record carry: 3 both cards, 2 the honour card, 1 the discount card.
    int MonthCardIndex() const;
    /// This is not the China edition, and VIP status never removes advertisements.
    static constexpr bool IsChina() { return false; }
    static constexpr bool IsNoAdByVip() { return false; }

    /// Which frame an avatar of ours wears: exactly one of the four holds.
    bool IsShowSuperIcon() const { return IsSuperMonthCard(); }
    bool IsShowGoldIcon() const { return IsGoldVip() && !IsSuperMonthCard(); }
    bool IsShowSliverIcon() const { return IsSilverVip() && !IsSuperMonthCard(); }
    bool IsShowNormalIcon() const { return !IsShowGoldIcon() && !IsShowSliverIcon() && !IsSuperMonthCard(); }

    int64_t MonthCardPurchasingDate() const { return mMonthCardPurcchasingDate_; }
    int64_t DistingusishedMonthCardPurchasingDate() const { return mDistinguishedMonthCardPurchasingDate_; }
    /// Set from the server; a negative date is ignored. A bought card prepares its mail reward.
    void MonthCardPurchasingDate(int64_t date);
    void DistingusishedMonthCardPurchasingDate(int64_t date);
    /// What is left of the 30 days: days, or hours and minutes, or minutes and seconds in the last hour.
    std::string GetMonthCardRemaindTimeStr() const;
    std::string GetDistinguishedMonthCardRemaindTimeStr() const;

    /// Milliseconds; 0 for never.
    int64_t mMonthCardPurcchasingDate_ = 0;
    int64_t mDiscountsCardFoeverPurchaseDate_ = 0;

    int64_t mDistinguishedMonthCardPurchasingDate_ = 0;
    int64_t mHonorCardFoeverPurchaseDate_ = 0;
    /// The daily rewards of each card that are collected.
    int MonthCardRewardIndexes = 0;
    int DistinguishedMonthCardRewardIndexes = 0;
    /// The cards held before the last list of activities came, so that a purchase can tell what it has just added.
    bool mIsSuperMonthCardBeforeActivitesUpdate = false;
    bool mIsHonorCardBeforeActivitesUpdate = false;
};
