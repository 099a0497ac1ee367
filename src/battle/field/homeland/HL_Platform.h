#pragma once

#include <vector>

#include "framework/Prelude.h"

namespace engine {
class TimelineDirector;
}
class HL_BatteryBase;
class HL_PlatformItem;

/// The root of a homeland's platform: its slots for cannons, and the timelines that move them about. When one cannon
/// falls, the others go on a rampage.
class HL_Platform final : public Component {
public:
    /// The refresh group by which a fallen cannon tells the platforms.
    static constexpr std::string_view kRampageEvent = "ChangeAllPlatformItemEmemyCrazyEmitterGroup";

    void ChangeAllPlatformItemEmemyCrazyEmitterGroup();

    void PauseTimeLines() { mPauseTimeline_ = true; }
    void ResumeTimeLines() { mPauseTimeline_ = false; }
    /// Every timeline back to its start.
    void ResetTimeLines();
    bool IsBatteryExist(const HL_PlatformItem* slot) const { return GetBatteryIndex(slot) >= 0; }
    bool IsBatteryExist(const Node& node) const { return GetBatteryIndex(node) >= 0; }
    /// The slot's place in the list, which layouts name; -1 for anything that is no slot of this platform.
    int GetBatteryIndex(const HL_PlatformItem* slot) const;
    int GetBatteryIndex(const Node& node) const;
    /// The light of the battery base while the platform is being exchanged, where it has one.
    void ShowOrHideExchangeFX(bool show);

    /// A layout names a slot by its position here.
    std::vector<Handle<HL_PlatformItem>> mBatteryList_;
    std::vector<Handle<TimelineDirector>> mPlayableDirectorList_;
    /// The timelines' speed in a rampage, and now.
    float mSpeedRate1_ = 2.f;
    float mCurrentSpeedRate_ = 1.f;
    bool mPauseTimeline_ = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    OrderedMap<const HL_PlatformItem*, int> mBatteryFindDic_;
    Handle<HL_BatteryBase> mBatteryBase_;
};
