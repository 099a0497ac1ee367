#pragma once

#include "framework/singletons/Singleton.h"

namespace Velk {

/// The screen as it was at start-up, which the display qualities are worked out from.
class ScreenManager final : public Singleton<ScreenManager> {
public:
    void Init(int w, int h, int rr, Rect sa);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int RefreshRate() const { return refreshRate_; }
    Rect SafeArea() const { return safeArea_; }

private:
    void OnCreate() override;

    int width_ = 0;
    int height_ = 0;
    int refreshRate_ = 0;
    Rect safeArea_;
};

}  // namespace Velk
