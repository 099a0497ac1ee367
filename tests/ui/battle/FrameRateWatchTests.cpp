/*
 * Feeds the frame-rate watch a steady 30 frames a second and checks its single offer of lower
 * quality.
 */
#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "support/game/WatchedFrames.h"

TEST_CASE("a steady 30 frames a second offers a lower quality at the first decision, once") {
    Watched watched;
    // 4.9 seconds stay just short of the first decision; the 0.2 that follow take the total to
    // 5.1, past it.
    watched.RunAt(30, 4.9);
    CHECK_FALSE(watched.Offered());
    watched.RunAt(30, 0.2);
    CHECK(watched.Offered());
    CHECK(watched.watch->mAverageFPS_ == doctest::Approx(30.9).epsilon(0.02));
    CHECK(watched.watch->mChangedResolution_);
    CHECK_FALSE(watched.watch->IsEnabled());
    CHECK(UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kTopMost) == 1);
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_Tips_DynamicQuality"));
}
