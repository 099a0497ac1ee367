/*
 * Places the node once, at once or after a delay, at a point of the battle's screen area. The two
 * "percent" fields are used as fractions, so 0.5 means halfway.
 */
#include "ui/widgets/layout/ScreenPositionSetter.h"

#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"

void ScreenPositionSetter::OnStart() {
    if (mDelayTime_ <= 0.f) return SetScreenPosition();
    CallAfter(Seconds(mDelayTime_), [this] { SetScreenPosition(); });
}

void ScreenPositionSetter::SetScreenPosition() {
    const CurrentBattle& field = Manager<CurrentBattle>();
    const float yp = mDestinationYPercent;
    // The side edges may slant, so both are first taken at the wanted height. With edges there at
    // -5 and 5, an x of 0.25 lands at -2.5.
    const float left = field.mMinLeftScreenX_ + yp * (field.mMaxLeftScreenX_ - field.mMinLeftScreenX_);
    const float right = field.mMinRightScreenX_ + yp * (field.mMaxRightScreenX_ - field.mMinRightScreenX_);
    Node& node = GetNode();
    node.SetPosition({left + mDestinationXPercent * (right - left),
                      field.mMinScreenY_ + yp * (field.mMaxScreenY_ - field.mMinScreenY_), node.Position().z});
}

REGISTER_CLASS(ScreenPositionSetter, Component, mDestinationYPercent, mDestinationXPercent, mDelayTime_);
