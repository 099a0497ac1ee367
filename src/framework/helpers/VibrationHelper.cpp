/*
 * Raises vibration requests as events for the listeners of sHaptics_, and silently drops them
 * unless both flags are set; GlobleInit clears one of the two.
 */
#include "framework/helpers/VibrationHelper.h"

void VibrationHelper::GlobleInit() {
    sAmplitudesSupport_ = false;
    Log::Info(Format("kpz==== AndroidHasAmplitudeControl = {0}", *sAmplitudesSupport_));
}

void VibrationHelper::VibrationAdvance(const VibrationPattern& pattern) {
    if (MayVibrate()) sHaptics_->OnPattern(pattern);
}

void VibrationHelper::VibrationByType(HapticType type, bool defaultToRegularVibrate) {
    if (MayVibrate()) sHaptics_->OnType(type, defaultToRegularVibrate);
}
