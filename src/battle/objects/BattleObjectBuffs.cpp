/*
 * Puts buffs on a struck body, runs them down and keeps their visible effects in step. The
 * creators that a hit carries arrive in BufEffectFromCreator, which starts a buff, draws a random
 * one or splashes the surroundings. AddBufEffectorByType and RemoveBufEffectorByType pair the base
 * class's record of a buff with the pooled nodes in mBufFxEffectObjects_, so a buff has to come
 * and go through them. DoBufLogic ages the buffs by the frame time and removes those that have run
 * out.
 */
#include "battle/objects/AreaHit.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/BattleObject.h"
#include "battle/objects/PooledEffect.h"
#include "engine/physics/LayerTable.h"
#include "framework/helpers/TransformExtension.h"
#include "game/state/stats/BuffRecords.h"

namespace {

constexpr float kSplashRadius = 0.5f;

/// The effects of a buff that shows: on the body while it lasts, and once where it struck.
struct BuffLook {
    // Views of string literals, which last as long as the program; a name built at run time would
    // dangle here.
    std::string_view body;
    std::string_view hit;
};

/// Empty for a buff that does not show.
BuffLook LookOf(int type) {
    switch (type) {
        case BufType::eFire:
        case BufType::eFireFromEquip:
            return {"FX_DeBuff_Fire", "FX_DeBuff_Fire_Hit"};
        case BufType::eIce:
        case BufType::eIceFromEquip:
            return {"FX_DeBuff_Ice", "FX_DeBuff_Ice_Hit"};
        case BufType::eElectric:
        case BufType::eElectricFromEquip:
            return {"FX_DeBuff_Electricity", "FX_DeBuff_Electricity_Hit"};
        case BufType::ePoison:
        case BufType::ePoison2:
        case BufType::ePoisonFromEquip:
            return {"FX_DeBuff_Venom", "FX_DeBuff_Venom_Hit"};
        default:
            return {};
    }
}

}  // namespace

void BattleObject::BufEffectFromCreator(Handle<AttackerAndAttackable> data) {
    // A copy, since a splash resets the shared attacker, which may be this one.
    std::vector<BufCreator> creators;
    for (const auto& [type, creator] : data->GetBufCreatorEnumerator()) creators.push_back(creator);

    for (const BufCreator& creator : creators) {
        if (creator.mType_ == BufType::eRandBuf) {
            AddRandomBuff(creator);
        } else if (creator.mType_ == BufType::eZoneDamage) {
            Splash(*data);
        } else if (!HasBufEffectorByType(creator.mType_)) {
            // Only a type that the body does not carry is started, so a repeated hit neither
            // stacks nor prolongs a running buff.
            AddBufEffectorByType(creator.mType_, BufEffector::InitBy(creator));
        }
    }
}

void BattleObject::AddRandomBuff(const BufCreator& source) {
    constexpr float kShareOfAttack = 0.15f;
    // Relies on the types from eFire to ePoison having consecutive numbers.
    const int type = Random::Range(int{BufType::eFire}, BufType::ePoison + 1);
    // A draw that the body already carries is lost, not drawn again.
    if (HasBufEffectorByType(type)) return;

    BufCreator creator = BuffRecords::CreateBufCreatorFrom(type, type - 1, 1000, 0);
    const float enhance = BattleFacts::BuffEnhancePercent();
    const float attack = source.mAttackValue_ * kShareOfAttack;
    // With an attack of 200 the share is 30; percentages of 10 and 20 add up to 30 and raise it to
    // 39.
    creator.mAttackValue_ = attack + attack * (enhance + BattleFacts::ElementPercent()) * 0.01f;
    // Percentages add up here too: 4 seconds with 15 and 10 become 5.
    creator.mEffectHoldTime_ += creator.mEffectHoldTime_ * (BattleFacts::RandomBuffTimePercent() + enhance) * 0.01f;
    AddBufEffectorByType(type, BufEffector::InitBy(creator));
}

void BattleObject::Splash(AttackerAndAttackable& attacker) {
    // Attack and layer are read before FreshAttacker, which would wipe them if this attacker is
    // the shared one.
    const float attack = attacker.GetAttackValue();
    const AreaHit area(GetNode().Position(), kSplashRadius,
                       LayerTable::Current().TouchedBy(attacker.GetNode().Layer()));
    const Handle<AttackerAndAttackable> blast = AreaHit::FreshAttacker();
    if (!BattleFacts::HasMissileExplode()) return;
    blast->SetAttackValue(attack);
    area.Strike(*blast);
}

