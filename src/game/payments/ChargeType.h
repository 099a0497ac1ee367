#pragma once

/// A paid product, by its row in the store's table. Only those that the code singles out have names.
enum class ChargeType {
    eNone = -1,
    // The medal subscriptions, which raise the paid spins of the lucky wheel.
    eMedalSilver = 20,
    eMedalGold = 21,
    eMedalSilverIOS = 36,
    eMedalGoldIOS = 37,
    eMedalSilverNew = 42,
    eMedalGoldNew = 43,
    eSpecialGift = 25,
    // The packs that a stage unlocks, one for each of fifteen stages.
    eGiftStageNew1 = 142,
    eGiftStageNew15 = 156,
};
