/*
 * Carries a hit from the immunity checks through to health, floating text and coin drops, and
 * turns health below 1 into death. A hit first counts for the AI, then has to pass the timed and
 * the flagged immunity; DamageRoll settles its size, and TakeDamage lets a dodge or a shield
 * cancel it before buffs and damage land. The hit itself does not declare death: DoCheckHpLogic
 * does so when it next finds the health too low. Both immunities switch the one list of colliders
 * that OnCreate gathers.
 */
#include "battle/objects/BattleObject.h"

#include "battle/ai/AIMachine.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/DamageRoll.h"
#include "battle/objects/FloatingText.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Collider2D.h"
#include "framework/helpers/TransformExtension.h"
#include "game/flow/drops/CoinDrops.h"

namespace {

constexpr int kMaxDodgePercent = 90;

bool RollsCoin(float chance) {
    const float percent = chance * 100.f;
    // The test for more than 0 is needed, as a draw of 0 would otherwise satisfy a chance of 0.
    return percent > 0.f && percent >= static_cast<float>(Random::Range(0, 100));
}

}  // namespace

void BattleObject::OnCreate() {
    InitFXPos();
    mFiledLaserLockTransform_ = TransformExtension::GetChildByName(GetNode(), "Field_Hit");
    // Without a Field_Hit child the body itself is the target, so field lasers have a node to aim
    // at.
    if (!mFiledLaserLockTransform_) mFiledLaserLockTransform_ = GetNode();
    mAllCollider2D_ = GetNode().GetComponentsInChildren<Collider2D>();
}

void BattleObject::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    if (!data) return;
    AttackerAndAttackable& attacker = *data;
    // Comes before the immunity checks, so the AI also learns of hits that do no harm.
    UpdateAICollectBeAttackData(ToInt(attacker.GetAttackValue()));
    if (mIgnoreAttackTimer_ > 0.f) {
        if (BattleFacts::IsPvpStage()) ShowHpReduceText(0);
        return;
    }
    // Health can be gone before DoCheckHpLogic marks the body dead; hits that land in between are
    // dropped here.
    if (mIgnoreAttackLogic_ || IsDead() || GetHp() < 1) return;

    AttackerAndAttackable::DoBeAttackLogic(data);
    // Cleared for each hit, since an outright kill skips DoCheckDodgeLogic and would otherwise
    // leave the last hit's answer standing.
    mIsDodgeOneAtkTime_ = false;
    const std::optional<DamageRoll> roll = DamageRoll::Of(attacker, *this);
    if (!roll) return;
    if (roll->dodgeable) DoCheckDodgeLogic();
    // Rolled before the dodge or the shield has its say, so a hit that does no damage can still
    // drop coins.
    RollCoinDrops(attacker);

    if (roll->oneKill) {
        // A one-hit kill goes round TakeDamage, so no dodge, shield, buff or
        // GetBeAttackChangeValue touches it.
        ChangeHp(-roll->damage);
        ShowOneHitKillText("");
    } else {
        // Rounded up, so a fraction costs a whole point: 101 at a factor of 0.5 takes 51.
        TakeDamage(attacker, CeilToInt(GetBeAttackChangeValue() * static_cast<float>(roll->damage)), roll->critical);
    }
}

void BattleObject::TakeDamage(AttackerAndAttackable& attacker, int damage, bool critical) {
    // The dodge is asked first, so a dodged hit never reaches the shield.
    if (mIsDodgeOneAtkTime_ || IsDodgeEffectRunning()) return ShowDodgeText("Miss");
    if (DoIceSheildBoomLogic()) return ShowHpReduceText(0);

    // May splash and so reset the shared attacker; the damage was passed by value and is not
    // affected.
    if (attacker.GetBufCreatorCount() > 0) BufEffectFromCreator(attacker);
    ChangeHp(-damage);
    critical ? ShowCirtHpReduceText(damage) : ShowHpReduceText(damage);
}

void BattleObject::RollCoinDrops(AttackerAndAttackable& attacker) {
    if (RollsCoin(attacker.GetAttackedDropCoinChangeValue()))
        Manager<CoinDrops>().DoDropExtraCoin(GetNode().Position(), 1);
    if (RollsCoin(attacker.GetAttackedDropCoinChangeValueOfSage()))
        Manager<CoinDrops>().DoDropExtraCoinOfSage(GetNode().Position(), 1);
}

