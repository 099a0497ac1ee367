/*
 * Switches an optional effect node on or off.
 */
#include "battle/field/homeland/HL_BatteryBase.h"

#include "engine/core/data/Register.h"

void HL_BatteryBase::ShowOrHideExchangeFX(bool show) {
    if (mExchangeFX_) mExchangeFX_->SetActive(show);
}

REGISTER_CLASS(HL_BatteryBase, Component, mExchangeFX_);
