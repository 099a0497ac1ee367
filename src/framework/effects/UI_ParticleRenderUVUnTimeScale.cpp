/*
 * Writes the real clock to one shader property at every Update, and does nothing while no particle
 * system is set.
 */
#include "framework/effects/UI_ParticleRenderUVUnTimeScale.h"

#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"

void UI_ParticleRenderUVUnTimeScale::Update() {
    if (mPs_) mPs_->Properties().SetFloat(mPropertyName_, static_cast<float>(Time::RealNow()));
}

REGISTER_CLASS(UI_ParticleRenderUVUnTimeScale, Component, mPs_, mPropertyName_);
