/*
 * Finds the aura linked to the carrier's row, places its circle, and from then on compares, each
 * frame, who of the wave stands inside with who did before. Arrivals get the effect and a lasting
 * effect that follows them; those that leave get their saved value back. Healing is repeated on a
 * timer, while the other kinds act once on entry. InitWith has to come first, because the negative
 * radius holds Update back until then, and ActiveEffect must be on as well. OnDestroy undoes what
 * is still in force.
 */
#include "battle/field/PromoteFileld.h"

#include "battle/enemies/Enemy.h"
#include "battle/enemies/display/EnemyAnimatorController.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/FloatingText.h"
#include "battle/objects/PooledEffect.h"
#include "battle/waves/WaveController.h"
#include "data/Tables.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"
#include "game/flow/CurrentBattle.h"
#include "tables/Aura.h"
#include "tables/Enemy.h"

namespace {

using enum PromoteFileld::PromotionType;

constexpr float kRadiusUnit = 0.0039f;
constexpr float kSwitchSeconds = 0.5f;
constexpr std::string_view kLooseEffectName = "PromotionEffect";
/// The fourth model is never switched.
constexpr size_t kSwitchedModels = 3;
constexpr int kNoHint = -1;

struct Look {
    size_t model;
    Color color;
    std::string_view lastingEffect;
    int hintPrototype;
};

/// By PromotionType.
constexpr std::array<Look, 4> kLooks{{
    {0, {0.f, 1.f, 0.f}, "", 117},
    {2, {0.f, 1.f, 1.f}, "Effect/Particle/Prefabs/FX_EnemyBuff_Blue", 116},
    {1, {1.f, 0.f, 0.f}, "Effect/Particle/Prefabs/FX_EnemyBuff_Red", 115},
    {3, {0.f, 1.f, 0.f}, "", kNoHint},
}};

// The enum's order must match the table's, and at() throws for a type beyond it. The model is not
// the type's own number: kProtect is type 1 but shows model 2.
const Look& LookOf(PromoteFileld::PromotionType type) {
    return kLooks.at(static_cast<size_t>(type));
}

}  // namespace

void PromoteFileld::InitWith(int row, Handle<Enemy> owner) {
    mOwner_ = owner;
    const auto links = LinksTo(tables::Aura::kNumber, tables::Enemy::kTable, row);
    if (links.empty() || links.front().row < 0) return;
    const int aura = links.front().row;

    mFieldObject_ = PooledEffect::Attach(mFieldPrefab_, GetNode(), Vec3(0.f), Vec3(0.f));
    // A table radius of 500 gives 500 * 0.0039 = 1.95, stored squared as 3.8025, so that
    // TrackMembers can compare squared distances without a root.
    const float radius = static_cast<float>(Cell(tables::Aura::Radius, aura)) * kRadiusUnit;
    mRaduis2_ = radius * radius;
    mEffectIntervalTime_ = static_cast<float>(Cell(tables::Aura::PulseFrames, aura)) / Time::kFramesPerSecond;
    // The timer starts full, so the first pulse comes a whole interval after the field begins to
    // run. An arrival does not wait for it, since Enter heals it at once.
    mEffectIntervalTimer_ = mEffectIntervalTime_;
    mPromoteValue_ = static_cast<float>(Cell(tables::Aura::Percent, aura)) * 0.01f;
    mType_ = CellAs<PromotionType>(tables::Aura::Kind, aura);
    mMode_ = mType_ == kProtect || mType_ == kAtkUp ? EffectMode::kDuration : EffectMode::kFirst;
    Dress();
}

void PromoteFileld::Dress() {
    const Look& look = LookOf(mType_);
    for (size_t model = 0; model < kSwitchedModels; ++model) {
        PromoteModelGameObjectsArray_.at(model)->SetActive(model == look.model);
    }
    const Handle<Node> shown = PromoteModelGameObjectsArray_.at(look.model);
    mOwner_->mEnemyAnimatorController_ = shown->GetComponentInChildren<EnemyAnimatorController>();
    // An empty name keeps the prefab set on the component, as for the healer and the one that
    // delays deaths.
    if (!look.lastingEffect.empty()) mEffectDurationPrefab_ = Assets::LoadPrefab(look.lastingEffect);

    if (!mFieldObject_) return;
    for (const Handle<Renderer>& renderer : mFieldObject_->GetComponentsInChildren<Renderer>()) {
        renderer->Properties().SetColor("_Color", look.color);
        renderer->Properties().SetFloat("_Power", 1.f);
    }
}

