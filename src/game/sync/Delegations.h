#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class DelegateTaskData;

/// A facet of GameRunningData: the errands on which the player sends planes.
class Delegations {
public:
    /// Those that the server lists for the player, and the planes that are out on them.
    SharedList<DelegateTaskData> mDelegateTaskDataList;
    std::vector<int> mDelegateUsedPlaneIds;
    /// Every errand, by its row.
    SharedMap<int, DelegateTaskData> mDelegateTaskDic;

    int mDelegateTaskFreeRefreshTotalTimes = 0;
    int mDelegateTaskFreeRefreshLeftTimes = 0;
    /// That many gems save that many minutes.
    int mDelegateTaskSpeedUpGemCost = 0;
    int mDelegateTaskSpeedUpTimeOfMin = 0;
};
