/*
 * Joins the errands that the server lists for the player to a catalogue read from the tables.
 * CheckDelegateTaskConfig takes the counters and hands the list on to CheckDelegateTaskData, which
 * looks each errand up in mDelegateTaskDic, filled on first use, and keeps a copy carrying the
 * server's values. IsPlaneUsedDelegate answers from the plane ids gathered in the same pass, so it
 * is as fresh as the last list taken.
 */
#include "game/sync/Delegations.h"

#include "data/Tables.h"
#include "data/tasks/DelegateTaskData.h"
#include "framework/collections/Lookup.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/homeland/Dispatch.pb.h"
#include "tables/Delegation.h"
#include "tables/DelegationTier.h"

void Delegations::CheckDelegateTaskConfig(const std::shared_ptr<PlaneTcp::DelegateTaskConfig>& config) {
    if (!config) return;
    mDelegateTaskFreeRefreshTotalTimes = static_cast<int>(config->totalfreerefreshtimes());
    mDelegateTaskFreeRefreshLeftTimes = static_cast<int>(config->taskrefreshtimes());
    mDelegateTaskSpeedUpGemCost = static_cast<int>(config->taskacceleratecostdiamond());
    mDelegateTaskSpeedUpTimeOfMin = static_cast<int32_t>(config->taskacceleratetime());
    SharedList<DelegateTaskItem> tasks;
    for (const DelegateTaskItem& task : config->tasklist()) tasks.push_back(std::make_shared<DelegateTaskItem>(task));
    CheckDelegateTaskData(tasks);
}

void Delegations::CheckDelegateTaskData(const SharedList<DelegateTaskItem>& tasks) {
    // Both lists start afresh, so an empty list from the server leaves no errand listed and no
    // plane busy.
    mDelegateTaskDataList.clear();
    mDelegateUsedPlaneIds.clear();
    for (const auto& task : tasks) {
        if (!task) continue;
        // The remainder takes the base off the id: 125007 % 125000 gives row 7.
        if (const auto errand = GetDelegateDataByIndex(static_cast<int>(task->id() % kTaskIdBase))) {
            // The catalogue's record is shared by later lookups, so the player's own values go
            // into a clone and never into the map.
            const auto listed = errand->Clone();
            listed->TaskId = static_cast<int>(task->id());
            listed->PlaneIds.assign(task->planeids().begin(), task->planeids().end());
            listed->FighterPower = static_cast<int>(task->fighterpower());
            listed->EndTime = task->endtime();
            listed->TaskIndex = task->taskindex();
            mDelegateTaskDataList.push_back(listed);
        }
        mDelegateUsedPlaneIds.insert(mDelegateUsedPlaneIds.end(), task->planeids().begin(), task->planeids().end());
    }
}

void Delegations::InitDelegateTaskData() {
    mDelegateTaskDic.clear();
    for (int grade = 0; grade < RowCount(tables::GD_TYPE_Cruising_Quality); ++grade) {
        const int hours = Cell(tables::GD_ID_Cruising_Quality_End_Time_Int, grade);
        for (const DataLinkList& link :
             LinksTo(tables::GD_TYPE_Cruise_Mission.number, tables::GD_TYPE_Cruising_Quality, grade)) {
            auto errand = std::make_shared<DelegateTaskData>();
            errand->Init(link.row, grade, hours);
            mDelegateTaskDic[link.row] = errand;
        }
    }
}

const SharedMap<int, DelegateTaskData>& Delegations::GetDelegateTaskDic() {
    if (mDelegateTaskDic.empty()) InitDelegateTaskData();
    return mDelegateTaskDic;
}

std::shared_ptr<DelegateTaskData> Delegations::GetDelegateDataByIndex(int row) {
    return FindOrEmpty(GetDelegateTaskDic(), row);
}

bool Delegations::IsPlaneUsedDelegate(uint32_t planeId) const {
    return std::ranges::count(mDelegateUsedPlaneIds, planeId) > 0;
}
