/*
 * Advances the clock by one fixed step times the scale: at scale 2, a frame adds 2/60 s.
 */
#include "engine/core/runtime/Time.h"

#include "engine/core/base/Math.h"

namespace engine {

void Time::SetScale(float scale) {
    sState_.scale = Clamp(scale, 0.f, kMaxScale);
}

void Time::BeginFrame() {
    ++sState_.frame;
    sState_.delta = kStep * sState_.scale;
    sState_.now += sState_.delta;
}

}  // namespace engine