void PromoteFileld::ActiveEffect(bool active) {
    // The flag is stored before the test for the circle, so it changes even when there is none to
    // scale. Repeating the current state ends here and does not restart the tween.
    if (std::exchange(mActiveEffect_, active) == active || !mFieldObject_) return;
    // A scale still running would pull against the new one. The new tween then starts from its own
    // end, 0 or 1, and not from where the old one stood.
    Tweens::OwnedBy(this).Kill();
    mFieldObject_->SetLocalScale(Vec3(active ? 0.f : 1.f));
    Tween(this).Scale(mFieldObject_, active ? 1.f : 0.f, kSwitchSeconds).SetEase(Ease::eOutSine);
}

void PromoteFileld::Update() {
    if (!mActiveEffect_ || mRaduis2_ < 0.f) return;
    TrackMembers();
    // For the three other kinds the lasting effects follow their enemies each frame; for healing
    // they move with the pulse.
    if (mType_ != kHpRecovery) return MoveLastingEffects();

    mEffectIntervalTimer_ -= Time::Delta();
    if (mEffectIntervalTimer_ > 0.f) return;
    mEffectIntervalTimer_ = mEffectIntervalTime_;
    MoveLastingEffects();
    for (const auto& [body, enemy] : mInRangeEnemiesSaver_) Effect(enemy);
}

void PromoteFileld::TrackMembers() {
    const Handle<WaveController> wave = Manager<CurrentBattle>().mCurrentWaveController_;
    if (!wave) return;
    for (const Handle<Node>& body : wave->mQuickSerchEnemyObjectSaver_) {
        if (!body || (mOwner_ && body.Get() == &mOwner_->GetNode())) continue;
        const bool isInside = SquaredLength(body->Position() - GetNode().Position()) <= mRaduis2_;
        // Only a change of side goes on from here, so an enemy that stays inside is not given the
        // effect again each frame.
        if (isInside == mInRangeEnemiesSaver_.contains(body)) continue;
        const Handle<Enemy> enemy = body->GetComponent<Enemy>();
        if (!enemy) continue;
        if (isInside) {
            mInRangeEnemiesSaver_[body] = enemy;
            Enter(enemy);
        } else {
            // The loop walks the wave's list and not this map, so entries may be added and erased
            // on the way.
            mInRangeEnemiesSaver_.erase(body);
            Leave(enemy);
        }
    }
}

void PromoteFileld::Enter(Handle<Enemy> enemy) {
    Effect(enemy);
    const Handle<Node> body = enemy->GetNode();
    // One lasting effect per body: a second would overwrite the entry, and with it the node and
    // the listener id needed to take the first one down.
    if (!mEffectDurationPrefab_ || mInRangeEnemyObjectDurationEffectSaver_.contains(body)) return;
    const Handle<Node> effect =
        PooledEffect::Place(mEffectDurationPrefab_, body->Position(), BattleFacts::Registered("EffectNode"));
    if (!effect) return;
    effect->SetLocalScale(Vec3(1.f));
    // An enemy that dies inside never passes through Leave, so its death takes the effect down.
    // The id is kept for DropLastingEffect to unsubscribe with.
    const ListenerId listener = enemy->OnDead.Add(this, [this](Handle<Node> dead) { DropLastingEffect(dead); });
    mInRangeEnemyObjectDurationEffectSaver_[body] = {effect, listener};
    const int hint = LookOf(mType_).hintPrototype;
    if (hint != kNoHint) FloatingText::ShowHint(*body, PooledEffect::Prototype(hint));
}

void PromoteFileld::Leave(Handle<Enemy> enemy) {
    RemoveEffect(*enemy);
    DropLastingEffect(enemy->GetNode());
}

