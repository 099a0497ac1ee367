/*
 * Divides the touches of a frame between the pilot-skill button and the steering finger. With the
 * button on the plane, a finger that begins on it is kept in mValidFingerId until it lifts or the
 * press is cancelled; with the button on the screen, each touch is tested against a rectangle.
 * Either way the button hears of its touches through UI_Manager, and the caller gets the steering
 * touch or nothing.
 */
#include "battle/player/control/PlayerSkillTouches.h"

#include "battle/player/Player.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/SkillButtonFade.h"

namespace {

constexpr std::string_view kPlaneButton = "PlayPilotSkill_ModeFollow";
constexpr std::string_view kScreenButton = "PlayPilotSkill_ModeStay";
constexpr const char* kPressed = "TouchEnter";
constexpr const char* kFired = "";
constexpr const char* kCancelled = "MouseUp";

constexpr float kSquaredButtonRadius = 0.005f;
constexpr float kLongestPress = 0.5f;

}  // namespace

std::optional<Touch> PlayerSkillTouches::RouteTouches() {
    const bool buttonIsOnPlane = Manager<CurrentBattle>().mPilotSkillMode_ == PilotSkillMode::eFollowPlayer;
    return buttonIsOnPlane ? RouteAroundPlaneButton() : RouteAroundScreenButton();
}

std::optional<Touch> PlayerSkillTouches::RouteAroundPlaneButton() {
    const auto steering = Self().ClaimSteeringTouch();
    if (!Self().EnabledSkillButton()) return steering;

    // Comes before the resting test, because it takes a lifted finger out of mValidFingerId,
    // unless that finger is over a widget. The end of the touch then still reaches SteerBy, which
    // frees fingerId.
    for (const Touch& touch : Input::Touches()) TrackPlaneButtonTouch(touch);
    if (steering && IsRestingOnButton(*steering)) return {};
    return steering;
}

void PlayerSkillTouches::TrackPlaneButtonTouch(const Touch& touch) {
    if (Pointers::IsOverWidget(touch.fingerId)) return;

    if (touch.phase == TouchPhase::eBegan && HitsPlaneButton(touch)) {
        const bool isNew = mValidFingerId.insert(touch.fingerId).second;
        // Further fingers on the button are remembered, but do not announce a second press.
        if (isNew && mValidFingerId.size() == 1) UI_Manager::Refresh(kPlaneButton, kPressed);
    } else if (touch.phase == TouchPhase::eEnded && mValidFingerId.erase(touch.fingerId)) {
        // Or several short taps would add up to a long press.
        mSinglePressSkillBtnTime = 0.f;
        // A finger lifted on the button fires even if another still presses it. One lifted beside
        // it cancels only if it was the last.
        if (HitsPlaneButton(touch)) {
            UI_Manager::Refresh(kPlaneButton, kFired);
        } else if (mValidFingerId.empty()) {
            UI_Manager::Refresh(kPlaneButton, kCancelled);
        }
    }
}

bool PlayerSkillTouches::HitsPlaneButton(const Touch& touch) const {
    const Handle<Node> button = Self().EnabledSkillButton();
    const auto point = PlayerSteering::WorldPointOf(touch);
    // Squared lengths save the root; the radius is about 0.07. A touch 0.06 away gives 0.0036 and
    // hits, one 0.08 away gives 0.0064 and misses.
    return button && point && SquaredLength(Vec2(*point - button->Position())) < kSquaredButtonRadius;
}

bool PlayerSkillTouches::IsRestingOnButton(const Touch& touch) {
    const bool followsFinger = Self().mControlMode_ == PlayerControlMode::eFollowFinger;
    if (Input::TouchCount() != 1 || !followsFinger || mValidFingerId.empty()) return false;

    if (mValidFingerId.size() == 1) {
        mSinglePressSkillBtnTime += Time::Delta();
        // A touch without a world point counts as still there, so that only the time can end its
        // hold.
        const bool stillThere = !PlayerSteering::WorldPointOf(touch) || HitsPlaneButton(touch);
        if (mSinglePressSkillBtnTime <= kLongestPress && stillThere) return true;
    }
    mSinglePressSkillBtnTime = 0.f;
    // With the set empty, lifting the finger later no longer fires the skill.
    mValidFingerId.clear();
    UI_Manager::Refresh(kPlaneButton, kCancelled);
    return false;
}

std::optional<Touch> PlayerSkillTouches::RouteAroundScreenButton() {
    Player& plane = Self();
    Manager<SkillButtonFade>().DoPlayerCheckSkillButtonLogic(plane.mCurTransform_->Position(), Time::Delta());

    const bool alone = Input::TouchCount() == 1;
    // A lone finger on the button is not claimed, so the plane stays put and fingerId stays free.
    // A finger that already steers is not offered, and can cross the button without pressing it.
    if (alone && plane.fingerId < 0 && OfferToScreenButton(Input::GetTouch(0))) return {};

    const auto steering = plane.ClaimSteeringTouch();
    for (const Touch& touch : Input::Touches()) {
        if (!alone && touch.fingerId != plane.fingerId) OfferToScreenButton(touch);
    }
    return steering;
}

bool PlayerSkillTouches::OfferToScreenButton(const Touch& touch) {
    mTouchPos_ = touch.position;
    if (!Manager<SkillButtonFade>().mSkillButtonScreenRect_.Contains(mTouchPos_)) return false;
    if (touch.phase == TouchPhase::eBegan) UI_Manager::Refresh(kScreenButton, kPressed);
    if (touch.phase == TouchPhase::eEnded) UI_Manager::Refresh(kScreenButton, kFired);
    return true;
}
