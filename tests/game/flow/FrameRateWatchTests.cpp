/*
 * Checks when the frame-rate watch measures and when it offers a lower quality. Frames are fed at
 * a chosen rate, and the watch is then judged by its interval count, its average and whether an
 * offer was made. The settings and the time scale are changed between runs, because they decide
 * whether a stretch of frames counts.
 */
#include <doctest/doctest.h>

#include "engine/core/runtime/Time.h"
#include "game/flow/show/ChangeResolutionByCheckFPS.h"
#include "game/flow/show/FrameRateReport.h"
#include "game/flow/show/FrameRateWatch.h"
#include "game/state/PlayerSettings.h"
#include "support/game/WatchedFrames.h"

TEST_CASE("a steady 60 frames a second never offers a lower quality") {
    Watched watched;
    watched.RunAt(60, 30);
    CHECK_FALSE(watched.Offered());
    CHECK(watched.watch->mAverageFPS_ == doctest::Approx(60).epsilon(0.02));
}

TEST_CASE("slow frames while the watch is off or the game is slowed down are not counted") {
    Watched watched;
    WatchFrameRate(false);
    watched.RunAt(20, 10);
    WatchFrameRate(true);
    Time::SetScale(0.5f);
    watched.RunAt(20, 10);
    Time::SetScale(1.f);
    watched.RunAt(60, 3);
    // Only the last run may count. If either slow stretch had been measured, there would be more
    // than three intervals and the average would be pulled down towards 20.
    CHECK(watched.watch->gotIntervals == 3);
    CHECK(watched.watch->mAverageFPS_ > 55);
    CHECK_FALSE(watched.Offered());
}

TEST_CASE("in low quality nothing is measured, and a pending frame-rate report waits") {
    Watched watched;
    Running<PlayerSettings>().mUseHighQuality_ = false;
    Manager<FrameRateReport>().mIsCanDoFpsDot_ = true;
    watched.RunAt(20, 10);
    CHECK(watched.watch->gotIntervals == 0);
    // The report is held back, not dropped: one step after high quality returns, it is dealt with
    // and its flag cleared.
    CHECK(Manager<FrameRateReport>().mIsCanDoFpsDot_);
    Running<PlayerSettings>().mUseHighQuality_ = true;
    watched.game.Step();
    CHECK_FALSE(Manager<FrameRateReport>().mIsCanDoFpsDot_);
}

TEST_CASE("a player who was offered a lower quality once is never watched again") {
    TestGame game;
    game.Start();
    // Set before the component is added, so that the watch finds it when it starts and switches
    // itself off.
    Running<PlayerSettings>().mHadShowChangeQualityHint_ = true;
    const auto watch = Node::Create("Watch")->AddComponent<ChangeResolutionByCheckFPS>();
    game.Step();
    CHECK_FALSE(watch->IsEnabled());
}
