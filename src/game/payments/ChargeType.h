#pragma once

/// A paid product, by its row in the store's table. Only those that the code singles out have names.
enum class ChargeType {
    eNone = -1,
    /// Gold that the supply offers sell.
    eSupplyGold = 1,
    // The packs that the early stages offer in battle.
    eGiftStage1 = 7,
    eGiftStage7 = 13,
    /// The shop's six gem packs, in the order of their table.
    eDiamond1 = 14,
    eDiamond6 = 19,
    // The medal subscriptions, which raise the paid spins of the lucky wheel.
    eMedalSilver = 20,
    eMedalGold = 21,
    eSpecialGift = 25,
    eSpecialGift2 = 26,
    eSpecialGift3New = 28,
    eSpecialGift4 = 29,
    // The products that bring a plane, or a pilot: fighter packs, their discounted days, and the planes alone.
    ePlaneGoddess = 23,
    eFighterPack = 34,
    ePlaneDark = 39,
    eComeBackGiftPack2 = 61,
    eComeBackGiftPack3 = 62,
    ePlaneLight = 84,
    ePlaneSage = 104,
    ePilot4 = 106,
    ePilot5 = 107,
    ePilot6 = 108,
    eFighterPackOff = 114,
    eDarkFighterPackOff = 115,
    eLightFighterPackOff = 116,
    eSageFighterPackOff = 129,
    eMedalSilverIOS = 36,
    eMedalGoldIOS = 37,
    eDarkFighterPack = 38,
    eMedalSilverNew = 42,
    eMedalGoldNew = 43,
    eLightFighterPack = 82,
    eSageFighterPack = 105,
    // What the shortage windows sell: upgrade material, and gold.
    eRescueMtEquip1 = 131,
    eRescueMtEquip2 = 132,
    eRescueMtEquip3 = 133,
    eRescueGoldCoins1 = 134,
    eRescueGoldCoins2 = 135,
    eRescueMtPlane1 = 139,
    eRescueMtPlane2 = 140,
    eRescueMtPlane3 = 141,
    // The packs that a stage unlocks, one for each of fifteen stages.
    eGiftStageNew1 = 142,
    eGiftStageNew15 = 156,
    eSpecialGift2_3 = 157,
    eMirrorkFighterPack = 222,
};
