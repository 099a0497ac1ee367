#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseEquipmentData;
class ItemData;

/// A facet of GameRunningData: how the forging event's energy rises.
class ForgingEnergy {
public:
    /// A group of pieces of which the player may forge one.
    struct ForgingTypeData {
        int mDataIndex_ = 0;
        std::shared_ptr<ItemData> mCostItem;
        SharedList<BaseEquipmentData> mSelectTargetList;
    };

    /// The kinds are built once; the energy settings follow the player's progress on every call.
    void InitForgingData();

    std::vector<ForgingTypeData> mForgingDatasList_;
    /// The range from which it starts.
    int mForging_StartForgingEnergyMinV_ = 0;
    int mForging_StartForgingEnergyMaxV_ = 0;
    /// That many diamonds spent give that much.
    int mForging_RiseEnergyNeedDiamondV_ = 1000;
    int mForging_RiseEnergyV_ = 10;
    /// For each kill.
    float mForging_NormalEnemyRiseEnergyV_ = 0.01f;
    float mForging_BossRiseEnergyV_ = 1.f;
    int mForging_CheckDataIndex_ = 0;
};
