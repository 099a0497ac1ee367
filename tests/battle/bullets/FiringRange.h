#pragma once

#include <string>
#include <vector>

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "engine/assets/Assets.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "support/TestEngine.h"

/// Counts the hits that it takes and, as an attack family, keeps its bullets.
struct Dummy final : AttackerAndAttackable {
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override {
        AttackerAndAttackable::DoBeAttackLogic(data);
        ++hits;
        damage += data->GetAttackValue() * data->GetAttackChangeValue();
    }
    void RecordBullet(Handle<AttackerAndAttackable> bullet) override {
        fired.push_back(bullet.As<NormalBullet>());
        ++flying;
    }
    void unRecordBullet(Handle<AttackerAndAttackable>) override { --flying; }

    int hits = 0;
    float damage = 0.f;
    std::vector<Handle<NormalBullet>> fired;
    int flying = 0;
};

/// An empty scene in which to set up guns and targets.
class FiringRange : public TestEngine {
public:
    /// An emitter of the player's bolts at the origin, with further attributes for its asset and its bullet's.
    Handle<BulletEmitter> Gun(std::string_view emitter, std::string_view bullet = {}, std::string_view inBullet = {}) {
        const std::string path = fmt::format("Test/Gun{}", ++mGuns_);
        AddFile(path + ".xml", fmt::format(R"(<Include path="Emitters/PlayerGun" bullet="Bolt" {}>
            <bulletAsset {}>{}</bulletAsset></Include>)",
                                           emitter, bullet, inBullet));
        return GunFrom(path);
    }
    Handle<BulletEmitter> GunFrom(std::string_view path, Vec2 position = {}) {
        const Handle<BulletEmitter> gun = Node::Create("Gun")->AddComponent<BulletEmitter>();
        gun->GetNode().SetPosition(Vec3(position, 0.f));
        gun->SetBulletEmitterAsset(Assets::Load<BulletEmitterAsset>(path));
        gun->mAttackFamily = owner;
        return gun;
    }
    /// The one bullet of a gun that fires once, before it has moved.
    Handle<NormalBullet> Shoot(std::string_view bullet, std::string_view inBullet = {}) {
        Gun(R"(emitCount="1" speed="6")", bullet, inBullet);
        Step();
        return owner->fired.back();
    }

    Handle<Dummy> Target(Vec2 position, int layer = BattleLayer::eEnemy) {
        const Handle<Node> node = Node::Create("Target");
        node->SetLayer(layer);
        node->SetPosition(Vec3(position, 0.f));
        node->AddComponent<CircleCollider>()->SetRadius(0.2f);
        const Handle<Dummy> dummy = node->AddComponent<Dummy>();
        node->AddComponent<BeAttackTrigger>()->mTaget_ = dummy;
        return dummy;
    }

    const Handle<Dummy> owner = Node::Create("Owner")->AddComponent<Dummy>();

private:
    int mGuns_ = 0;
};
