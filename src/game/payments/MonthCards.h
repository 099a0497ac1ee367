#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the cards that the player has bought for a month, or for good.
class MonthCards {
public:
    static constexpr int MonthCardDays = 30;

    bool IsDiscountCardVip() const;
    bool IsHonorCardVip() const;
    bool IsHonorCardVipForever() const { return mHonorCardFoeverPurchaseDate_ > 0; }
    /// Both cards at once.
    bool IsSuperMonthCard() const;
    /// The medal of the first level, or the discount card, without the honour card.
    bool IsSilverVip() const;
    /// The medal of the second level, or the honour card.
    bool IsGoldVip() const;

    /// Which frame an avatar of ours wears: exactly one of the four holds.
    bool IsShowSuperIcon() const { return IsSuperMonthCard(); }
    bool IsShowGoldIcon() const { return IsGoldVip() && !IsSuperMonthCard(); }
    bool IsShowSliverIcon() const { return IsSilverVip() && !IsSuperMonthCard(); }
    bool IsShowNormalIcon() const { return !IsShowGoldIcon() && !IsShowSliverIcon() && !IsSuperMonthCard(); }

    /// Set from the server; a negative date is ignored. A bought card prepares its mail reward.
    void MonthCardPurchasingDate(int64_t date);
    void DistingusishedMonthCardPurchasingDate(int64_t date);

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
