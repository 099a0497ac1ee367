/*
 * Turns a bullet's graze into a strike on one random enemy near the ring. A trigger contact first
 * passes the checks on the plane's protection and on the wait since the last strike; then a target
 * is drawn, the effects and sound are played, and a blast is dealt. Update runs the wait down, and
 * a hit on the ring itself only lowers the bullet's collide count.
 */
#include "battle/player/strikes/WipeBulletObject.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/strikes/Blast.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"
#include "framework/sound/SoundManager.h"

REGISTER_CLASS(WipeBulletObject, AttackerAndAttackable, mWipeBeginPrefab_, mWipeEndPrefab_, mWipeAudioClip_,
               mIgnoreContinueEffectTime_);

namespace {

constexpr float kAttackFactor = 2.f;
constexpr Vec3 kOverPlane{0.f, 0.f, -0.1f};
constexpr Vec3 kOverVictim{0.f, 0.f, -0.3f};

}  // namespace

void WipeBulletObject::OnCreate() {
    mPlayer_ = Player::Current();
}

void WipeBulletObject::Update() {
    // The timer runs only while a wait is on, so the first graze after a quiet spell strikes at
    // once.
    if (!mIsIgnoreContinueEffect_) return;
    mIgnoreContinueEffectTimer_ += Time::Delta();
    if (mIgnoreContinueEffectTimer_ < mIgnoreContinueEffectTime_) return;
    mIsIgnoreContinueEffect_ = false;
    mIgnoreContinueEffectTimer_ = 0.f;
}

void WipeBulletObject::OnTriggerEnter(Collider2D& other) {
    if (!mPlayer_ || mPlayer_->IsInBeAttackProtectState() || mIsIgnoreContinueEffect_) return;
    // Set before the search, so a graze that finds no enemy starts the wait too.
    mIsIgnoreContinueEffect_ = true;

    const AreaHit area = AreaHit::OfEnemies(GetNode().Position(), Aim::kSearchRadius);
    if (area.Targets().empty()) return;
    AttackerAndAttackable& victim = *area.Targets()[Random::Range(0, static_cast<int>(area.Targets().size()))];
    ShowStrike(victim.GetNode().Position());

    // With a boost factor of 1.2 and an attack of 100, the blast carries 1.2 * 2 * 100 = 240.
    const float boost = perks::BoostFactor(StageSkillType::ePlayerWipeBullet, ExtraSkillType::eExtra_SkillHurt);
    Blast{.attack = boost * kAttackFactor * mPlayer_->GetAttackValue()}.Hit(victim);
}

void WipeBulletObject::ShowStrike(Vec3 victim) {
    PooledEffect::Attach(mWipeBeginPrefab_, mPlayer_->GetNode(), kOverPlane);
    if (const Handle<Node> slash = PooledEffect::Place(mWipeEndPrefab_, victim + kOverVictim)) {
        slash->SetRotation(Aim::Rotation(static_cast<float>(Random::Range(0, 360))));
    }
    if (mWipeAudioClip_) SoundManager::GetInstance()->PlaySound(mWipeAudioClip_, true);
}

void WipeBulletObject::DoBeAttackLogic(Handle<AttackerAndAttackable> atkObj) {
    if (const auto bullet = atkObj.As<NormalBullet>()) bullet->SetCollideTimer(bullet->GetCollideTimer() - 1);
}
