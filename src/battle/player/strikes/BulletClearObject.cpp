#include "battle/player/strikes/BulletClearObject.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/objects/PooledEffect.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"

REGISTER_CLASS(BulletClearObject, Component, mColliderObject_, mScaleValue_, mDuration_, mScaleCurve_, mScaleTime);

namespace {

constexpr int kPrototype = 99;
constexpr int kPlayerBulletOnlyLayer = 25;

/// The outer part of the ring, in which it acts in one frame.
struct Band {
    float SquaredDistance(const Node& node) const {
        const Vec3 offset = node.Position() - center;
        return SquaredLength(offset);
    }
    bool Encloses(const Node& node) const { return SquaredDistance(node) <= radius * radius; }
    bool Holds(const Node& node) const { return Encloses(node) && SquaredDistance(node) > radius * radius / 2; }

    Vec3 center;
    float radius;
};

bool MayTake(const Node& node, const Band& band) {
    const bool isFriendly = node.Layer() == BattleLayer::ePlayerNormalBullet || node.Layer() == kPlayerBulletOnlyLayer;
    return !isFriendly && node.IsActiveSelf() && band.Holds(node);
}

void TakeBullet(Node& node, const Band& band) {
    if (!MayTake(node, band)) return;
    if (NormalBullet* bullet = node.FindComponent<NormalBullet>()) bullet->ReturnToPool();
}

}  // namespace

Handle<BulletClearObject> BulletClearObject::PlaceAt(Vec3 position) {
    const Handle<Node> node = PooledEffect::Place(PooledEffect::Prototype(kPrototype), position);
    const auto ring = node ? node->GetComponent<BulletClearObject>() : nullptr;
    // Its last user may have put it on real time.
    if (ring) ring->mScaleTime = true;
    return ring;
}

void BulletClearObject::Execute(float tempDuration) {
    mKinds_.clear();
    UI_Manager::Refresh("UseAirDistortion", "true");
    mColliderObject_->SetLocalScale(Vec3(0.f));
    Tween(this)
        .Scale(mColliderObject_, mScaleValue_, tempDuration > 0.f ? tempDuration : mDuration_)
        .SetEase(mScaleCurve_)
        .RealTime(!mScaleTime)
        .OnUpdate([this] { Sweep(); })
        .OnComplete([this] {
            PooledEffect::Store(GetNode());
            UI_Manager::Refresh("UseAirDistortion", "false");
        });
}

BulletClearObject::Kind BulletClearObject::KindOf(const Handle<Node>& node) {
    const auto [known, isNew] = mKinds_.try_emplace(node, Kind::eOther);
    if (!isNew) return known->second;
    if (node->FindComponent<BulletEmitter>()) {
        known->second = Kind::eEmitter;
    } else if (node->FindComponent<BulletEmitterGroup>()) {
        known->second = Kind::eEmitterGroup;
    } else if (node->FindComponent<NormalBullet>()) {
        known->second = Kind::eBullet;
    }
    return known->second;
}

float BulletClearObject::Radius() const {
    constexpr float kEverywhere = 1e7f;
    const auto circle = mColliderObject_->GetComponent<CircleCollider>();
    return circle ? circle->Radius() * mColliderObject_->WorldScale().x : kEverywhere;
}

void BulletClearObject::Sweep() {
    const Band band{GetNode().Position(), Radius()};
    for (const Handle<Node>& node : Scenes::Tops()) {
        // Whatever it takes lies inside the ring, which most of the scene is not until the ring is wide.
        if (!node || !band.Encloses(*node) || node->Tag() == "PlayerEmitterGroup") continue;
        switch (KindOf(node)) {
            case Kind::eEmitter:
                if (band.Holds(*node)) node->Destroy();
                break;
            case Kind::eEmitterGroup:
                node->Destroy();
                break;
            case Kind::eBullet:
                TakeBullet(*node, band);
                break;
            case Kind::eOther:
                break;
        }
    }
    // A reused bullet flies from under the pool's node, among hundreds of idle copies that a frame of the ring's
    // growth would otherwise each read through a handle. Taking a bullet moves nodes there, so those it may take are
    // listed first.
    std::vector<Handle<Node>>& taken = mTaken_;
    taken.clear();
    for (Node* node = PoolManager::GetInstance()->GetNode().FirstChild(); node; node = node->NextSibling()) {
        if (MayTake(*node, band)) taken.emplace_back(node);
    }
    for (const Handle<Node>& node : taken) {
        if (node) TakeBullet(*node, band);
    }
}
