/*
 * Holds the render scale and the reported frame rate in per-run values, which start at 1 and the
 * logic's step rate.
 */
#include "engine/render/Screen.h"

#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"

namespace engine {
namespace {

constexpr float kSmallestRenderScale = 0.25f;

PerRun<float> sRenderScale{1.f};
PerRun<float> sFrameRate{static_cast<float>(Time::kFramesPerSecond)};

}  // namespace

void Screen::SetRenderScale(float scale) {
    // Written so that NaN fails the comparison and gives the smallest scale, as 0.1 does.
    sRenderScale = scale > kSmallestRenderScale ? std::min(scale, 1.f) : kSmallestRenderScale;
}

float Screen::RenderScale() {
    return *sRenderScale;
}

float Screen::FrameRate() {
    return *sFrameRate;
}

void Screen::ReportFrameRate(float framesPerSecond) {
    sFrameRate = framesPerSecond;
}

}  // namespace engine
