#pragma once

#include "framework/Prelude.h"

/// Watches the frame rate while the game runs in high quality. When it stays low, it offers a lower quality, once
/// for each player; on request it reports the rate to analytics. Frames are timed by the real clock, and time spent
/// with the time scale below 1 or with the watch switched off is not counted.
class ChangeResolutionByCheckFPS final : public Component {
public:
    /// Frames per second at or below which the offer is made.
    static constexpr float kLowAverage = 35.f;

    /// Off while a legitimately slow moment lasts: a pause, a shop, a timeline, a download.
    static inline PerRun<bool> mCheckActived_{true};
    static inline PerRun<Handle<ChangeResolutionByCheckFPS>> mInstance_;

    int mCheckSecTargetValue_ = 5;
    /// Real seconds.
    float updateInterval = 1.f;

    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float fps = 15;
    double lastSample = 0;
    int gotIntervals = 0;
    float mAverageFPS_ = 60;
    int mCheckSecCount_ = 0;
    bool mChangedResolution_ = false;

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    void CountFrame(double now);
    void Decide();

    static double RealNow();

    bool gm = false;
};
