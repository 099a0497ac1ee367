#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

namespace PlaneTcp {
class DelegateTaskConfig;
}
class DelegateTaskData;
class DelegateTaskItem;

/// A facet of GameRunningData: the errands on which the player sends planes.
class Delegations {
public:
    /// The server numbers an errand so: this plus its row.
    static constexpr uint32_t kTaskIdBase = 125'000;

    /// The counters of the day, and the errands listed for the player. Null changes nothing.
    void CheckDelegateTaskConfig(const std::shared_ptr<PlaneTcp::DelegateTaskConfig>& config);
    /// In place of the errands listed. One whose row the table lacks is not listed, but its planes are busy.
    void CheckDelegateTaskData(const SharedList<DelegateTaskItem>& tasks);

    /// Every errand by its row, from the grades' links; a later link to the same row wins.
    void InitDelegateTaskData();
    // Both build the map first when it is empty.
    const SharedMap<int, DelegateTaskData>& GetDelegateTaskDic();
    std::shared_ptr<DelegateTaskData> GetDelegateDataByIndex(int row);
    bool IsPlaneUsedDelegate(uint32_t planeId) const;

    /// Those that the server lists for the player, and the planes that are out on them.
    SharedList<DelegateTaskData> mDelegateTaskDataList;
    std::vector<uint32_t> mDelegateUsedPlaneIds;
    /// Every errand, by its row.
    SharedMap<int, DelegateTaskData> mDelegateTaskDic;

    int mDelegateTaskFreeRefreshTotalTimes = 0;
    int mDelegateTaskFreeRefreshLeftTimes = 0;
    /// That many gems save that many minutes.
    int mDelegateTaskSpeedUpGemCost = 0;
    int mDelegateTaskSpeedUpTimeOfMin = 0;
};
