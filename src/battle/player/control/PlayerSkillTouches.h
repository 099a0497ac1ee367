#pragma once

#include <optional>
#include <set>

#include "battle/player/PlayerFacet.h"
#include "engine/input/Input.h"

/// A facet of Player: tells the touches on the pilot-skill button from the one that steers.
class PlayerSkillTouches : public PlayerFacet<PlayerSkillTouches> {
public:
    /// Hands the button its touches, and gives the one that steers in this frame, if any. There must be a touch.
    std::optional<Touch> RouteTouches();

    /// The fingers that press the button on the plane.
    std::set<int> mValidFingerId;
    float mSinglePressSkillBtnTime = 0.f;
    Vec2 mTouchPos_{0.f};

private:
    std::optional<Touch> RouteAroundPlaneButton();
    std::optional<Touch> RouteAroundScreenButton();
    void TrackPlaneButtonTouch(const Touch& touch);
    bool HitsPlaneButton(const Touch& touch) const;
    /// A lone finger that rests on the button holds the plane still for a moment, and then lets go of the button.
    bool IsRestingOnButton(const Touch& touch);
    /// False for a touch beside the button.
    bool OfferToScreenButton(const Touch& touch);
};
