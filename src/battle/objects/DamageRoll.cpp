/*
 * Works out what one hit costs its target. DamageRoll::Of tries the outright kills first, then the
 * critical roll, the attacker's multipliers and the target's reductions, and adds a small random
 * spread last. It ends early for an outright kill and for a negative multiplier. It takes no
 * health itself: BattleObject::DoBeAttackLogic applies the result.
 */
#include "battle/objects/DamageRoll.h"

#include "battle/objects/BattleFacts.h"
#include "battle/objects/BattleObject.h"
#include "data/skills/ExtraSkillType.h"

namespace {

constexpr float kLowHpShare = 0.3f;
constexpr int kBuffsForOneKill = 4;
constexpr int kDamageSpread = 10;

int Percent(float chance) {
    return ToInt(chance * 100.f);
}

bool RollsOneKill(AttackerAndAttackable& attacker, int percent) {
    // The percentage is tested first, so an attacker without this chance makes no roll and cannot
    // use up a forced kill.
    return percent >= 1 && BattleFacts::OneKillRoll(attacker) <= percent;
}

bool RollsBelow(int percent) {
    // The comparison is strict: 25 passes for draws from 0 to 24.
    return percent >= 1 && Random::Range(0, 100) < percent;
}

bool KillsOutright(AttackerAndAttackable& attacker, BattleObject& target) {
    if (!target.mIsCanOneKill_) return false;
    const int hp = target.GetHp();
    const int maxHp = target.GetMaxHp();
    const auto [lineChance, linePercent] = attacker.GetOneKillChanceValueAndLowHpValue();
    // At 25 percent of 400 the line is 100, and a target with exactly 100 still qualifies. The
    // product is taken in 64 bits, since 50 times 60000000 is already more than a 32-bit int
    // holds.
    const int line = ToInt(static_cast<float>(int64_t{linePercent} * maxHp) / 100.f);

    // All three are rolled even after one has won, as a roll may use up a forced kill.
    bool kills = hp == maxHp && RollsOneKill(attacker, Percent(attacker.GetOneKillChanceValue()));
    // Unlike ||, the |= evaluates its right side even when `kills` is already true.
    kills |= hp <= line && RollsOneKill(attacker, Percent(lineChance));
    kills |= static_cast<float>(hp) / static_cast<float>(maxHp) < kLowHpShare &&
             RollsBelow(Percent(attacker.GetLowHpOneKillChanceValue()));
    // This fourth chance is rolled only when the three above have failed.
    return kills || (target.GetBufEffectorCount() >= kBuffsForOneKill &&
                     RollsOneKill(attacker, BattleFacts::Bonus(ExtraSkillType::eExtraRatioOneKillByEnemyWithBufs)));
}

bool RollsCritical(AttackerAndAttackable& attacker, BattleObject& target) {
    int perMille = ToInt(attacker.GetCritChanceValue() * 1000.f);
    if (target.mIsCanOneKill_) {
        const auto crystal = BattleFacts::BonusPair(ExtraSkillType::eExtraCrystalCritUpByEnemyHighHp);
        const float hpPercent = static_cast<float>(target.GetHp()) * 100.f / static_cast<float>(target.GetMaxHp());
        // The pair holds a health percentage and a bonus per mille: with 80 and 50, a target at 90
        // percent adds 50, which is 5 points of critical chance.
        if (crystal && crystal->second >= 1 && hpPercent >= static_cast<float>(crystal->first)) {
            perMille += crystal->second;
        }
    }
    return perMille >= 1 && Random::Range(0, 1000) <= perMille;
}

/// Both are added to a hit, so armour is negative.
struct Reduction {
    int flat = 0;
    float ratio = 0.f;

    bool IsNone() const { return flat == 0 && ratio == 0.f; }
    void Add(const Reduction& more) {
        flat += more.flat;
        ratio += more.ratio;
    }
};

Reduction ReductionOf(AttackerAndAttackable& attacker, BattleObject& target) {
    Reduction sum;
    // The tag waives only this block; the boss, cumulative and poison ratios below still count.
    if (attacker.mTagID_ != AttackerAndAttackable::kIgnoreReduceHurtTag) {
        sum.Add({target.GetReduceHurtValue(), target.GetReduceHurtPercentValue()});
        // What the attacker is only matters to a target that resists that kind. Only the plane does; finding an
        // object attacker walks all of a bullet's nodes, on every hit of an enemy.
        const Reduction ofBullets{target.GetBulletAttackerReduceHurtValue(),
                                  target.GetBulletAttackerReduceHurtPercentValue()};
        if (!ofBullets.IsNone() && attacker.IsBulletAttacker()) sum.Add(ofBullets);
        const Reduction ofObjects{target.GetObjectAttackerReduceHurtValue(),
                                  target.GetObjectAttackerReduceHurtPercentValue()};
        if (!ofObjects.IsNone() && attacker.IsObjectAttacker()) sum.Add(ofObjects);
    }
    const auto family = attacker.GetAttackFamily();
    if (family && family->IsBossFamily()) sum.ratio += target.GetBossReduceHurtPercentValue();
    sum.ratio += attacker.GetCumulativeIncreasePercent(attacker, target);
    for (const int poison : {BufType::ePoison, BufType::ePoison2, BufType::ePoisonFromEquip}) {
        // Each kind of poison on the target adds its own change, so different kinds stack.
        if (target.HasBufEffectorByType(poison)) sum.ratio += target.GetBufEffectorByType(poison).mAttackChangeValue_;
    }
    return sum;
}

}  // namespace

std::optional<DamageRoll> DamageRoll::Of(AttackerAndAttackable& attacker, BattleObject& target) {
    if (KillsOutright(attacker, target))
        return DamageRoll{.damage = target.GetHp(), .oneKill = true, .dodgeable = false};

    DamageRoll roll;
    float damage = attacker.GetAttackValue();
    if (RollsCritical(attacker, target)) {
        // A critical hit may turn into a kill by a second roll; it then stops being critical, so
        // the two flags are never both set.
        roll.oneKill = target.mIsCanOneKill_ && RollsBelow(BattleFacts::Bonus(ExtraSkillType::eExtraMirrorCritSecKill));
        roll.critical = !roll.oneKill;
        damage = roll.oneKill ? static_cast<float>(target.GetHp()) : damage * attacker.GetCritAttackChangeValue();
    }

    const float multiplier = attacker.GetAttackChangeValue();
    if (multiplier < 0.f) return std::nullopt;
    damage *= multiplier;
    // Applied on top of the first multiplier: 100 at 1.5 is 150, and a missile change of 0.2 makes
    // it 180.
    damage += damage * attacker.GetMissileAttackChangeValue();

    const Reduction reduction = ReductionOf(attacker, target);
    float cost = target.CalculateFinalCostHp(damage + static_cast<float>(reduction.flat), reduction.ratio);
    // Armour may outweigh the hit, but a negative cost would heal the target, so it becomes 1.
    if (cost < 0.f && damage > 0.f) cost = 1.f;
    // The spread comes after the reductions and is not reduced itself: a cost of 42.3 with a draw
    // of 4 gives 47.
    roll.damage = CeilToInt(cost + static_cast<float>(Random::Range(0, kDamageSpread)));
    return roll;
}
