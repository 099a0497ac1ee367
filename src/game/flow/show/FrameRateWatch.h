#pragma once

#include "framework/NotBuiltYet.h"

/// The watch that offers a lower quality must not judge the frames of a pause or a timeline.
inline void WatchFrameRate(bool watch) {
    NotBuiltYet("ChangeResolutionByCheckFPS::mCheckActived_");
}
