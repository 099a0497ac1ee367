/*
 * Runs an enemy's frame and its hits. ChangeHp applies the change, holds HP at 0 or above and
 * refreshes either the boss bar or a pooled bar over the enemy; Update advances the timers and
 * calls DoCheckHpLogic, which is held back for 5 seconds where a delayed death was asked for. In a
 * world-boss stage the damage is booked towards coins instead, and the base class is given a
 * change of 0.
 */
#include "battle/enemies/Enemy.h"
#include "battle/enemies/display/EnemyHpBar.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/PooledEffect.h"
#include "data/skills/ExtraSkillType.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/BattleTexts.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/registries/BossRegistry.h"

namespace {

constexpr float kHitSoundSeconds = 0.5f;
constexpr float kHpBarSeconds = 2.f;
constexpr float kDelayedDeathSeconds = 5.f;
constexpr Vec3 kHpBarOffset{0.f, 0.3f, 0.f};
constexpr Vec3 kOutOfSight{0.f, -2000.f, 0.f};

float Share(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// Several bosses share one bar, which must not grow back when one of them is gone.
float ShareOfAllBosses() {
    int64_t hp = 0;
    int64_t maxHp = 0;
    for (const Handle<Enemy>& boss : Manager<BossRegistry>().GetRegistBoss()) {
        if (!boss) continue;
        hp += boss->GetHp();
        maxHp += boss->GetMaxHp();
    }
    // This is a field bound by reference, so the highest total outlasts the call. Two bosses of
    // 1000 give 2000; when one is gone and the other has 800, the bar shows 800 / 2000 = 0.4, not
    // 0.8.
    int& total = Manager<CurrentBattle>().GetMoreBossTotalMaxHp;
    total = std::max(total, ToInt(static_cast<double>(maxHp)));
    return Share(ToInt(static_cast<double>(hp)), total);
}

}  // namespace

void Enemy::Update() {
    const float dt = Time::Delta();
    if (mBeHitPlaySoundTImer_ > 0.f) mBeHitPlaySoundTImer_ -= dt;
    DoHpBarHideLogic(dt);
    if (mIsBeginDelayTime_) mDelayTime_ -= dt;
    CountLiveTime(dt);
    if (DoCheckYPosDestoryLogic()) return;

    CheckSceneCanDestoryObjectLogic(dt);
    DoIgnoreAttackTimerLogic(dt);
    DoBufLogic(dt);
    UpAttackValueOverTime(dt);
    if (!mIsDelayDead_ || mDelayTime_ <= 0.f) DoCheckHpLogic();
    mBodyMotion_.Flinch(mIsBoss(), dt);
}

void Enemy::CountLiveTime(float dt) {
    if (mIgnoreAttackTimer_ <= 0.f && !IsDead() && BattleFacts::IsTrialField()) mUpdateLiveTime_ = true;
    if (!mUpdateLiveTime_) return;
    mLiveTime_ += dt;
    if (mIsBoss()) UI_Manager::Refresh("RefreshBossScore", Format("{0:000000}", GetRemainScore()));
}

int Enemy::GetRemainScore() const {
    constexpr float kPercentPerSecond = -1.1f;
    // A second costs 1.1 percent of the base score: 10000 is down to about 7800 after 20 seconds,
    // and to 0 after about 91.
    return FloorToInt(std::max(0.f, mBaseScore_ + mBaseScore_ * mLiveTime_ * kPercentPerSecond * 0.01f));
}

void Enemy::UpAttackValueOverTime(float dt) {
    mUpAttackValTimeInterval_ -= dt;
    if (mUpAttackValTimeInterval_ > 0.f) return;
    mUpAttackValTimeInterval_ = kAttackRiseSeconds;
    ++mUpAttackTimes_;
    const int step = BattleFacts::HonorRoadPercent(HonorRoadEventType::eAtkUpByTime);
    // The argument grows with the count: a step of 5 passes 5, then 10, then 15. The count also
    // rises while the step is 0.
    if (step != 0) ChangeAtkValue(step * mUpAttackTimes_);
}

void Enemy::SetDelayDeadTime() {
    mIsDelayDead_ = true;
    // The 5 seconds start to run once ChangeHp sees HP at 0, not from this call.
    mDelayTime_ = kDelayedDeathSeconds;
}

void Enemy::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    mBodyMotion_.Hit();
    if (mBeHitPlaySoundTImer_ <= 0.f) {
        mBeHitPlaySoundTImer_ = kHitSoundSeconds;
        if (const int count = static_cast<int>(mBeAtkSoundList_.size())) {
            SoundManager::GetInstance()->PlaySound(mBeAtkSoundList_[Random::Range(0, count)]);
        }
    }
    BattleObject::DoBeAttackLogic(data);
}

