/*
 * Carries out the plane's skills that act on an area around it: shock waves, the bullet-reflecting
 * pulse and the bullet-wiping ring. A shock wave is built as a Blast from the skill's values and
 * the plane's attack, then shown and dealt in one go. The reflecting pulse needs
 * InitSkillBulletReflect first, which makes its two nodes; each use then restarts the same nodes,
 * and DoSyncBulletReflectLogic keeps the visible one on the plane.
 */
#include "battle/player/strikes/PlayerAreaStrikes.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/field/Element.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/strikes/Blast.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/assets/Assets.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/state/stats/BuffRecords.h"

using enum ExtraSkillType;

namespace {

/// How far a shock wave's effect reaches at scale 1.
constexpr float kDrawnWaveRadius = 0.78f;

constexpr Vec3 kLyingFlat{270.f, 0.f, 0.f};
constexpr float kPulseEffectScale = 0.75f;
constexpr float kPulseSeconds = 0.5f;

// The copy stays inactive until its skill is used. A prefab that fails to load gives an empty
// handle, which the callers check.
Handle<Node> CreateDormant(std::string_view path, Handle<Node> parent) {
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (!prefab) return {};
    const Handle<Node> copy = Instantiate(*prefab, parent);
    copy->SetActive(false);
    copy->SetLocalPosition(Vec3(0.f));
    copy->SetLocalEuler(kLyingFlat);
    return copy;
}

}  // namespace

// Both bonuses are percentages and add up before they apply: 20 and 30 make a factor of 1.5.
float PlayerAreaStrikes::DebuffTimeFactor() const {
    return 1.f + (Self().GetBuffPropertyEnhanceValue() + perks::Value(StageSkillType::ePlane_DebufTimeRise)) * 0.01f;
}

void PlayerAreaStrikes::EffectStageSkillShockWave(StageSkillType type) {
    const auto skill = perks::Skill(type);
    const Element* element = Element::OfShockWave(type);
    // A type without a learnt skill or a shock wave element does nothing.
    if (!skill || !element) return;

    const float attack = Self().GetAttackValue();
    // The linked values are thousandths of the plane's attack: 1500 hits for 1.5 times the attack,
    // before the hurt bonus.
    Blast blast{.attack = skill->mLinkedValue2_ * 0.001f * perks::BoostFactor(type, eExtra_SkillHurt) * attack,
                .buff = BuffRecords::CreateBufCreatorFrom(element->buff, *skill)};
    // Replaces the buff's own attack value. The hurt bonus above raises the hit alone, not this:
    // at an attack of 500, a linked value of 200 gives 100.
    blast.buff.mAttackValue_ = attack * skill->mLinkedValue1_ * 0.001f;
    // Of the elements, only fire takes the plane's element factor here.
    if (element->buff == BufType::eFire) blast.buff.mAttackValue_ *= Self().ElementDamageFactor();
    blast.buff.mEffectHoldTime_ *= DebuffTimeFactor();

    const float radius = skill->mValue_() * kReachPerPoint * perks::BoostFactor(type, eExtra_SkillEffectRange);
    ReleaseShockWave(blast, radius, element->shockWave);
}

void PlayerAreaStrikes::ReleaseShockWave(const Blast& blast, float radius, std::string_view effect) {
    const Vec3 center = Self().mCurTransform_->Position();
    const Handle<Node> effects = Manager<SceneRegistry>().GetRegisterGameObject("EffectNode");
    if (const Handle<Node> wave = PooledEffect::Place(PooledEffect::Prototype(effect), center, effects)) {
        // Fits the picture to the real reach: a radius of 1.56 needs a scale of 2. The damage
        // below does not depend on the effect being there.
        wave->SetLocalScale(Vec3(radius / kDrawnWaveRadius));
    }
    blast.HitEnemiesAround(center, radius);
}

void PlayerAreaStrikes::InitSkillBulletReflect() {
    // Each node is made only if it is missing, so calling this again is harmless and retries one
    // that failed to load.
    if (!mReflectBulletObject_)
        mReflectBulletObject_ = CreateDormant("ScenePrefab/ReflectBullet", Self().mCurTransform_);
    if (mReflectBulletShowObject_) return;
    // It has no parent, so it does not move with the plane by itself; DoSyncBulletReflectLogic has
    // to carry it.
    mReflectBulletShowObject_ = CreateDormant("Effect/Particle/Prefabs/FX_fantan", nullptr);
    if (mReflectBulletShowObject_) mReflectBulletShowObject_->SetLocalScale(Vec3(kPulseEffectScale));
}

void PlayerAreaStrikes::EffectStageSkillBulletReflect(StageSkillType type) {
    const Handle<Node> pulse = mReflectBulletObject_;
    if (!pulse || !perks::Skill(type)) return;
    if (mReflectBulletShowObject_) mReflectBulletShowObject_->SetActive(true);

    // A pulse that is still growing would otherwise go on scaling the node, and its end would
    // switch the new pulse off midway.
    Tweens::On(pulse).Kill();
    pulse->SetLocalScale(Vec3(0.f));
    pulse->SetActive(true);
    // Grows from nothing to full size in half a second, then hides until the next use.
    Tween(pulse).Scale(pulse, 1.f, kPulseSeconds).OnComplete([pulse] { pulse->SetActive(false); });
}

void PlayerAreaStrikes::DoSyncBulletReflectLogic() {
    // To be called again whenever the plane has moved, as it sets the position just once.
    if (mReflectBulletShowObject_) mReflectBulletShowObject_->SetPosition(Self().mCurTransform_->Position());
}

void PlayerAreaStrikes::AddWipeBulletObject() {
    if (const Handle<Node> ring = Self().AttachEffect("ScenePrefab/WipeBulletObject")) {
        // The range bonus is itself the scale, so without a bonus the ring has a scale of 1.
        ring->SetLocalScale(Vec3(perks::BoostFactor(StageSkillType::ePlayerWipeBullet, eExtra_SkillEffectRange)));
    }
}
