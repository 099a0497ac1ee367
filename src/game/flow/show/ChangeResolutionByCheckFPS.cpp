/*
 * Measures the frame rate in intervals, smooths it, and every few intervals decides whether to
 * offer a lower quality. Update filters out the time that must not count, CountFrame does the
 * sums, and Decide makes the offer and switches the component off.
 */
#include "game/flow/show/ChangeResolutionByCheckFPS.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/show/FrameRateReport.h"
#include "game/state/PlayerSettings.h"
#include "game/state/outlets/Analytics.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/SettingsSections.h"

double ChangeResolutionByCheckFPS::RealNow() {
    return static_cast<double>(Engine::Current().GetClock().UtcMillis()) / 1000.0;
}

void ChangeResolutionByCheckFPS::OnStart() {
    mInstance_ = Handle<ChangeResolutionByCheckFPS>(this);
    mCheckActived_ = true;
    timeleft = updateInterval;
    lastSample = RealNow();
    gm = HasManager();
    if (gm && Running<PlayerSettings>().mHadShowChangeQualityHint_) SetEnabled(false);
}

void ChangeResolutionByCheckFPS::OnDestroy() {
    // A newer instance may have taken the place by now, and must keep it.
    if (*mInstance_ == Handle<ChangeResolutionByCheckFPS>(this)) mInstance_ = Handle<ChangeResolutionByCheckFPS>();
}

void ChangeResolutionByCheckFPS::Update() {
    if (UI_Manager::GetInstance()->IsWindowExist("UI_Tips_StartGame_Download")) return;
    gm = HasManager();
    if (gm && !Running<PlayerSettings>().mUseHighQuality_) return;
    const double now = RealNow();
    if (!*mCheckActived_ || Time::Scale() < 1.f) {
        // Moved along while not counting, or the first frame after a pause would seem to last as
        // long as the pause.
        lastSample = now;
        return;
    }
    CountFrame(now);
    // The exchange takes the request back, so each one sends a single event. It carries the last
    // finished interval's rate, or the initial 15 before there is one.
    if (gm && std::exchange(Manager<FrameRateReport>().mIsCanDoFpsDot_, false)) {
        analytics::TrackEvent("player_fps", Format("value,{0}", fps));
    }
}

void ChangeResolutionByCheckFPS::CountFrame(double now) {
    const double dt = now - lastSample;
    // The frame in which the watch starts has taken no time yet, and its rate would be infinite.
    if (dt <= 0) return;
    ++frames;
    lastSample = now;
    timeleft -= static_cast<float>(dt);
    accum += static_cast<float>(1.0 / dt);
    if (timeleft > 0) return;
    // The mean of the frames' own rates, not frames over time: frames of 0.01 s and 0.03 s give
    // (100 + 33.3) / 2 = 66.7, not 50.
    fps = accum / static_cast<float>(frames);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
    ++mCheckSecCount_;
    ++gotIntervals;
    // The newest interval weighs half. From 60, a steady 30 gives 45, 37.5, 33.75, 31.9 and 30.9,
    // so with the default of five intervals the first decision already finds it below kLowAverage.
    mAverageFPS_ = (fps + mAverageFPS_) * 0.5f;
    if (mCheckSecCount_ < mCheckSecTargetValue_) return;
    mCheckSecCount_ = 0;
    Decide();
}

void ChangeResolutionByCheckFPS::Decide() {
    if (mAverageFPS_ > kLowAverage || !gm || Running<PlayerSettings>().mHadShowChangeQualityHint_) return;
    SetEnabled(false);
    // Set before the settings are saved; OnStart and the test above both read it, so the offer is
    // not repeated.
    Running<PlayerSettings>().mHadShowChangeQualityHint_ = true;
    SettingsSections::SaveSettingInfo(CurrentArchive(), true);
    const auto tutor = UI_TutorManager::GetInstance();
    if (tutor && tutor->IsTutoring()) {
        Manager<FrameRateReport>().OfferLowerQualityAfterTutorial();
    } else {
        FrameRateReport::OfferLowerQuality();
    }
    mChangedResolution_ = true;
}

REGISTER_CLASS(ChangeResolutionByCheckFPS, Component, mCheckSecTargetValue_, updateInterval);