float Enemy::GetBeAttackChangeValue() const {
    const int bonus = GetBufEffectorCount() > 0 ? BattleFacts::Bonus(ExtraSkillType::eExtraRiseAtkByEnemyWithBuf) : 0;
    return BattleObject::GetBeAttackChangeValue() + static_cast<float>(bonus) * 0.01f;
}

void Enemy::ChangeHp(int v, int tag) {
    if (v > 0) Manager<BattleTexts>().ShowHpRecoverEffect(GetNode(), v, 1.f);
    // The exchange turns -300 into a damage of 300 and leaves v at 0 for the base call below.
    if (BattleFacts::IsWorldBossStage()) BookWorldBossDamage(-std::exchange(v, 0));

    BattleObject::ChangeHp(v, tag);
    if (GetHp() <= 0) {
        SetHp(0);
        mIsBeginDelayTime_ = true;
    }
    if (mIsBoss()) {
        ReportBossHp();
    } else if (GetHp() > 0) {
        ShowEnemyHpBar();
    }
}

void Enemy::BookWorldBossDamage(int damage) {
    constexpr int kCheapCoinsUpTo = 1'000'000;
    constexpr int kCheapCoin = 5000;
    constexpr int kDearCoin = 50'000;
    // To these two counters, adding 0 means clearing.
    if (damage == 0) return;
    WorldBossRun& run = Manager<WorldBossRun>();
    run.AtkWorldBossDamage(damage);
    run.GetCoinByDamage(damage);

    const int price = run.AtkWorldBossDamage() <= kCheapCoinsUpTo ? kCheapCoin : kDearCoin;
    // At the cheap price, two hits of 3000 make 6000: one coin falls for 5000, and 1000 stays for
    // the next. A hit drops one coin at most, so 12000 at once leaves 7000 over.
    if (run.GetCoinByDamage() < price) return;
    run.GetCoinByDamage(-price);
    run.DoDropWorldBossCoin(*this, 1);
}

void Enemy::ReportBossHp() {
    const float share = BattleFacts::IsBossMode() ? ShareOfAllBosses() : Share(GetHp(), GetMaxHp());
    UI_Manager::Refresh("UpdateBattleUI_BoosHP", ToText(share));
}

void Enemy::ShowEnemyHpBar() {
    if (!mHpBar_ && !mIsBoss()) {
        if (const auto bar = PooledEffect::Place(PooledEffect::Prototype("EnemyHpBar"), kOutOfSight)) {
            mHpBar_ = bar->GetComponent<EnemyHpBar>();
            mHpBar_->Reset(GetNode());
            mHpBar_->SetPosOffset(mHpPos_ ? mHpPos_->LocalPosition() : kHpBarOffset);
            // A fresh bar is given the last share before the new one: after a hit from 0.8 to 0.5
            // it is told 0.8 here and the current HP below.
            mHpBar_->SetPercent(mLastHpPercent_);
        }
    }
    mLastHpPercent_ = Share(GetHp(), GetMaxHp());
    if (mHpBar_) mHpBar_->SetPercent(GetHp(), GetMaxHp());
    hideTime = kHpBarSeconds;
}

void Enemy::DoHpBarHideLogic(float dt) {
    if (hideTime >= 0.f) hideTime -= dt;
    if (hideTime < 0.f && mHpBar_ && mHpBar_->GetBufCount() == 0) PoolStoreHpBar();
}

void Enemy::PoolStoreHpBar() {
    // The handle is emptied first, so a second call, as when a falling wreck is also
    // force-destroyed, does nothing.
    if (const auto bar = std::exchange(mHpBar_, {})) bar->PoolStore();
}