void BattleObject::DoBufLogic(float dt) {
    if (GetBufEffectorCount() == 0) return;
    // Works on copies, since removing a buff below would upset a walk over the stored ones.
    for (const auto& [type, effector] : GetBufEffectorEnumerator()) mBufEffectorTempUseList_.push_back(effector);

    for (BufEffector& effector : mBufEffectorTempUseList_) {
        effector.mTimer_ += dt;
        if (effector.mTimer_ < effector.mEffectTriggerDamageInterval_) continue;
        // Each tick moves one interval out of both the timer and the hold time. With an interval
        // of 1 and a hold of 2.5 seconds, two ticks leave 0.5 to hold, and the buff ends when the
        // timer reaches that, 2.5 seconds after it began. A call makes one tick at most; time left
        // over stays in the timer for the next.
        effector.mTimer_ -= effector.mEffectTriggerDamageInterval_;
        effector.mEffectHoldTime_ -= effector.mEffectTriggerDamageInterval_;
        // Only fire does damage on a tick; other types just run down here.
        if (effector.mType_ != BufType::eFire && effector.mType_ != BufType::eFireFromEquip) continue;
        const int burn = CeilToInt(effector.mAttackValue_);
        // Goes straight to the health, past the immunity, dodge and shield of DoBeAttackLogic.
        ChangeHp(-burn, HpChangeTag::eBufFire);
        ShowHpReduceText(burn);
    }
    for (const BufEffector& effector : mBufEffectorTempUseList_) {
        if (effector.mTimer_ >= effector.mEffectHoldTime_) {
            RemoveBufEffectorByType(effector.mType_);
        } else if (HasBufEffectorByType(effector.mType_)) {
            // The new times exist only in the copy until they are written back. A type that has
            // gone meanwhile is left out, or it would come back to life.
            SetBufEffectorByType(effector);
        }
    }
    mBufEffectorTempUseList_.clear();
}

bool BattleObject::AddBufEffectorByType(int type, BufEffector be) {
    AttackerAndAttackable::AddBufEffectorByType(type, be);
    AddBuffEffectorFx(type);
    AddBuffEffectorHitFx(type, GetNode());
    return true;
}

void BattleObject::RemoveBufEffectorByType(int type) {
    AttackerAndAttackable::RemoveBufEffectorByType(type);
    if (const auto* effects = mBufFxEffectObjects_.TryGet(type)) {
        for (const Handle<Node>& effect : *effects) PooledEffect::Store(effect);
        mBufFxEffectObjects_.erase(type);
    }
}

void BattleObject::StoreBuffEffects() {
    for (const auto& [type, effects] : mBufFxEffectObjects_) {
        for (const Handle<Node>& effect : effects) PooledEffect::Store(effect);
    }
    mBufFxEffectObjects_.clear();
}

void BattleObject::InitFXPos() {
    mFxPosTranforms_ = TransformExtension::GetChildrenByName(GetNode(), "FX_Pos");
    if (mFxPosTranforms_.empty()) mFxPosTranforms_.emplace_back(GetNode());
}

void BattleObject::AddBuffEffectorFx(int type) {
    // One set for each type: a second would pile onto the first, as both share the entry.
    if (mBufFxEffectObjects_.contains(type)) return;
    const Handle<Node> prototype = PooledEffect::Prototype(LookOf(type).body);
    if (!prototype) return;

    std::vector<Handle<Node>>& effects = mBufFxEffectObjects_[type];
    for (const Handle<Node>& anchor : mFxPosTranforms_) {
        if (anchor) effects.push_back(PooledEffect::Attach(prototype, *anchor, Vec3(0.f), anchor->LocalScale()));
    }
    // InitFXPos leaves at least one entry, so this serves a body on which it has not run.
    if (mFxPosTranforms_.empty()) effects.push_back(PooledEffect::Attach(prototype, GetNode(), PooledEffect::kInFront));
}

void BattleObject::AddBuffEffectorHitFx(int type, const Node& at) {
    const std::string_view hit = LookOf(type).hit;
    // Has no parent and is not recorded in mBufFxEffectObjects_, so the end of the buff does not
    // take it away.
    if (!hit.empty()) PooledEffect::Place(PooledEffect::Prototype(hit), at.Position() + PooledEffect::kInFront);
}
