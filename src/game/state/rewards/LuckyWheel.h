#pragma once

#include <vector>

#include "game/Facets.h"

class BaseItemData;

/// The rows of the table WheelPrizes.
enum class LuckyWheelType { TTT_coin, TTT_passLevel, TTT_ad };

/// A facet of GameRunningData: the prizes of the wheels that turn up in battle.
class LuckyWheel {
public:
    /// Draws one prize for each of the six slots, scaled to the current stage. Fewer, with an error, if a slot has
    /// nothing to offer.
    static std::vector<std::shared_ptr<BaseItemData>> GetLuckyWheelData(LuckyWheelType type);
};
