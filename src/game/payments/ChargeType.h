#pragma once

/// A paid product, by its row in the store's table. Only those that the code singles out have names.
enum class ChargeType {
    eNone = -1,
    eSpecialGift = 25,
    eSpecialGift2 = 26,
    eSpecialGift3New = 28,
    eSpecialGift2_3 = 157,
    // The packs that a stage unlocks, one for each of fifteen stages.
    eGiftStageNew1 = 142,
    eGiftStageNew15 = 156,
};
