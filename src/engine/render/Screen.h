#pragma once

#include "engine/core/base/Math.h"

namespace engine {

/// The screen as the game sees it, whatever the window's real size: 720 x 1280, with the origin at the bottom left.
struct Screen {
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;
    static constexpr Vec2 kSize{kWidth, kHeight};
    static constexpr Rect kRect{0.f, 0.f, kWidth, kHeight};

    /// Below 1, the window's picture is drawn that much smaller and stretched, which is faster. Nothing else changes.
    static void SetRenderScale(float scale);
    static float RenderScale();
    /// How many pictures a second the window has lately shown; 60 with no window. Logic steps at 60 Hz regardless.
    static float FrameRate();
    static void ReportFrameRate(float framesPerSecond);
};

}  // namespace engine
