/*
 * Keeps a line and an edge collider stretched between two moving end nodes. On start it takes its
 * tilt from the first emitter of the parent's group, if there is one. SetLaserLength then starts
 * the move and raises a flag, and while that flag is up Update copies the ends' positions into
 * both shapes.
 */
#include "battle/enemies/weapons/EnemyLinkLaser.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/physics/shapes/EdgeCollider.h"
#include "engine/render/renderers/LineRenderer.h"

void EnemyLinkLaser::OnStart() {
    GetNode().SetLayer(BattleLayer::eEnemyNormalBullet);
    const Handle<Node> parent = GetNode().Parent();
    const Handle<BulletEmitterGroup> group = parent ? parent->GetComponent<BulletEmitterGroup>() : nullptr;
    const Handle<BulletEmitter> emitter = group ? group->GetEmitterByIndex(0) : nullptr;
    if (emitter && emitter->mBulletEmitterAsset_) {
        GetNode().SetLocalEuler(kForward * emitter->mBulletEmitterAsset_->mEmitAngle_);
    }
    // Both ends and the line are required before Update does anything; the collider is optional.
    mInit_ = mLink1Trans_ && mLink2Trans_ && mLinkRendererCom_;
    mEdgeCollider2DCom_ = GetComponent<EdgeCollider>();
}

void EnemyLinkLaser::SetLaserLength(float length, float moveTime) {
    constexpr float kSettleSeconds = 0.5f;
    if (!mLink1Trans_ || !mLink2Trans_) return;
    Tween(this)
        .AppendCallback([this] { mNeedUpdate_ = true; })
        .Append(Tween(this).MoveLocal(mLink1Trans_, Axis::eX, -length / 2, moveTime).SetEase(Ease::eInSine))
        .Join(Tween(this).MoveLocal(mLink2Trans_, Axis::eX, length / 2, moveTime).SetEase(Ease::eInSine))
        .AppendInterval(kSettleSeconds)
        .AppendCallback([this] { mNeedUpdate_ = false; });
}

void EnemyLinkLaser::Update() {
    if (!mNeedUpdate_ || !mInit_ || !mLinkRendererCom_) return;
    const Vec3 from = mLink1Trans_->LocalPosition();
    const Vec3 to = mLink2Trans_->LocalPosition();
    mLinkRendererCom_->points = {from, to};
    if (mEdgeCollider2DCom_) mEdgeCollider2DCom_->SetPoints(std::array{Vec2(from), Vec2(to)});
}

REGISTER_CLASS(EnemyLinkLaser, Component, mLink1Trans_, mLink2Trans_, mLinkRendererCom_);
