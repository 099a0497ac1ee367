#pragma once

#include <cstdint>
#include <memory>

#include "game/Facets.h"

class PiggyBankData;

/// A facet of GameManager: the piggy bank, which fills with gems as the player plays until it is bought.
class PiggyBank {
public:
    /// The last battle put gems into a bank that exists.
    bool IsShowAddPiggAnimate() const { return mPiggyBankData_ && mPiggAddDiamond != 0; }

    /// Null while the player has no bank.
    std::shared_ptr<PiggyBankData> mPiggyBankData_;
    /// What the last battle added.
    uint32_t mPiggAddDiamond = 0;
};
