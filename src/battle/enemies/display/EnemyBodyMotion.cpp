/*
 * Moves and lights an enemy's model without touching the enemy's own position. Find must run
 * first, as it collects the nodes and their rest pose. Hit then restarts a flash that Flinch plays
 * out frame by frame, while Bank tilts the model by its sideways movement.
 */
#include "battle/enemies/display/EnemyBodyMotion.h"

#include "battle/enemies/display/EnemyAnimatorController.h"
#include "battle/objects/ModelNodes.h"

namespace {

constexpr float kFlashFadeRate = 10.f;
constexpr float kJolt = 0.03f;
constexpr float kBossJolt = 0.015f;
constexpr float kStandstill = 0.001f;

}  // namespace

void EnemyBodyMotion::Find(Node& enemy) {
    // Starting from the real position keeps the first Bank from seeing a leap from the origin.
    mLastWorldPos_ = enemy.Position();
    mModelMaterialNode_ = enemy.GetComponentsInChildren<ModelMaterialNode>(Search::eIncludeInactive);
    if (const auto animated = enemy.GetComponentInChildren<EnemyAnimatorController>()) {
        mJoltedNode_ = animated->GetNode();
        // The rest position, to which every jolt is added and returns, so that jolts do not add up
        // to a drift.
        mEnemyAnimatorControllerLocalPos_ = mJoltedNode_->LocalPosition();
    }
    if (const auto model = enemy.GetComponentInChildren<ModelFindNode>()) {
        mModelTransform_ = model->GetNode();
        mModelRotationMaxV_ = model->ModelRotationMaxV_;
    }
}

void EnemyBodyMotion::Hit() {
    mModelShaderTimer_ = 0;
    mBeHitTimer_ = 1.f;
}

void EnemyBodyMotion::Flinch(bool isBoss, float dt) {
    if (mModelMaterialNode_.empty() || mBeHitTimer_ <= 0.f) return;
    if (mJoltedNode_) Jolt(isBoss ? kBossJolt : kJolt);
    // The flash lasts a tenth of a second. At 60 frames a second each frame takes off about 0.17,
    // so it is over in about six.
    mBeHitTimer_ -= kFlashFadeRate * dt;
    if (mBeHitTimer_ < 0.f) {
        mBeHitTimer_ = 0.f;
        mModelShaderTimer_ = 0;
    }
    for (const Handle<ModelMaterialNode>& node : mModelMaterialNode_) {
        // The value runs from near 3 just after a hit down to 1 at rest; a timer of 0.5 gives 2.
        if (node) node->SetFloat(mBeHitTimer_ * 2.f + 1.f);
    }
    ++mModelShaderTimer_;
}

void EnemyBodyMotion::Jolt(float reach) {
    // The frame of the hit sees the counter at 0 and shifts the node, and the next one sees 1 and
    // puts it back. Hits in every frame keep the counter at 0, so the node goes on shaking.
    if (mModelShaderTimer_ == 1) {
        mJoltedNode_->SetLocalPosition(mEnemyAnimatorControllerLocalPos_);
    } else if (mBeHitTimer_ >= 1.f) {
        const Vec3 offset{Random::Range(-reach, reach), Random::Range(-reach, reach), 0.f};
        mJoltedNode_->SetLocalPosition(mEnemyAnimatorControllerLocalPos_ + offset);
    }
}

void EnemyBodyMotion::Bank(Vec3 position, float dt) {
    if (!mModelTransform_) return;
    // The last position is replaced on every call, so dx is the way since the previous one.
    const float dx = position.x - std::exchange(mLastWorldPos_, position).x;
    const bool still = std::abs(dx) < kStandstill;
    const Quat goal = still ? kNoRotation : AngleAxis(dx > 0.f ? -mModelRotationMaxV_ : mModelRotationMaxV_, kUp);
    // The model leans in twice as fast as it levels out.
    mModelTransform_->SetLocalRotation(glm::slerp(mModelTransform_->LocalRotation(), goal, still ? dt : 2.f * dt));
}
