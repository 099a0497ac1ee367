#pragma once

#include "battle/player/PlayerFacet.h"

/// A facet of Player: reversed and slowed steering, sent by a duel's opponent or by the boosters of a raided base.
class PlayerJamming : public PlayerFacet<PlayerJamming> {
public:
    // The text is a number of seconds. Anything but a positive one is ignored.
    void RefreshPlayerControlTime(const std::string& text);
    void RefreshPlayerControlTimeHomeLand(const std::string& text);
    void RefreshPlayerMoveSlowTime(const std::string& text);
    void RefreshPlayerMoveSlowHomeLand() { mIsHLMoveSlow = true; }

    void DoPvpLogic(float dt);
    void DoHomeLandPvp(float dt);
    /// What is left of a rate of movement under the running slow-downs.
    float JammedMoveRate(float rate) const;

    /// Left and right are swapped.
    bool mIsPlayerControl_ = false;
    float mPlayerControlTime_ = 0.f;
    bool mIsPlayerMoveSlow_ = false;
    float mPlayerMoveSlowTime_ = 0.f;

    float mHomeLandControlTime_ = 0.f;
    /// Seconds until a base reverses the steering again.
    float controlWaiteTime = 1.f;
    bool mIsHLMoveSlow = false;

protected:
    void ListenForJamming();
};
