#pragma once

#include "data/hangar/HangarTypes.h"
#include "game/Facets.h"

class PilotData;
class PlayerPlaneData;

/// A facet of GameRunningData: every plane and pilot, owned or not, and what the owned ones add up to.
class Roster {
public:
    // One record for each row. The player owns the first.
    void InitAllPlaneData();
    void InitAllPilotData();

    /// The sum of that attribute over the owned planes whose bonus is in force.
    int GetPlaneAttributeVal(PlaneExtraABType type);
    /// Call when a plane is gained, raised or selected.
    void SetPlaneAbUpdateDirty() { mPlaneAbChangeDirty_ = true; }

    /// By row, which is the PlaneType.
    OrderedMap<int, std::shared_ptr<PlayerPlaneData>> mAllPlaneDataDic_;
    OrderedMap<PilotType, std::shared_ptr<PilotData>> mAllPilotDataDic_;

private:
    void UpdatePlaneAttribute();

    bool mPlaneAbChangeDirty_ = true;
    OrderedMap<PlaneExtraABType, int> mPlaneAttributeValueDic_;
};