// Reached on leaving, on death and from OnDestroy. A body without an entry is ignored, so a second
// call does nothing.
void PromoteFileld::DropLastingEffect(Handle<Node> body) {
    const auto found = mInRangeEnemyObjectDurationEffectSaver_.find(body);
    if (found == mInRangeEnemyObjectDurationEffectSaver_.end()) return;
    // When the body is already gone there is nothing to unsubscribe from, but the effect and the
    // entry still have to go.
    if (body) body->GetComponent<Enemy>()->OnDead.Remove(found->second.deathListener);
    PooledEffect::Store(found->second.node);
    mInRangeEnemyObjectDurationEffectSaver_.erase(body);
}

void PromoteFileld::MoveLastingEffects() {
    for (const auto& [body, effect] : mInRangeEnemyObjectDurationEffectSaver_) {
        if (body && effect.node) effect.node->SetPosition(body->Position());
    }
}

// For kProtect and kAtkUp, RemoveEffect must come between two calls for the same enemy. With 0.3,
// an attack change of 1 is saved and becomes 1.3; a second call would save 1.3 as the origin and
// set 1.6.
void PromoteFileld::Effect(Handle<Enemy> enemy) {
    if (!enemy) return;
    switch (mType_) {
        case kHpRecovery: {
            const int gain = ToInt(mPromoteValue_ * static_cast<float>(enemy->GetMaxHp()));
            // Capped at what is missing: with 0.25 and 200 maximum hit points the gain is 50, but
            // an enemy at 180 gets 20.
            return enemy->ChangeHp(std::min(gain, enemy->GetMaxHp() - enemy->GetHp()));
        }
        case kProtect:
            // The enemy's own getter adds a bonus that lasts only while it has a buff.
            mEnemyOriginValueDic_[enemy] = enemy->BattleObject::GetBeAttackChangeValue();
            return enemy->SetBeAttackChangeValue(mEnemyOriginValueDic_[enemy] - mPromoteValue_);
        case kAtkUp:
            mEnemyOriginValueDic_[enemy] = enemy->GetAttackChangeValue();
            return enemy->SetAttackChangeValue(mEnemyOriginValueDic_[enemy] + mPromoteValue_);
        case KDelayDead:
            enemy->SetIsDelayDead(true);
            return enemy->SetDalayTime(mDelayDeadTime);
    }
}

void PromoteFileld::RemoveEffect(Enemy& enemy) {
    if (mType_ == KDelayDead) enemy.SetIsDelayDead(false);
    const auto saved = mEnemyOriginValueDic_.find(&enemy);
    // Healing saves no value, so it ends here and the enemy keeps the hit points it gained.
    if (saved == mEnemyOriginValueDic_.end()) return;
    if (mType_ == kProtect) enemy.SetBeAttackChangeValue(saved->second);
    if (mType_ == kAtkUp) enemy.SetAttackChangeValue(saved->second);
}

// The effect placed here is not entered among the lasting ones, so Update does not move it and no
// death listener is tied to it.
void PromoteFileld::InEffect(Handle<Enemy> enemy) {
    if (!enemy) return;
    Effect(enemy);
    const Handle<Node> effect = PooledEffect::Place(mEffectDurationPrefab_, enemy->GetNode().Position());
    if (effect) effect->SetName(std::string(kLooseEffectName));
}

void PromoteFileld::OutEffect(Handle<Enemy> enemy) {
    if (!enemy) return;
    RemoveEffect(*enemy);
    PooledEffect::Store(enemy->GetNode().Find(kLooseEffectName));
}

void PromoteFileld::OnDestroy() {
    PooledEffect::Store(mFieldObject_);
    // The map is emptied first and the loop walks the old contents, so nothing called from here
    // finds a half-cleared map.
    for (const auto& [body, enemy] : std::exchange(mInRangeEnemiesSaver_, {})) {
        if (enemy) RemoveEffect(*enemy);
        DropLastingEffect(body);
    }
}

REGISTER_CLASS(PromoteFileld, Component, PromoteModelGameObjectsArray_, mFieldPrefab_, mEffectDurationPrefab_,
               mDelayDeadTime);
