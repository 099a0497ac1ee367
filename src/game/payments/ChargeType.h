#pragma once

/// A paid product, by its row in the store's table. Only those that the code singles out have names.
enum class ChargeType {
    eNone = -1,
    // The packs that the early stages offer in battle, and the gem packs.
    eGiftStage1 = 7,
    eGiftStage7 = 13,
    eDiamond1 = 14,
    eDiamond6 = 19,
    eSpecialGift = 25,
    eSpecialGift2 = 26,
    eSpecialGift3New = 28,
    eSpecialGift4 = 29,
    // The packs that a stage unlocks, one for each of fifteen stages.
    eGiftStageNew1 = 142,
    eGiftStageNew15 = 156,
};
