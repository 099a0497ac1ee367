#pragma once

/// The rows of the table Chest.
enum class TreasureType {
    eTreasureGold,
    eTreasureLegend,
    eTreasureSuperLegend,
    eTreasureSuperGold,
    eHLCannonGold,
    eHLCannonDiamond,
    eCount
};
