/*
 * Works out a wingman's numbers afresh on each call from the piece worn in the slot and the
 * current bonuses, so a getter shows a change of equipment at once.
 */
#include "game/state/stats/WingmanStats.h"

#include "data/equipment/WingmanGoodData.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/stats/StatSources.h"

using namespace stats;

WingmanStats::Numbers WingmanStats::WingmanNumbers(EquipGoodPos slot) {
    using enum ExtraSkillType;
    const auto wingman = Running<WornEquipment>().GetEquipmentByPos<WingmanGoodData>(slot);
    if (!wingman) return {};
    const auto own = [&](ExtraSkillType type) { return wingman->GetExtraSkillValue(type); };
    const auto critical = [&](ExtraSkillType fromCrystals, ExtraSkillType shared, ExtraSkillType ofItsOwn) {
        // In percent points: 25 from crystals, 10 shared, 5 for both and 3 of its own give 2.5 +
        // 15 + 3 = 20.5.
        return Bonus(fromCrystals) * 0.1f + (Bonus(shared) + Bonus(eExtraWingmanCritAndCritDmg)) + own(ofItsOwn);
    };
    const float rise =
        Percent(Bonus(TalentType::eRiseEquipment)) + Percent(own(eExtraSelfAttack)) + Percent(Bonus(eExtraWingmanAtk));
    // The crystals' flat attack is added after the rise, so the rise does not multiply it.
    return {
        .attack = wingman->GetAtkValue(rise) + Bonus(eExtraCrystalWingmanAtkUp),
        .critRate = critical(eExtraCrystalWingmanCritUp, eExtraWingmanCrit, eExtraSelfCrit),
        .critDamage = critical(eExtraCrystalWingmanCritDmgUp, eExtraWingmanCritDamage, eExtraWingmanCriDmgUpgrade),
        .inheritRate = own(eExtraInheritPlayerAttack) / 100.f,
        .cumulative = own(eExtraWingmanCumulativeDamage) / 100.f,
    };
}
