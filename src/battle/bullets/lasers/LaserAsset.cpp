/*
 * Passes an emitter's attack value, pause and resume on to lasers that are already in the scene.
 * Each call searches the node tree afresh, so this code keeps no list of fired lasers, and the
 * shared lookup narrows the result to the kind that the concrete asset makes.
 */
#include "battle/bullets/lasers/LaserAsset.h"

#include "battle/bullets/lasers/Laser.h"
#include "engine/core/data/Register.h"

void LaserAsset::SetAttackValue(float v, Handle<Node> root) {
    for (const Handle<Laser>& laser : LasersBelow(root, Search::eActiveOnly)) laser->SetAttackValue(v);
}

void LaserAsset::PauseEmit(Handle<Node> root) {
    for (const Handle<Laser>& laser : LasersBelow(root, Search::eActiveOnly)) laser->Pause();
}

void LaserAsset::ResumeEmit(Handle<Node> root) {
    // A paused laser may have switched its node off.
    for (const Handle<Laser>& laser : LasersBelow(root, Search::eIncludeInactive)) laser->Resume();
}

std::vector<Handle<Laser>> LaserAsset::LasersBelow(Handle<Node> root, Search search) const {
    // A null root gives an empty list, which turns the three calls above into no-ops.
    if (!root) return {};
    std::vector<Handle<Laser>> lasers = root->GetComponentsInChildren<Laser>(search);
    // Without this filter an asset would also reach lasers of the other kind below the same root.
    std::erase_if(lasers, [this](const Handle<Laser>& laser) { return !Makes(*laser); });
    return lasers;
}

REGISTER_CLASS(LaserAsset, BulletBaseAsset, mLiveTime_, mColliderLengthFixedValue_, mColliderWidthFixedValue_,
               mAttackEffectCheckTimer_, mAttackPercent_, mMaterial_, mCornerVertics_, mCapVertics_, mMaxLength_,
               mStartWidth_, mTimeStartToHold_, mHoldWidth_, mTimeHold_, mEndWidth_, mTimeHoldToEnd_,
               mCollideEffectPrefabObject_, mUseCustomRenderLayer_, mCustomRenderLayerName_, mSortingOrder_);
