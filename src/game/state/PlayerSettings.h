#pragma once

#include "game/Facets.h"

/// A facet of GameRunningData: the switches of the settings window.
class PlayerSettings {
public:
    /// Whether damage numbers are shown. A beginner who has not touched the switch gets the remote default.
    bool mNewIsShowHurtText_() const;
    void SetNewIsShowHurtText(bool show) { mIsShowHurtText_ = show; }

    bool mVibrateTag_ = false;
    bool mIsLoadVibrate_ = false;
    bool mUseHighQuality_ = true;
    bool mHadShowChangeQualityHint_ = false;
    /// Pick-ups fly to the plane by themselves.
    bool mIsAutoPickupTag_ = true;
    /// Whether damage numbers are shown, and whether the player has ever touched that switch.
    bool mIsShowHurtText_ = true;
    bool mIsChangedHurtText_ = false;
    bool mAutoSkipAngleEvil_ = false;
};
