/*
 * Components that tie a node or its points to other nodes. The two followers size their point
 * lists once at the start and refresh them in each Update, while the finder moves its node once.
 */
#include "battle/enemies/movement/Followers.h"

#include "battle/objects/BattleFacts.h"
#include "engine/core/data/Register.h"
#include "engine/physics/shapes/EdgeCollider.h"
#include "engine/render/renderers/LineRenderer.h"

void EdgeCollider2DTransformFollow::OnStart() {
    mEC2D_ = GetComponent<EdgeCollider>();
    mPoints.resize(mFollowTransforms_.size());
    Update();
}

void EdgeCollider2DTransformFollow::Update() {
    // A list that changes its length after the start is no longer followed, which keeps the
    // indexes within both lists.
    if (!mEC2D_ || mPoints.size() != mFollowTransforms_.size()) return;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        // The collider takes offsets from its node: at (2, 1), a followed node at (5, 1) gives (3,
        // 0). A node that is gone leaves its point as it was.
        if (mFollowTransforms_[i]) mPoints[i] = mFollowTransforms_[i]->Position() - GetNode().Position();
    }
    mEC2D_->SetPoints(mPoints);
}

void LineRendererTransformFollow::OnStart() {
    mLR_ = GetComponent<LineRenderer>();
    if (!mLR_) return;
    // The points are world positions, so nothing is subtracted here.
    mLR_->worldSpace = true;
    mLR_->points.resize(mFollowTransforms_.size());
    Update();
}

void LineRendererTransformFollow::Update() {
    if (!mLR_ || mLR_->points.size() != mFollowTransforms_.size()) return;
    for (size_t i = 0; i < mFollowTransforms_.size(); ++i) {
        if (mFollowTransforms_[i]) mLR_->points[i] = mFollowTransforms_[i]->Position();
    }
}

void GMR_PositionFinder::OnStart() {
    const Handle<Node> found = mFindName_.empty() ? nullptr : BattleFacts::Registered(mFindName_);
    if (!found) return;
    // The parent comes first, so the position set afterwards holds whatever the new parent did to
    // it.
    if (mSetParent_) GetNode().SetParent(found);
    GetNode().SetPosition(found->Position());
}

REGISTER_CLASS(EdgeCollider2DTransformFollow, Component, mFollowTransforms_);
REGISTER_CLASS(LineRendererTransformFollow, Component, mFollowTransforms_);
REGISTER_CLASS(GMR_PositionFinder, Component, mFindName_, mSetParent_);
