#pragma once

#include "engine/core/base/Math.h"

namespace engine {

/// The screen as the game sees it, whatever the window's real size: 720 x 1280, with the origin at the bottom left.
struct Screen {
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;
    static constexpr Vec2 kSize{kWidth, kHeight};
    static constexpr Rect kRect{0.f, 0.f, kWidth, kHeight};
};

}  // namespace engine
