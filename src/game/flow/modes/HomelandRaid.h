#pragma once

#include <array>

#include "game/Facets.h"

class HL_BattleMap;

/// A facet of GameManager: a battle against a home base.
class HomelandRaid {
public:
    void ResetHLData() { mHLDefeatStatusList_ = {}; }

    /// For each platform of the base, whether its boss is beaten.
    std::array<bool, 3> mHLDefeatStatusList_{};
    Handle<HL_BattleMap> mHLBattleMap_;
};
