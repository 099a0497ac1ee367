/*
 * Keeps the beam as a line of two points in the laser's own space, with a box collider laid over
 * it. Trace only stores the distance to an obstacle; FitCollider then applies it to both line and
 * box, so a new length shows only after that call.
 */
#include "battle/bullets/lasers/shapes/StraightBeam.h"

#include "battle/bullets/lasers/Laser.h"
#include "battle/bullets/lasers/NormalLaserAsset.h"

StraightBeam::StraightBeam(Laser& laser, const NormalLaserAsset& asset)
    : mMaxLength_(asset.mMaxLength_),
      mColliderLengthFixedValue_(asset.mColliderLengthFixedValue_),
      mColliderWidthFixedValue_(asset.mColliderWidthFixedValue_) {
    laser.Line().worldSpace = false;
    laser.Line().points = {Vec3(0.f), kUp * mMaxLength_};
    if (asset.mIsGenerateCollider_) mColliderCom_ = laser.GetNode().GetOrAddComponent<BoxCollider>();
    FitCollider(laser);
}

void StraightBeam::Trace(Laser& laser) {
    const auto hit = laser.Cast(laser.GetNode().Position(), laser.Direction(), 0.f, kCastLength);
    mCollideChangeLaserLength_ = hit ? std::optional(hit->distance) : std::nullopt;
}

void StraightBeam::FitCollider(Laser& laser) {
    if (!mColliderCom_) return;
    const float length = mCollideChangeLaserLength_.value_or(mMaxLength_);
    laser.Line().points.back() = kUp * length;
    mColliderCom_->SetSize({laser.Line().startWidth * mColliderWidthFixedValue_, length * mColliderLengthFixedValue_});
    // The box is centred halfway along, so it begins at the laser: length 10 with factor 0.8 gives
    // size 8 and offset 4.
    mColliderCom_->SetOffset({0.f, length * 0.5f * mColliderLengthFixedValue_});
}
