#pragma once

#include "battle/player/PlayerFacet.h"

namespace engine {
class Graphic;
}

/// A facet of Player: what the finger does to time. Lifting it slows the battle; a tap hurries a scripted sequence.
class PlayerSlowMotion : public PlayerFacet<PlayerSlowMotion> {
public:
    void DoSkipTapLogic();
    void DoSlowMotionLogic();
    /// Gives a lifted finger a moment to come back.
    void DelaySlowMotion();

    float mTimeScale_ = 1.f;
    float mTimeScaleEffectDelayTime_ = 0.f;
    /// Darkens the screen during the slow motion.
    Handle<Graphic> mTimeScaleBack_;
    Color mTimeScaleBackColor_ = kWhite;

    // The battle flow sets these.
    bool mIgnoreControlTimeScale_ = false;
    bool mIsCanTimeLineSpeedUp_ = false;
    bool mIsAlreadyTimeLineSpeedUp_ = false;

private:
    void FollowFinger();
    void ShowOverlay(bool show);
    void MatchSoundAndOverlayToTime();
};
