#pragma once

#include "battle/player/PlayerFacet.h"

class HonorRoadEventData;
enum class HonorRoadEventType;

/// A facet of Player: the events that help or hinder the plane on a stage of the honor road.
class PlayerHonorRoad : public PlayerFacet<PlayerHonorRoad> {
public:
    /// Null when it is not active.
    std::shared_ptr<HonorRoadEventData> GetHonorRoadEventDataByEventType(HonorRoadEventType type) const;
    /// The percentage of a buff, that of a debuff negated, or 0 without the event.
    int HonorRoadPercent(HonorRoadEventType type) const;
    /// The percentage by which the plane's elements are stronger.
    int GetBuffPropertyEnhanceValue() const;

    /// For trying an event out: makes `mHonorRoadEventType_` active as a buff.
    void AddHonorRoadEvent();
    void ClearHonorRoadEvent() { mAllHonorRoadEventTypeData_.clear(); }

    HonorRoadEventType mHonorRoadEventType_{};
    OrderedMap<HonorRoadEventType, std::shared_ptr<HonorRoadEventData>> mAllHonorRoadEventTypeData_;

protected:
    void LoadHonorRoadEvents();
};
