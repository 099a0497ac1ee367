#pragma once

#include "data/hangar/HangarTypes.h"
#include "framework/collections/Lookup.h"
#include "game/Facets.h"

class PilotData;
class PlayerPlaneData;

/// A facet of GameRunningData: every plane and pilot, owned or not, and what the owned ones add up to.
/// The lookups give null, 0 or an empty text for what is not there.
class Roster {
public:
    using PlaneMap = OrderedMap<int, std::shared_ptr<PlayerPlaneData>>;

    // One record for each row. The player owns the first.
    void InitAllPlaneData();
    void InitAllPilotData();

    /// Marks it as owned and presents it, unless the player has it already.
    void GrantPlane(int row);
    void GrantPilot(PilotType type);

    PlaneMap& GetAllPlaneDataDic() { return mAllPlaneDataDic_; }
    PlaneMap GetAllUnLockPlaneDataDic() const;
    std::shared_ptr<PlayerPlaneData> GetPlaneDataByType(PlaneType type) const;
    /// The plane that is flown now, which the mode may have lent.
    std::shared_ptr<PlayerPlaneData> GetPlayerPlaneData() const;
    bool IsPlaneGot(PlaneType type) const;
    bool IsAllPlaneMaxLevel() const;

    /// The sum of that attribute over the owned planes whose bonus is in force.
    int GetPlaneAttributeVal(PlaneExtraABType type) { return FindOrEmpty(GetAllPlaneAttribute(), type); }
    const OrderedMap<PlaneExtraABType, int>& GetAllPlaneAttribute();
    /// The text of the last such bonus that was added up.
    std::string GetPlaneAttributeDesc(PlaneExtraABType type) const {
        return FindOrEmpty(mPlaneAttributeDescDic_, type);
    }
    /// Call when a plane is raised or selected, and when planes come from the archive or the server.
    void SetPlaneAbUpdateDirty() { mPlaneAbChangeDirty_ = true; }

    auto& GetAllPilotDataDic() { return mAllPilotDataDic_; }
    std::shared_ptr<PilotData> GetCurPilotData() const;
    std::shared_ptr<PilotData> GetCurPilotDataByType(PilotType type) const {
        return FindOrEmpty(mAllPilotDataDic_, type);
    }
    /// Pilots add nothing to the player's statistics before their stage is reached.
    static bool ArePilotsInForce();

    /// 0 while pilots are not in force.
    int GetPilotAttributeVal(PilotExtraABType type);
    /// Whether they are in force or not.
    const OrderedMap<PilotExtraABType, int>& GetAllPilotAttribute();
    std::string GetPilotAttributeDesc(PilotExtraABType type) const {
        return FindOrEmpty(mPilotAttributeDescDic_, type);
    }
    void SetPilotAbUpdateDirty() { mPilotAbChangeDirty_ = true; }

    /// By row, which is the PlaneType.
    PlaneMap mAllPlaneDataDic_;
    OrderedMap<PilotType, std::shared_ptr<PilotData>> mAllPilotDataDic_;
    int mPilotMaxLevel_ = 80;

private:
    void UpdatePlaneAttribute();
    void UpdatePilotAttribute();

    bool mPlaneAbChangeDirty_ = true;
    OrderedMap<PlaneExtraABType, int> mPlaneAttributeValueDic_;
    OrderedMap<PlaneExtraABType, std::string> mPlaneAttributeDescDic_;
    bool mPilotAbChangeDirty_ = true;
    OrderedMap<PilotExtraABType, int> mPilotAttributeValueDic_;
    OrderedMap<PilotExtraABType, std::string> mPilotAttributeDescDic_;
};
