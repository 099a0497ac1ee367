/*
 * Switches glow and burst as a pair, restarting the burst so that it plays from its beginning.
 */
#include "battle/player/shields/ShieldLook.h"

#include "engine/particles/ParticleSystem.h"

void ShieldLook::Show(bool glow, bool burst) {
    if (mHoldPS_) mHoldPS_->GetNode().SetActive(glow);
    if (!mExplodePS_) return;
    mExplodePS_->GetNode().SetActive(burst);
    if (burst) mExplodePS_->Restart();
}
