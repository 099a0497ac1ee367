/*
 * Counts a timer down in Update; the first frame that finds it spent writes a new random value and
 * refills it.
 */
#include "framework/effects/RendererShaderPropertyRandomControl.h"

#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"

void RendererShaderPropertyRandomControl::OnStart() {
    mRenderer_ = GetComponent<Renderer>();
    mTimer_ = mChangeTime_;
}

void RendererShaderPropertyRandomControl::Update() {
    if (!mRenderer_) return;
    // The frame that uses up the timer still returns, so the value changes one Update later. With
    // an interval of 0 it changes at every Update.
    if (mTimer_ > 0.f) {
        mTimer_ -= Time::Delta();
        return;
    }
    mTimer_ = mChangeTime_;
    mRenderer_->Properties().SetFloat(mPropertyName_, static_cast<float>(Random::Range(0, mMaxVal_)));
}

REGISTER_CLASS(RendererShaderPropertyRandomControl, Component, mPropertyName_, mMaxVal_, mChangeTime_);
