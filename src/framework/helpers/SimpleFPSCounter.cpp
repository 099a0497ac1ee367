/*
 * Counts frames and adds up their time until the sample time is reached, then logs the average
 * rate.
 */
#include "framework/helpers/SimpleFPSCounter.h"

#include "engine/core/data/Register.h"

void SimpleFPSCounter::Update() {
    ++frame;
    time += Time::Delta();
    if (time < sampleTime) return;
    Log::Warning("[FPS : {}]", ToText(static_cast<float>(frame) / time, "F2"));
    frame = 0;
    time = 0.f;
}

REGISTER_CLASS(SimpleFPSCounter, Component);