void BattleObject::UpdateAICollectBeAttackData(int v) {
    if (v <= 0 || !mAiCom_) return;
    AIContext& context = mAiCom_->GetContext();
    context.Set(AIContext::kDamageCount, context.Get(AIContext::kDamageCount) + 1);
    context.Set(AIContext::kDamageValue, context.Get(AIContext::kDamageValue) + v);
}

void BattleObject::DoCheckDodgeLogic() {
    const int percent = FloorToInt(GetDodgeChanceValue() * 100.f);
    // A chance of 0.005 floors to 0 and never dodges, while 1.5 gives 150 and is rolled as 90.
    mIsDodgeOneAtkTime_ = percent >= 1 && Random::Range(0, 100) <= std::min(percent, kMaxDodgePercent);
}

void BattleObject::SetIgnoreAttackTime(float seconds, bool colliderEnable) {
    mIgnoreAttackTimer_ = seconds;
    // The colliders come back when DoIgnoreAttackTimerLogic sees the time run out.
    if (seconds > 0.f && colliderEnable) SetAllCollidersEnabled(false);
}

void BattleObject::SetIgnoreAttackLogic(bool ignore, bool effectColliderWhenIgnore) {
    mIgnoreAttackLogic_ = ignore;
    // Ending the immunity turns the colliders on whatever the second argument says; starting it
    // turns them off only on request.
    if (!ignore || effectColliderWhenIgnore) SetAllCollidersEnabled(!ignore);
}

void BattleObject::DoIgnoreAttackTimerLogic(float dt) {
    if (mIgnoreAttackTimer_ <= 0.f) return;
    mIgnoreAttackTimer_ -= dt;
    // What follows runs once for each period, in the frame that takes the timer to 0 or below.
    if (mIgnoreAttackTimer_ > 0.f) return;
    if (IgnoreAttackFinished) IgnoreAttackFinished();
    SetAllCollidersEnabled(true);
}

void BattleObject::SetAllCollidersEnabled(bool enabled) {
    for (const Handle<Collider2D>& collider : mAllCollider2D_) {
        if (collider) collider->SetEnabled(enabled);
    }
}

void BattleObject::DoCheckHpLogic() {
    if (GetHp() >= 1 || IsDead()) return;
    // A frozen body could not play its death.
    for (const int ice : {BufType::eIce, BufType::eIceFromEquip}) {
        if (HasBufEffectorByType(ice)) RemoveBufEffectorByType(ice);
    }
    // The hook runs before the body is marked dead, so IsDead() is still false inside it.
    DoWhenDeadLogic();
    SetDead(true);
}

void BattleObject::SetDead(bool dead) {
    AttackerAndAttackable::SetDead(dead);
    if (mDelayCallOnDeadTime_ <= 0.f) {
        OnDead(GetNode());
    } else {
        // On no owner, as the body is mostly gone by then and its listeners must still hear of it.
        const auto announce = [body = Pin(this), node = Handle<Node>(GetNode())] { body->OnDead(node); };
        Tween(nullptr).AppendInterval(mDelayCallOnDeadTime_).AppendCallback(announce);
    }
    // Does not wait for a delayed announcement: the effects go back to the pool at once.
    StoreBuffEffects();
}

void BattleObject::ShowHpReduceText(int v) {
    if (BattleFacts::ShowsDamageNumbers()) FloatingText::ShowHurt(GetNode(), v);
}

void BattleObject::ShowCirtHpReduceText(int v) {
    if (BattleFacts::ShowsDamageNumbers()) FloatingText::ShowCritical(GetNode(), v);
}

void BattleObject::ShowDodgeText(const std::string& text) {
    FloatingText::ShowDodge(GetNode(), text);
}

void BattleObject::ShowOneHitKillText(const std::string& text) {
    FloatingText::ShowOneHitKill(GetNode(), text);
}

REGISTER_CLASS(BattleObject, AttackerAndAttackable, mDelayCallOnDeadTime_);
