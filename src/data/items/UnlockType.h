#pragma once

/// How a plane, a pilot or a part of the homeland is obtained: the entries of the list Unlock.
enum class UnlockType {
    eNone = -1,
    eLevel,
    eDiamond,
    /// A paid product; the price is its pay id.
    eBillingPoint,
    eGold,
    eDaySign,
    eWeekRewardObj,
    /// For the homeland only.
    eHomelandRankScore,
};
