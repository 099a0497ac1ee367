/*
 * Holds plain running counters and nothing else: each field is a public int that starts at 0, and
 * no method here changes, resets or saves one, so they are read and written directly. The dice
 * activity has two sets that mirror each other name for name, the second marked _New, and the
 * equipment-building activity has one. The sets are separate storage, so counting in one edition
 * leaves the other's numbers alone.
 */
#pragma once

/// A facet of GameManager: how often the player has seen, used, won and bought things in two timed activities. The
/// counts go out with those activities' analytics events.
class ActivityCounts {
public:
    // The dice activity's older edition.
    int mTrackDiceShowCount = 0;
    int mTrackDiceUseCount = 0;
    // Nothing here sums or derives these, so a result has to be added to the field whose suffix
    // matches it.
    int mTrackDiceGetStar60Count = 0;
    int mTrackDiceGetStar120Count = 0;
    int mTrackDiceGetStar500Count = 0;
    int mTrackDiceGetGem40Count = 0;
    int mTrackDiceGetGem60Count = 0;
    int mTrackDiceGetGem80Count = 0;
    int mTrackDiceGetGem100Count = 0;
    int mTrackDiceShowShopGem = 0;
    int mTrackDiceGetShopGem = 0;
    // Four fields and not an array, so code that goes by an index has to pick the field itself.
    int mTrackDiceExchangeEq1 = 0;
    int mTrackDiceExchangeEq2 = 0;
    int mTrackDiceExchangeEq3 = 0;
    int mTrackDiceExchangeEq4 = 0;
    int mTrackDiceExchangeKey1 = 0;
    int mTrackDiceExchangeKey2 = 0;
    int mTrackDiceExchangeGoods1 = 0;
    int mTrackDiceExchangeGoods2 = 0;
    int mTrackDiceExchangeGoods3 = 0;
    int mTrackDiceExchangeCrystal = 0;
    int mTrackDiceExchangeCannon = 0;
    int mTrackDiceBuySupply = 0;
    int mTrackDiceGetDay = 0;

    // Its newer edition.
    int mTrackDiceShowCount_New = 0;
    // Leaving out the _New suffix still compiles, and then counts in the older edition's field.
    int mTrackDiceUseCount_New = 0;
    int mTrackDiceGetStar60Count_New = 0;
    int mTrackDiceGetStar120Count_New = 0;
    int mTrackDiceGetStar500Count_New = 0;
    int mTrackDiceGetGem40Count_New = 0;
    int mTrackDiceGetGem60Count_New = 0;
    int mTrackDiceGetGem80Count_New = 0;
    int mTrackDiceGetGem100Count_New = 0;
    int mTrackDiceShowShopGem_New = 0;
    int mTrackDiceGetShopGem_New = 0;
    int mTrackDiceExchangeEq1_New = 0;
    int mTrackDiceExchangeEq2_New = 0;
    int mTrackDiceExchangeEq3_New = 0;
    int mTrackDiceExchangeEq4_New = 0;
    int mTrackDiceExchangeKey1_New = 0;
    int mTrackDiceExchangeKey2_New = 0;
    int mTrackDiceExchangeGoods1_New = 0;
    int mTrackDiceExchangeGoods2_New = 0;
    int mTrackDiceExchangeGoods3_New = 0;
    int mTrackDiceExchangeCrystal_New = 0;
    int mTrackDiceExchangeCannon_New = 0;
    int mTrackDiceBuySupply_New = 0;
    int mTrackDiceGetDay_New = 0;

    // The equipment-building activity.
    int mTr_EquBuildingShowTime = 0;
    int mTr_EquBuildingSelectEq1 = 0;
    int mTr_EquBuildingSelectEq2 = 0;
    int mTr_EquBuildingSelectEq3 = 0;
    int mTr_EquBuildingSelectEq4 = 0;
    int mTr_EquBuildingShowGetGem = 0;
    int mTr_EquBuildingBuyBoxCount = 0;
    int mTr_EquBuildingBuyGem = 0;
};
