/*
 * Works out the attack, crit, interval and kill chances of the wingmen and hands them over.
 * PushAll takes one snapshot for the left side and one for the right, from the plane's fields and
 * the perk levels at that moment. Each snapshot then goes to the side's own emitter group and
 * wingman, and afterwards to the added ones, sorted by slot. Nothing here follows later changes,
 * so PushAll has to run again after an input changes.
 */
#include "battle/player/stats/WingmanNumbers.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/wingmen/WingmanBase.h"

using enum ExtraSkillType;
using enum StageSkillType;

namespace {

// More wingmen and more shots are weaker ones, and longer bursts need longer pauses. Percentages for each level.
constexpr int kCopyPenalty = 25;
constexpr int kQuickShotPenalty = 10;
constexpr int kQuickShotPause = 15;

constexpr float kBaseCritDamage = 2.f;

}  // namespace

WingmanNumbers::WingmanNumbers(const Player& plane, bool left, float oneKillChance,
                               const std::optional<FireNumbers::SharedFactors>& shared)
    : mExtraVolleys_(perks::Level(eWingmanQuickShot)), mOneKillChance_(oneKillChance) {
    // Two levels of quick shot give 15 * 2 * 0.01 = 0.3, which is added to the interval factor as
    // a longer wait.
    const float pause = kQuickShotPause * mExtraVolleys_ * 0.01f;
    const float haste = perks::Value(eWingmanAtkSpeedUp) * 0.01f;
    // With shared factors the haste is subtracted from a ready sum. Without them it multiplies: a
    // pause of 0.3, no crystal bonus and a haste of 0.2 give 1.3 * 0.8 = 1.04.
    mInterval_ = shared ? shared->interval + pause - haste
                        : (1.f + pause - perks::Extra(eExtraCrystalWingmanSpeedUp) * 0.001f) * (1.f - haste);

    // One level of eWingmanUpgrand and two of quick shot make 25 + 20 = 45. With an attack perk of
    // 20 and no shared factors, the factor below is 1 + 0.2 - 0.45 = 0.75.
    const int penalty = kCopyPenalty * perks::Level(eWingmanUpgrand) + kQuickShotPenalty * mExtraVolleys_;
    const float factor = (shared ? shared->attack : 1.f) + perks::Value(eWingmanAtkUp) * 0.01f - penalty * 0.01f;
    const int base = left ? plane.mPlayerLeftWingmanBaseAttackValue_ : plane.mPlayerRightWingmanBaseAttackValue_;
    const float inherited = left ? plane.mPlayerLeftWingmanInheritRate : plane.mPlayerRightWingmanInheritRate;
    // The penalty and the perks touch only the wingman's own base, and only that part goes through
    // ToInt. The share inherited from the plane is added as it is.
    mAttack_ = plane.GetAttackValue() * inherited + ToInt(factor * base);

    mCritChance_ = (left ? plane.mPlayerLeftWingmanCriValue_ : plane.mPlayerRightWingmanCriValue_) * 0.01f;
    // The field holds what comes on top of the base: 50 gives 0.5 + 2 = 2.5.
    mCritDamage_ =
        (left ? plane.mPlayerLeftWingmanCriDmgValue : plane.mPlayerRightWingmanCriDmgValue) * 0.01f + kBaseCritDamage;
    mCumulative_ =
        left ? plane.mLeftWingmanCumulativeDamagePercentValue : plane.mRightWingmanCumulativeDamagePercentValue;
}

// The setters that an emitter group and a wingman have in common, which is why this is a template.
template <class Fighter>
void WingmanNumbers::GiveBasics(Fighter& fighter) const {
    // Without the perk the setter is not called at all, so the fighter keeps the wave count it
    // has.
    if (mExtraVolleys_ > 0) fighter.SetBulletCountEachWaveChangeValue(mExtraVolleys_);
    fighter.SetEmitIntervalTimeEachWaveChangePercentValue(mInterval_);
    fighter.SetAttackValue(mAttack_);
    fighter.SetCritChanceValue(mCritChance_);
    fighter.SetCritAttackChangeValue(mCritDamage_);
}

void WingmanNumbers::GiveTo(Handle<BulletEmitterGroup> weapon) const {
    if (!weapon) return;
    GiveBasics(*weapon);
    weapon->SetOneKillChanceValue(mOneKillChance_);
    weapon->SetCumulativeReduceHurtPercentValue(mCumulative_);
}

void WingmanNumbers::GiveTo(Handle<WingmanBase> wingman) const {
    if (wingman) GiveBasics(*wingman);
}

void WingmanNumbers::PushAll(Player& plane, float oneKillChance,
                             const std::optional<FireNumbers::SharedFactors>& shared) {
    const WingmanNumbers left(plane, true, oneKillChance, shared);
    const WingmanNumbers right(plane, false, oneKillChance, shared);
    left.GiveTo(plane.mLeftWingmanEmitterGroup_);
    left.GiveTo(plane.mLeftWingmanBase_);
    right.GiveTo(plane.mRightWingmanEmitterGroup_);
    right.GiveTo(plane.mRightWingmanBase_);

    // Only the left one finishes wounded enemies off.
    if (plane.mLeftWingmanEmitterGroup_) {
        const auto [chance, hpPercent] = perks::ExtraPair(eExtraSelfSecKill);
        plane.mLeftWingmanEmitterGroup_->SetOneKillChanceValueAndLowHpValue(chance * 0.01f, hpPercent);
    }

    // Slots of the added wingmen run through the left side first: with a maximum of 2, slots 0 and
    // 1 take the left numbers, and 2 and up the right.
    const auto sideOf = [&](int slot) -> const WingmanNumbers& {
        return slot < plane.MaxWingmanCount() ? left : right;
    };
    for (const auto& [slot, weapon] : plane.mAddWingmanEmitterGroup_) sideOf(slot).GiveTo(weapon);
    for (const auto& [slot, wingman] : plane.mAddWingmanBase_) {
        sideOf(slot).GiveTo(wingman);
        // GiveTo hands a wingman no kill chance, unlike an emitter group, so the added ones get it
        // here.
        if (wingman) wingman->SetOneKillChanceValue(oneKillChance);
    }
}
