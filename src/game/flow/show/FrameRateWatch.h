#pragma once

#include "game/flow/show/ChangeResolutionByCheckFPS.h"

/// The watch that offers a lower quality must not judge the frames of a pause or a timeline.
inline void WatchFrameRate(bool watch) {
    ChangeResolutionByCheckFPS::mCheckActived_ = watch;
}
