/*
 * Gives an explosive enemy its charge and sets it off when the component is destroyed. InitWith
 * must come first: it finds the enemy's row in the effect table, and from that the element, model,
 * buff, radius and strength. OnDestroy turns these into a Blast, which strikes one frame later
 * together with its effect.
 */
#include "battle/player/strikes/ExplosionBuff.h"

#include "battle/enemies/Enemy.h"
#include "battle/enemies/display/EnemyAnimatorController.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/strikes/Blast.h"
#include "data/Tables.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/state/stats/BuffRecords.h"
#include "tables/Effect.h"
#include "tables/Enemy.h"

REGISTER_CLASS(ExplosionBuff, Component, ExplosionModelGameObjectsArray_);

namespace {

struct Charge {
    int buff;
    std::string_view effect;
};

/// In the order of the models. The elements have consecutive rows.
constexpr Charge kCharges[] = {{BufType::eFire, "Fire"},
                               {BufType::eIce, "Ice"},
                               {BufType::eElectric, "Electricity"},
                               {BufType::ePoison, "Venom"},
                               {BufType::eZoneDamage, "Enemy"}};
constexpr int kFireRow = 19;
constexpr size_t kPlainCharge = 4;
constexpr Vec3 kEffectScale{2.f, 2.f, 1.f};

// Row 19 gives 0 for fire and row 22 gives 3 for poison. Rows below 19 or above 22 give 4, the
// plain charge, so the result is always a valid index of kCharges.
size_t ChargeOf(int row) {
    return row < kFireRow ? kPlainCharge : std::min<size_t>(row - kFireRow, kPlainCharge);
}

}  // namespace

void ExplosionBuff::InitWith(int EnemyDataIndex, Handle<Enemy> owner) {
    mOwner_ = owner;
    const auto links = LinksTo(tables::Effect::kNumber, tables::Enemy::kTable, EnemyDataIndex);
    // An enemy without a link gets no buff, radius or model from here, though its owner is already
    // noted.
    if (links.empty()) return;
    const int tick = links.front().Value(0);
    const int hit = links.front().Value(1);

    mLinkIndex_ = links.front().row;
    const Charge& charge = kCharges[ChargeOf(mLinkIndex_)];
    mEffectParticlePrefab_ =
        Assets::LoadPrefab(Format("Effect/Particle/Prefabs/ShockWave/FX_ShokeWave_{0}", std::string(charge.effect)));
    mBuff_ = BuffRecords::CreateBufCreatorFrom(charge.buff, mLinkIndex_, tick, hit);
    const Handle<Player> plane = Player::Current();
    // The buff's damage is fixed now, from the plane's present attack: 200 with a tick of 50 and a
    // hit of 500 gives 20. A hit of 0 would divide by zero.
    mBuff_.mAttackValue_ = plane && hit != 0 ? plane->GetAttackValue() * tick / hit : 0.f;
    // Whole percent, with the remainder dropped: both 500 and 505 give 50.
    mAtkPercent_ = hit / 10;
    mDamageRadius_ = Cell(tables::Effect::Radius, mLinkIndex_) * Player::kReachPerPoint;

    ChangeBuff();
    if (owner) owner->mEnemyAnimatorController_ = GetComponentInChildren<EnemyAnimatorController>();
}

// Reads mLinkIndex_, so that has to be set before. Empty entries are skipped.
void ExplosionBuff::ChangeBuff() {
    for (size_t i = 0; i < ExplosionModelGameObjectsArray_.size(); ++i) {
        if (const Handle<Node> model = ExplosionModelGameObjectsArray_[i]) model->SetActive(i == ChargeOf(mLinkIndex_));
    }
}

void ExplosionBuff::OnDestroy() {
    const Handle<Player> plane = Player::Current();
    if (!plane) return;

    // Uses the plane's attack at the moment of destruction, not the one InitWith saw.
    Blast blast{.attack = mAtkPercent_ * 0.01f * plane->GetAttackValue()};
    // The plain charge only hurts; the four elements also leave their buff.
    if (mBuff_.mType_ != BufType::eZoneDamage) blast.buff = mBuff_;
    const Vec3 center = GetNode().Position();
    // The effect appears at the owner if it still exists, while the damage is centred on this
    // node.
    const Vec3 shownAt = mOwner_ ? mOwner_->GetNode().Position() : center;

    // On a timer of the plane's, which a scene that is being unloaded takes with it.
    plane->CallAfter(NextFrame(), [=, radius = mDamageRadius_, prefab = mEffectParticlePrefab_] {
        // By now this component is gone, so the lambda works on copies alone and must not touch a
        // member.
        blast.HitEnemiesAround(center, radius);
        const Handle<Node> effects = Manager<SceneRegistry>().GetRegisterGameObject("EffectNode");
        if (const Handle<Node> effect = PooledEffect::Place(prefab, shownAt, effects))
            effect->SetLocalScale(kEffectScale);
    });
}
