/*
 * Bends a beam like a whip by treating it as a chain of links. The first link takes the laser's
 * pose, and each later one closes part of its gap to the spot ahead of its leader. Trace moves the
 * chain and then writes its positions to the line and, if there is one, to the edge collider.
 */
#include "battle/bullets/lasers/shapes/FlexibleBeam.h"

#include "battle/bullets/lasers/Laser.h"
#include "battle/bullets/lasers/NormalLaserAsset.h"

namespace {

/// By the shorter way.
Quat BlendRotations(Quat from, Quat to, float share) {
    // A quaternion and its negative are the same rotation, so flipping one at a negative dot
    // product avoids the long way round. The blend is shorter than unit length and needs
    // normalizing.
    return glm::normalize(glm::lerp(from, glm::dot(from, to) < 0.f ? -to : to, Clamp01(share)));
}

}  // namespace

// At least one link is made, which keeps the division below valid: 0 clips over a length of 10
// give one link of 10, and 5 give links of 2. The length reads the chain's size, so the chain must
// be declared before it.
FlexibleBeam::FlexibleBeam(Laser& laser, const NormalLaserAsset& asset, Handle<EdgeCollider> collider)
    : mCollider2D_(collider),
      mFlexibleMainTransforms_(std::max(asset.mFlexibleClipCount_, 1)),
      mLinkLength_(asset.mMaxLength_ / static_cast<float>(mFlexibleMainTransforms_.size())),
      mColliderWidthFixedValue_(asset.mColliderWidthFixedValue_),
      mFlexibleMovementRate_(asset.mFlexibleMovementRate_),
      mFlexibleRotationRate_(asset.mFlexibleRotationRate_),
      mFlexibleMovementLock_(asset.mFlexibleMovementLock_),
      mFlexibleRotationLock_(asset.mFlexibleRotationLock_) {
    FirstUpdate(laser.GetNode());
    Show(laser);
}

void FlexibleBeam::Trace(Laser& laser) {
    if (std::exchange(mFirstPositionSet_, false)) FirstUpdate(laser.GetNode());
    Follow(laser.GetNode());
    Show(laser);
}

void FlexibleBeam::FirstUpdate(const Node& origin) {
    Link next{mFlexibleMovementLock_ ? Vec3(0.f) : origin.Position(), origin.Rotation()};
    for (Link& link : mFlexibleMainTransforms_) {
        link = next;
        next.position = Ahead(link);
    }
}

void FlexibleBeam::Follow(const Node& origin) {
    std::vector<Link>& chain = mFlexibleMainTransforms_;
    if (!mFlexibleMovementLock_) chain.front().position = origin.Position();
    if (!mFlexibleRotationLock_) chain.front().rotation = origin.Rotation();
    // Runs from front to back, so each link follows its leader's pose of this same frame. At a
    // movement rate of 0.25 a gap of 2 shrinks to 1.5.
    for (size_t i = 1; i < chain.size(); ++i) {
        const Link& leader = chain[i - 1];
        if (!mFlexibleRotationLock_)
            chain[i].rotation = BlendRotations(chain[i].rotation, leader.rotation, mFlexibleRotationRate_);
        chain[i].position = Lerp(chain[i].position, Ahead(leader), mFlexibleMovementRate_);
    }
}

void FlexibleBeam::Show(Laser& laser) {
    // With movement locked the chain is kept relative to the laser and shifted here; otherwise its
    // positions are already in world space.
    const Vec3 offset = mFlexibleMovementLock_ ? laser.GetNode().Position() : Vec3(0.f);
    LineRenderer& line = laser.Line();
    line.points.clear();
    for (const Link& link : mFlexibleMainTransforms_) line.points.push_back(link.position + offset);

    if (!mCollider2D_) return;
    mColliderPoints_.assign(line.points.begin(), line.points.end());
    mCollider2D_->SetPoints(mColliderPoints_);
    mCollider2D_->SetEdgeRadius(line.startWidth * mColliderWidthFixedValue_);
}
