#pragma once

#include <vector>

#include "framework/Prelude.h"

namespace engine {
class TimelineDirector;
}
class HL_PlatformItem;

/// The root of a homeland's platform: its slots for cannons, and the timelines that move them about. When one cannon
/// falls, the others go on a rampage.
class HL_Platform final : public Component {
public:
    /// The refresh group by which a fallen cannon tells the platforms.
    static constexpr std::string_view kRampageEvent = "ChangeAllPlatformItemEmemyCrazyEmitterGroup";

    void ChangeAllPlatformItemEmemyCrazyEmitterGroup();

    /// A layout names a slot by its position here.
    std::vector<Handle<HL_PlatformItem>> mBatteryList_;
    std::vector<Handle<TimelineDirector>> mPlayableDirectorList_;
    /// The timelines' speed in a rampage, and now.
    float mSpeedRate1_ = 2.f;
    float mCurrentSpeedRate_ = 1.f;

private:
    void OnStart() override;
    void Update() override;
};
