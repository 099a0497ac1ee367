/*
 * Copies the screen's values once at creation; later changes to them show here only after another
 * Init.
 */
#include "framework/ui/screens/ScreenManager.h"

#include "engine/render/Screen.h"

namespace Velk {

void ScreenManager::Init(int w, int h, int rr, Rect sa) {
    width_ = w;
    height_ = h;
    refreshRate_ = rr;
    safeArea_ = sa;
}

void ScreenManager::OnCreate() {
    Init(Screen::kWidth, Screen::kHeight, Time::kFramesPerSecond, Screen::kRect);
}

}  // namespace Velk
